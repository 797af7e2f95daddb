#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/ref.hpp"
#include "game/rules/board.hpp"
#include "game/rules/map_busy_weight.hpp"
#include "game/rules/play.hpp"
#include "game/rules/position_state.hpp"
#include "game/rules/vector_int.hpp"
#include "game/settings/game_setting.hpp"

namespace engine {
class GameObject;
class Random;
class Scene;
class TextMesh;
}  // namespace engine

namespace game {

class PointController;

// What holds every cell of the 9 x 12 board. Board objects never test each other: every
// placement question goes through the level's play state (rules::Play), which this service
// keeps; the map is the play's. The calls by cells and markers below write the map by hand,
// for what the play does not know as an object.
class GameMapService : public engine::IInitializable {
  public:
    static constexpr std::int32_t Wight = rules::kColumns;
    static constexpr std::int32_t Hight = rules::kRows;
    // The developer view keeps room for a larger board than the one used.
    static constexpr std::int32_t kDebugSize = 16;

    // scene may be null (no developer view, e.g. in unit tests of the map rules).
    GameMapService(const GameSetting& setting, engine::Random& random,
                   engine::Scene* scene = nullptr);

    // Every cell FREE and nothing on the board again: before a level is built and when it is
    // cleared.
    void Reload();

    // Writes weight into every cell. All cells must lie on the board; otherwise an
    // engine::IndexError names the first that does not and nothing is written.
    void SetToMap(std::span<PointController* const> list, MapBusyWeight weight);
    void SetToMap(std::span<const Vector3Int> cells, MapBusyWeight weight);
    // Writes weight into the cells on the board and leaves the others: for objects that
    // may stand partly off the board (a long train behind the start station).
    // Returns how many cells were off the board.
    std::int32_t SetToMapOnBoard(std::span<PointController* const> list, MapBusyWeight weight);
    std::int32_t SetToMapOnBoard(std::span<const Vector3Int> cells, MapBusyWeight weight);

    // Releases the cells: a bridge on a river gives the river back, anything else empties.
    // Same on-board requirement as SetToMap.
    void Free(std::span<PointController* const> list);
    void Free(std::span<const Vector3Int> cells);

    // The verdict on a place: a busy cell on the board outranks everything, then cells off
    // the board (all or some), then river.
    PositionState Check(std::span<PointController* const> list) const;
    PositionState Check(std::span<const Vector3Int> cells) const;

    // True when p is on the board and something holds it.
    bool CheckPoint(Vector3Int p) const;
    // True when every cell is on the board; occupancy is not looked at.
    bool Available(std::span<PointController* const> list) const;
    bool Available(std::span<const Vector3Int> cells) const;

    // A random FREE cell in columns 2 to 6, rows 2 to 9, z 0. Fails with
    // engine::InvalidOperation when that area has no FREE cell.
    Vector3Int GetFreePoint();

    static bool IsOnBoard(std::int32_t x, std::int32_t y);
    static bool IsOnBoard(Vector3Int p) { return IsOnBoard(p.x, p.y); }
    // The weight of a cell on the board; engine::IndexError off the board.
    MapBusyWeight GetWeight(std::int32_t x, std::int32_t y) const;
    // The cells as the rules core holds them.
    const rules::Board& Board() const { return play_->Map(); }
    // The level in play: pieces, fixed objects, their cells and the route (an editor's play
    // in developer mode).
    rules::Play& Play() {
        play_->SetEditor(setting.isDebug);
        return *play_;
    }
    const rules::Play& Play() const { return *play_; }
    // The play for what may outlive this service (a component destroyed with the scene after
    // the services went): it gives its objects up only while the play is there.
    std::weak_ptr<rules::Play> PlayHandle() const { return play_; }

    // Initialisation hook: builds the developer view in developer mode.
    void Initialize() override;
    // The developer view: one "World_Text" label per cell showing its weight.
    void InitDebug();
    void printDebug();
    // The label at a cell of the developer view, or null when there is none.
    engine::TextMesh* GetDebugText(std::int32_t x, std::int32_t y) const;

    // One world text label on a new object (a root when parent is null); no colour: white.
    engine::TextMesh& CreateWorldText(const std::string& text, engine::GameObject* parent,
                                      engine::Vec3 localPosition, float fontSize,
                                      std::optional<engine::Color> color, engine::Vec2 textAnchor,
                                      engine::TextAlign textAlignment, int sortingOrder);
    engine::TextMesh& CreateWorldText(engine::GameObject* parent, const std::string& text,
                                      engine::Vec3 localPosition, float fontSize,
                                      engine::Color color, engine::Vec2 textAnchor,
                                      engine::TextAlign textAlignment, int sortingOrder);

  private:
    static std::vector<Vector3Int> CellsOf(std::span<PointController* const> list);
    static void RequireOnBoard(std::span<const Vector3Int> cells, const char* operation);
    void Mark(std::span<const Vector3Int> cells, MapBusyWeight weight);

    const GameSetting& setting;
    engine::Random& _random;
    engine::Scene* _scene;
    std::shared_ptr<rules::Play> play_ = std::make_shared<rules::Play>();
    std::array<std::array<engine::Ref<engine::TextMesh>, kDebugSize>, kDebugSize> debugTextArray{};
};

}  // namespace game
