/*
 * Ties a scene object to its entry in the level's play. Joining registers the object and stores
 * the id the play hands back; the later calls send that id along with cells or a turn. While map_
 * is null, before joining and after destruction, the calls on cells and position do nothing or
 * give a plain fallback. Positions reach the play as whole cells, rounded from the transform.
 */
#include "game/map/board_object.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/map/cell_rule.hpp"
#include "game/map/game_map_service.hpp"

namespace game {

BoardObject& BoardObject::Join(GameMapService& map, engine::GameObject& object,
                               rules::FixedKind kind, std::int32_t rotate, std::int32_t variant) {
    BoardObject* joined = object.GetComponent<BoardObject>();
    if (joined == nullptr) {
        joined = &object.AddComponent<BoardObject>();
    }
    joined->map_ = &map;
    joined->play_ = map.PlayHandle();
    joined->kind_ = kind;
    joined->id_ =
        map.Play().AddObject(kind, GetVector2(object.transform().position()), rotate, variant);
    return *joined;
}

rules::ObjectId BoardObject::IdOf(const engine::GameObject& object) {
    const BoardObject* joined = object.GetComponent<BoardObject>();
    return joined != nullptr ? joined->id_ : rules::kNoObject;
}

void BoardObject::Hold(std::span<const Vector2Int> cells, MapBusyWeight weight) {
    if (map_ != nullptr) {
        map_->Play().Hold(id_, cells, weight);
        // The developer labels hold text copied from the map, so they are rewritten after the
        // cells change.
        map_->printDebug();
    }
}

void BoardObject::Release() {
    if (map_ != nullptr) {
        map_->Play().Release(id_);
        map_->printDebug();
    }
}

std::vector<Vector2Int> BoardObject::Held() const {
    const rules::PlayObject* object = map_ != nullptr ? map_->Play().Object(id_) : nullptr;
    if (object == nullptr) {
        return {};
    }
    return {object->Held().begin(), object->Held().end()};
}

void BoardObject::Locate(std::int32_t rotate) {
    if (map_ != nullptr) {
        map_->Play().Locate(id_, GetVector2(transform().position()), rotate);
    }
}

void BoardObject::Moved() {
    if (map_ != nullptr) {
        // The component keeps no turn of its own, so the last one is read back from the play; an
        // id the play does not know changes nothing.
        if (const rules::PlayObject* object = map_->Play().Object(id_)) {
            Locate(object->rotate);
        }
    }
}

void BoardObject::Turned(engine::GameObject& object, std::int32_t rotate) {
    if (BoardObject* joined = object.GetComponent<BoardObject>()) {
        joined->Locate(rotate);
    }
}

std::vector<Vector2Int> BoardObject::CellsAt(Vector2Int cell) const {
    // With no play to ask for a shape, the object counts as covering just the given cell.
    if (map_ == nullptr) {
        return {cell};
    }
    const rules::PlacedShape placed = map_->Play().ObjectAt(id_, cell);
    return {placed.Cells().begin(), placed.Cells().end()};
}

void BoardObject::OnDestroy() {
    // Goes through the weak handle and not map_, since the service may be destroyed first and map_
    // would then dangle.
    if (const std::shared_ptr<rules::Play> play = play_.lock()) {
        play->RemoveObject(id_);
    }
    map_ = nullptr;
}

}  // namespace game
