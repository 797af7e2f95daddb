#pragma once

#include <span>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/rules/vector_int.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// A cell marker: a template puts one in the middle of every cell its object covers, so
// the markers move and turn with the object and tell the occupancy map its cells.
class PointController : public engine::Component {
  public:
    Vector3Int GetVector() const;

    // The object's markers: the active ones on it and its descendants, in hierarchy order.
    static std::vector<PointController*> CollectMarkers(const engine::GameObject& object);
    // A template's markers: one child "Point<k>" in the middle of each cell (from the rules'
    // shape table, relative to the object's origin).
    static void AddMarkers(engine::Scene& scene, engine::GameObject& object,
                           std::span<const Vector2Int> cells);
};

}  // namespace game
