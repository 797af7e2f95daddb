/*
 * Joins the open ends of pieces and portals into a route and answers questions about the joins. An
 * end works out its side and cell from its owner's rotation and its own position, and two ends are
 * joined only if those match. A join links both ends, numbers them in travel order and passes
 * water to the owner just reached. The portal queries then read the owner and the recorded next
 * object.
 */
#include "game/tube/connector_controller.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "game/base/process_counters.hpp"
#include "game/map/cell_rule.hpp"
#include "game/tube/connector_owner.hpp"
#include "game/tube/tube_controller.hpp"

namespace game {
namespace {

// A null object, or one without a ConnectorOwner, counts as no portal.
bool IsPortalObject(const engine::GameObject* object) {
    const ConnectorOwner* owner =
        object != nullptr ? object->GetComponent<ConnectorOwner>() : nullptr;
    return owner != nullptr && owner->IsPortal();
}

}  // namespace

std::vector<ConnectorController*> ConnectorController::AddEnds(
    engine::Scene& scene, engine::GameObject& owner, std::span<const rules::TemplateEnd> ends) {
    std::vector<ConnectorController*> made;
    for (const rules::TemplateEnd& end : ends) {
        engine::GameObject& object = scene.CreateObject(end.name, &owner);
        // The offset is local to the owner, so the end's world position follows the object it
        // belongs to.
        object.transform().SetLocalPosition(
            {static_cast<float>(end.cell.x), static_cast<float>(end.cell.y), 0.0f});
        auto& connector = object.AddComponent<ConnectorController>();
        connector.direction = end.direction;
        connector.parent = &owner;
        // Taken before the push, so the ends are numbered 0, 1 and so on in template order.
        connector.shapeEnd = static_cast<std::uint8_t>(made.size());
        made.push_back(&connector);
    }
    return made;
}

// An end with no owner, or whose owner has no ConnectorOwner, counts as unturned.
Direction ConnectorController::GetDirection() const {
    std::int32_t rotate = 0;
    if (engine::GameObject* owner = parent.get()) {
        if (const auto* piece = owner->GetComponent<ConnectorOwner>()) {
            rotate = piece->Rotate();
        }
    }
    return DirectionExtension::Rotate(direction, rotate);
}

Vector2Int ConnectorController::GetVector() const {
    return GetVector2(transform().position());
}

// An end at (2, 3) whose side vector is (1, 0) gives a point near (2.25, 3). Each call draws two
// new random numbers, so asking twice for the same end gives slightly different points.
engine::Vec2 ConnectorController::GetPathPoint() const {
    const Vector2Int d = DirectionExtension::GetVector(GetDirection());
    const engine::Vec3 p = transform().position();
    engine::Random& random = runtime().random();
    const float first = random.Value() * 0.06f - 0.03f;
    const float second = random.Value() * 0.06f - 0.03f;
    return {p.x + 0.25f * static_cast<float>(d.x) + first,
            p.y + 0.25f * static_cast<float>(d.y) + second};
}

bool ConnectorController::IsConnectorsConnected(const ConnectorController& first,
                                                const ConnectorController& second) {
    const Direction a = first.GetDirection();
    const Direction b = second.GetDirection();
    // Portal links join at any distance, so the cells are not compared.
    if (a == Direction::PORTAL && b == Direction::PORTAL) {
        return true;
    }
    if (a != DirectionExtension::Invert(b)) {
        return false;
    }
    const Vector2Int firstCell = first.GetVector();
    const Vector2Int secondCell = second.GetVector();
    const Vector2Int stepA = DirectionExtension::GetVector(a);
    const Vector2Int stepB = DirectionExtension::GetVector(b);
    // An end in cell (2, 3) with step (1, 0) meets an end in (3, 3) with step (-1, 0), as 2 + 1 is
    // 3 in the same row.
    return (firstCell.x + stepA.x == secondCell.x && firstCell.y + stepA.y == secondCell.y) ||
           (secondCell.x + stepB.x == firstCell.x && secondCell.y + stepB.y == firstCell.y);
}

bool ConnectorController::TryConnect(ConnectorController& other) {
    if (!IsConnectorsConnected(*this, other)) {
        return false;
    }
    connected = &other;
    other.connected = this;
    // Only the end being left learns where the route goes; the next of the reached end is not
    // touched.
    other.next = parent;
    // The process's step counter: numbers keep growing across checks, levels and reloads.
    const std::int32_t i = ProcessCounters::Process().NextStepPair();
    // If the counter returns 8, the end being left gets 7 and the reached end 8, so sorting by
    // step puts them in travel order.
    other.pathStepNumber = i - 1;
    pathStepNumber = i;
    if (engine::GameObject* owner = parent.get()) {
        if (auto* piece = owner->GetComponent<ConnectorOwner>()) {
            piece->MarkWater(i);
        }
    }
    return true;
}

// Clears this side only: the partner still refers to this end until it is unconnected too, and the
// step number stays.
void ConnectorController::UnConnect() {
    next = nullptr;
    connected = nullptr;
}

TubeController* ConnectorController::GetParentTube() const {
    engine::GameObject* owner = parent.get();
    return owner != nullptr ? owner->GetComponent<TubeController>() : nullptr;
}

bool ConnectorController::IsPortal() const {
    engine::GameObject* owner = parent.get();
    return IsPortalObject(owner);
}

// Since a join sets next on the end being left, this tells the portal the route enters from the
// one it comes out of.
bool ConnectorController::IsStartPortal() const {
    engine::GameObject* target = next.get();
    return IsPortal() && IsPortalObject(target);
}

}  // namespace game
