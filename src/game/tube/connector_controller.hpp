#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/rules/direction.hpp"
#include "game/rules/shape_table.hpp"
#include "game/rules/vector_int.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class TubeController;

// An open end of a piece, station or portal, through which the railway may pass. The route
// check joins connectors pairwise; a join records who leads to whom and in what order.
class ConnectorController : public engine::Component {
  public:
    // Side of the cell the track leaves through, in the unturned template.
    Direction direction = Direction::LEFT;
    // The board object that owns this end (piece, station or portal); may be unset.
    engine::Ref<engine::GameObject> parent;
    // The object the route enters when it leaves through this end.
    engine::Ref<engine::GameObject> next;
    std::int32_t pathStepNumber = 0;
    // Which end of its owner's shape this is (a station's start end is end 0).
    std::uint8_t shapeEnd = 0;

    // A template's ends: one child per end, named and laid out as the rules' shape table
    // gives them, owned by `owner`; in template order.
    static std::vector<ConnectorController*> AddEnds(engine::Scene& scene,
                                                     engine::GameObject& owner,
                                                     std::span<const rules::TemplateEnd> ends);

    // The template direction turned by the owner's rotation.
    Direction GetDirection() const;
    Vector2Int GetVector() const;
    // Where the train passes this end: a quarter cell out through its side, jittered a little.
    engine::Vec2 GetPathPoint() const;

    // Called on the end being reached, with other the current end of the route: joins the two
    // when they face each other across a cell side (or are both portal links).
    bool TryConnect(ConnectorController& other);

    void SetConnect(ConnectorController* c) { connected = c; }
    void UnConnect();
    bool IsConnected() const { return connected.get() != nullptr; }
    TubeController* GetParentTube() const;
    bool IsPortal() const;
    // A portal link through which the route jumps to another portal.
    bool IsStartPortal() const;
    engine::GameObject* GetNext() const { return next.get(); }
    ConnectorController* GetConnected() const { return connected.get(); }

  private:
    static bool IsConnectorsConnected(const ConnectorController& first,
                                      const ConnectorController& second);

    engine::Ref<ConnectorController> connected;
};

}  // namespace game
