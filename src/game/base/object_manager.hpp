#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "game/base/mode_components.hpp"
#include "game/map/board_object.hpp"
#include "game/map/cell_rule.hpp"
#include "game/map/game_map_service.hpp"
#include "game/map/point_controller.hpp"
#include "game/rules/map_busy_weight.hpp"
#include "game/settings/game_setting.hpp"
#include "game/settings/prefab_settings.hpp"

namespace game {

// Owns every board object of one kind: turns level entries into objects through the kind's
// factory, keeps them in the order made, and renews the whole set on every load.
// CONTROLLER is the object's controller component, DTO its level entry, CREATE the record
// its factory takes; CONTROLLER::Factory makes a CONTROLLER& from a const CREATE&.
template <class CONTROLLER, class DTO, class CREATE>
class ObjectManager {
  public:
    using Factory = typename CONTROLLER::Factory;

    explicit ObjectManager(engine::Container& container)
        : _gameMapService(container.Resolve<GameMapService>()),
          _setting(container.Resolve<GameSetting>()),
          prefabs(container.Resolve<PrefabSettings>()),
          _factory(container.Resolve<Factory>()),
          _container(container) {}
    virtual ~ObjectManager() = default;
    ObjectManager(const ObjectManager&) = delete;
    ObjectManager& operator=(const ObjectManager&) = delete;

    // Replaces every object of this kind with those of the list; an empty list removes all.
    // A failing entry stops the load there; the objects made before it stay listed.
    virtual void Reload(const std::vector<DTO>& list) {
        DestroyAll();
        for (const DTO& dto : list) {
            if (!ShouldCreate(dto)) {
                continue;
            }
            CONTROLLER& made = Create(dto);
            if (const std::optional<MapBusyWeight> weight = CellWeight()) {
                MarkCells(made, *weight);
            }
        }
    }

    // Makes one object, lists it and gives it the components of its mode.
    CONTROLLER& Create(const DTO& dto) {
        const CREATE param = Convert(dto);
        CONTROLLER& made = _factory.Create(param);
        objects.push_back(&made);
        alive.emplace_back(made);
        AddModeComponents(made);
        Made(made);
        return made;
    }

    // The objects made and not yet destroyed, in the order made.
    const std::vector<CONTROLLER*>& Objects() const {
        Prune();
        return objects;
    }

    // Takes the object carrying this removal component (Removable, or any component of the
    // object) off the list and destroys it; it leaves the level's play, its cells freed.
    // False (and nothing done) when the object is not on the list.
    bool Remove(const engine::Component& removable) {
        Prune();
        const auto it = std::find_if(objects.begin(), objects.end(), [&](CONTROLLER* object) {
            return &object->gameObject() == &removable.gameObject();
        });
        if (it == objects.end()) {
            engine::Log::Info("remove ");
            return false;
        }
        CONTROLLER* object = *it;
        engine::Log::Info("remove " + Describe(*object));
        Leaving(*object);
        alive.erase(alive.begin() + (it - objects.begin()));
        objects.erase(it);
        object->scene().Destroy(object->gameObject());
        Removed();
        return true;
    }

  protected:
    virtual CREATE Convert(const DTO& dto) = 0;

    // After Remove: the objects left may show something that depends on their order.
    virtual void Removed() {}
    // A new object joins the level's play; one taken off the list or renewed leaves it at
    // once (its cells freed), not only when it is destroyed at the end of the frame.
    virtual void Made(CONTROLLER&) {}
    virtual void Leaving(CONTROLLER& object) {
        if (auto* board = object.gameObject().template GetComponent<BoardObject>()) {
            _gameMapService.Play().RemoveObject(board->id());
        }
    }

    // Whether Reload makes this entry (pieces skip the player's own outside developer mode).
    virtual bool ShouldCreate(const DTO&) const { return true; }
    // The weight Reload writes under each new object; none for objects that mark their own
    // cells when they become active (pieces and stations).
    virtual std::optional<MapBusyWeight> CellWeight() const { return MapBusyWeight::BUSY; }
    // Whether this kind is a track piece (it alone gets removal in play mode).
    virtual bool IsPiece() const { return false; }
    // Whether the editor moves this kind freely: every kind but pieces (which drag
    // themselves) and trains (which stand on the start station and are placed from it).
    virtual bool MovesFreely() const { return !IsPiece(); }

    // The object holds its cells in the play, as its kind's shape covers them where it stands.
    // Every cell must lie on the board (engine::IndexError names the first that does not).
    virtual void MarkCells(CONTROLLER& made, MapBusyWeight weight) {
        auto* board = made.gameObject().template GetComponent<BoardObject>();
        if (board == nullptr) {
            return;  // a kind that does not hold cells of its own (Made joins the others)
        }
        const std::vector<Vector2Int> cells =
            board->CellsAt(GetVector2(made.gameObject().transform().position()));
        for (const Vector2Int cell : cells) {
            if (!GameMapService::IsOnBoard(cell.x, cell.y)) {
                throw engine::IndexError("SetToMap: cell " + cell.ToString() + " is off the board");
            }
        }
        board->Hold(cells, weight);
    }

    // The components of the game's mode (the editor's removal and free movement), as bound.
    virtual void AddModeComponents(CONTROLLER& made) {
        if (auto* extras = _container.TryResolve<ModeComponents>()) {
            extras->AddTo(made.gameObject(), IsPiece(), MovesFreely());
        }
    }

    void DestroyAll() {
        Prune();
        for (CONTROLLER* object : objects) {
            Leaving(*object);
            object->scene().Destroy(object->gameObject());
        }
        objects.clear();
        alive.clear();
    }

    static std::string Describe(const CONTROLLER& object) {
        return object.gameObject().name() + " (" + engine::TypeName<CONTROLLER>() + ")";
    }

    GameMapService& _gameMapService;
    const GameSetting& _setting;

  private:
    // Objects destroyed by other means leave the list here rather than dangle.
    void Prune() const {
        for (std::size_t i = objects.size(); i-- > 0;) {
            if (!alive[i]) {
                objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
                alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }

    mutable std::vector<CONTROLLER*> objects;
    mutable std::vector<engine::Ref<CONTROLLER>> alive;

  protected:
    const PrefabSettings& prefabs;
    Factory& _factory;
    engine::Container& _container;
};

}  // namespace game
