#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/rules/play.hpp"

namespace engine {
class GameObject;
}

namespace game {

class GameMapService;

// A fixed board object's name in the level's play state (a portal, river tile, obstacle or
// train): given by its manager when the object is made, and given up when it goes.
class BoardObject : public engine::Component {
  public:
    // Lists the object in the play, where it stands and as it is turned; it holds no cells
    // until it is given some (Hold).
    static BoardObject& Join(GameMapService& map, engine::GameObject& object, rules::FixedKind kind,
                             std::int32_t rotate, std::int32_t variant = 0);
    // The object's name in the play, or kNoObject for an object no manager made.
    static rules::ObjectId IdOf(const engine::GameObject& object);

    // The object holds exactly these cells (those on the board).
    void Hold(std::span<const Vector2Int> cells, MapBusyWeight weight);
    // Frees what it holds.
    void Release();
    // What it holds now.
    std::vector<Vector2Int> Held() const;
    // Where it stands, as its transform shows it, and how it is turned.
    void Locate(std::int32_t rotate);
    // Where it stands now, as turned before.
    void Moved();
    // An object turned: the play learns its new turn (its cells stay), if it is in the play.
    static void Turned(engine::GameObject& object, std::int32_t rotate);
    // The cells it would cover standing at a cell.
    std::vector<Vector2Int> CellsAt(Vector2Int cell) const;

    // Whether the editor's free movement carried the object away in the latest press (a release
    // that ends a move is no tap).
    bool MovedInPress() const { return movedInPress_; }
    void SetMovedInPress(bool moved) { movedInPress_ = moved; }

    // Whether the editor's free movement has the object in hand (it holds no cells meanwhile):
    // such a board is not saved.
    bool Dragged() const { return dragged_; }
    void SetDragged(bool dragged) { dragged_ = dragged; }

    rules::ObjectId id() const { return id_; }
    rules::FixedKind kind() const { return kind_; }

    void OnDestroy() override;

  private:
    GameMapService* map_ = nullptr;
    std::weak_ptr<rules::Play> play_;
    rules::ObjectId id_ = rules::kNoObject;
    rules::FixedKind kind_ = rules::FixedKind::Stone;
    bool movedInPress_ = false;
    bool dragged_ = false;
};

}  // namespace game
