#pragma once

#include <string>
#include <string_view>

#include "engine/di/object_template.hpp"
#include "game/rules/piece_kinds.hpp"

namespace game {

// A track piece as its kind's row lays it out. The origin is the piece's first cell; the
// other cells run to the right at rotation 0, and the ends are named "PointConnector1" and
// "PointConnector2".
engine::ObjectTemplate MakePiecePrefab(TubeType type);
// A station: a LINE2 piece on the station's object; its start end "PointConnector1" is the
// right one at rotation 0.
engine::ObjectTemplate MakeTube2StationPrefab();

// A picture drawn once over a whole piece comes in one file per length: the stem for one
// cell, "<stem>_<cells>" for longer pieces (the landing shadow, the hint overlay).
std::string LengthPicture(std::string_view stem, int cells);

}  // namespace game
