#pragma once

#include "engine/di/object_template.hpp"

namespace game {

// Track pieces. The origin is the piece's first cell; the other cells run to the right at
// rotation 0, and the ends are named "PointConnector1" and "PointConnector2".
engine::ObjectTemplate MakeTube1Prefab();
engine::ObjectTemplate MakeTube2Prefab();
engine::ObjectTemplate MakeTube3Prefab();
engine::ObjectTemplate MakeTube4Prefab();
engine::ObjectTemplate MakeTubeAngelPrefab();
engine::ObjectTemplate MakeTube1BridgePrefab();
// A station: a LINE2 piece on the station's object; its start end "PointConnector1" is the
// right one at rotation 0.
engine::ObjectTemplate MakeTube2StationPrefab();

}  // namespace game
