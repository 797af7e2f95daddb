/*
 * Runs InventoryManager against a real container and scene. SetUp fills the settings with piece
 * templates, binds the services, and binds two factories: one builds pieces in the scene, the
 * other builds row buttons under InventoryContent. Tests load a level's pieces with Unload, then
 * move them with GetOutOfInventory, PutToInventory or Follow. The result is read from two sides,
 * the manager's own button list and the children of the row object, because the two could disagree
 * on order. Destroyed objects may linger until a frame has run, so some checks call rig.Frame()
 * first.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"
#include "game/base/create_param.hpp"
#include "game/editor/editor_components.hpp"
#include "game/editor/removable.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/map/game_map_service.hpp"
#include "game/menu/items_ui/inventory_item_controller.hpp"
#include "game/menu/items_ui/inventory_item_prefab.hpp"
#include "game/route/checker_service.hpp"
#include "game/settings/game_setting.hpp"
#include "game/settings/other_item_texture_settings.hpp"
#include "game/settings/prefab_settings.hpp"
#include "game/settings/tube_button_settings.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"
#include "train_test_rig.hpp"

namespace game {
namespace {

using Inventory = std::vector<std::pair<TubeType, std::int32_t>>;

// A piece that stays inactive: the inventory only needs it to exist and to be listed.
engine::ObjectTemplate StillPiece(TubeType type) {
    // The kind is captured by value because the template is stored in the settings and runs long
    // after StillPiece has returned.
    return [type](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& piece = scene.CreateObject("Piece", parent);
        // The object is switched off before the controller is attached, so the controller joins an
        // object that is already inactive.
        piece.SetActive(false);
        // The kind is written straight into the controller. The piece factory in SetUp looks this
        // component up and dereferences it unchecked, so a template must attach one.
        piece.AddComponent<TubeController>()._tubeType = type;
        return piece;
    };
}

// Member order matters here. The container is declared after the rig and the settings, so it is
// destroyed before them, and what it built can still reach the instances bound by reference and
// the scene while it goes away.
struct InventoryTest : ::testing::Test {
    train_testing::SceneRig rig;
    GameSetting setting;
    TubeButtonSettings buttons;
    OtherItemTextureSettings others;
    PrefabSettings prefabs;
    engine::Container container;
    // Points into the rig's scene, which owns the object. SetUp assigns it before the button
    // factory can run.
    engine::GameObject* content = nullptr;

    void SetUp() override {
        // The log is shared by the whole process, so text left by an earlier test could otherwise
        // satisfy a Contains check here.
        engine::Log::ClearHistory();
        // Four kinds get a template: LINE1, LINE2, ANGEL and BRIDGE. A test that pulls out another
        // kind has to add its template here first.
        prefabs.Tube1Prefab = StillPiece(TubeType::LINE1);
        prefabs.Tube2Prefab = StillPiece(TubeType::LINE2);
        prefabs.TubeAngelPrefab = StillPiece(TubeType::ANGEL);
        prefabs.Tube1BridgePrefab = StillPiece(TubeType::BRIDGE);
        engine::GameObject& canvas = rig.scene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>(0);
        content = &rig.scene().CreateObject("InventoryContent", &canvas);
        content->AddComponent<engine::Widget>(false).Stretch();

        container.BindInstance(setting);
        container.BindInstance(buttons);
        container.BindInstance(others);
        container.BindInstance(prefabs);
        // Built by hand because it takes the rig's random source, which is not bound in the
        // container; the game setting still comes from the container.
        container.BindSingle<GameMapService>([this](engine::Container& c) {
            return std::make_unique<GameMapService>(c.Resolve<GameSetting>(), rig.runtime.random());
        });
        container.BindSingle<CheckerService>();
        container.BindSingle<TubeManager>();
        // The editor's set of components is the one bound for the mode, and the tests expect a
        // pulled piece to carry Removable.
        container.BindSingle<EditorComponents, ModeComponents>();
        container.BindSingle<InventoryManager>();
        // Captures this to reach the rig, so the factory must not be called once the fixture is
        // gone.
        container.BindFactory<TubeController::Factory>(
            [this](engine::Container&, const TubeCreateParam& param) -> TubeController& {
                // The scope object lives until the lambda returns, so creating, placing and
                // looking up the piece all happen inside it.
                engine::Scene::BuildScope scope(rig.scene());
                engine::GameObject& piece = param.Prefab()(rig.scene(), nullptr);
                // The cell is used unchanged as the world position, with z at -1. That lets a test
                // read the column directly: a piece created in column 5 stands at x 5.0.
                piece.transform().SetPosition({static_cast<float>(param.Position().x),
                                               static_cast<float>(param.Position().y), -1.0f});
                return *piece.GetComponent<TubeController>();
            });
        container.BindFactory<InventoryItemController::Factory>(
            [this](engine::Container& c, TubeType type,
                   std::int32_t count) -> InventoryItemController& {
                // The button is made under the row object, which is what lets Laid() find it among
                // the children.
                auto& item = c.InstantiateComponent<InventoryItemController>(
                    rig.scene(), MakeInventoryItem(), content);
                // Kind and count are set before the button is handed back, so the manager receives
                // one that is already filled in.
                item.Init(type, count);
                return item;
            });
    }

    InventoryManager& inventory() { return container.Resolve<InventoryManager>(); }
    TubeManager& tubes() { return container.Resolve<TubeManager>(); }

    // The row as shown: kind and count label of every live button, in order.
    std::vector<std::pair<TubeType, std::string>> Row() {
        // Reads the manager's list, not the scene, so this order is the one the manager believes
        // in. Compare with Laid(), which reads the scene.
        std::vector<std::pair<TubeType, std::string>> row;
        for (InventoryItemController* item : inventory().UiObjects()) {
            row.emplace_back(item->GetTubeType(), item->count->text);
        }
        return row;
    }
    // The kinds of the buttons as the row lays them out: its children, in order.
    std::vector<TubeType> Laid() const {
        std::vector<TubeType> kinds;
        for (const auto& child : content->children()) {
            const auto* item = child->GetComponent<InventoryItemController>();
            // Children without a controller are passed over, and so are buttons already destroyed
            // but still attached to the row.
            if (item != nullptr && !item->destroyed()) {
                kinds.push_back(item->GetTubeType());
            }
        }
        return kinds;
    }
    // Cell, turn and projection are fixed because the tests here vary nothing but the kind.
    static InventoryDto Piece(TubeType type) {
        return InventoryDto(type, {1, 1}, 0, TubeProjectionType::SIMPLE);
    }
};

// The kinds arrive as LINE2, ANGEL, LINE2, BRIDGE, ANGEL, LINE2. Grouping gives 3, 2 and 1, and
// the order is that of first appearance, not of kind code.
TEST_F(InventoryTest, CountsPerKindInTheOrderKindsFirstAppear) {
    inventory().Unload({Piece(TubeType::LINE2), Piece(TubeType::ANGEL), Piece(TubeType::LINE2),
                        Piece(TubeType::BRIDGE), Piece(TubeType::ANGEL), Piece(TubeType::LINE2)});
    const std::vector<std::pair<TubeType, std::string>> expected{
        {TubeType::LINE2, "× 3"}, {TubeType::ANGEL, "× 2"}, {TubeType::BRIDGE, "× 1"}};
    EXPECT_EQ(Row(), expected);
    // The same counts are checked again as data, so a correct label cannot hide a wrong number
    // behind it.
    EXPECT_EQ(inventory().Inventory(),
              (Inventory{{TubeType::LINE2, 3}, {TubeType::ANGEL, 2}, {TubeType::BRIDGE, 1}}));

    // Loading an empty list replaces the previous contents instead of adding to them. The frame
    // has to run before childCount is read, so that the old buttons have left the row.
    inventory().Unload({});
    rig.Frame();
    EXPECT_TRUE(Row().empty());
    EXPECT_EQ(content->childCount(), 0u);
}

// ANGEL is listed first with a single piece. Pulling it empties the kind and drops its button;
// returning it must put the button in front of LINE2 again, not at the end.
TEST_F(InventoryTest, TakingTheLastPieceRemovesTheButtonAndGivingItBackPutsItInItsPlace) {
    inventory().Unload({Piece(TubeType::ANGEL), Piece(TubeType::LINE2)});
    inventory().GetOutOfInventory(TubeType::ANGEL);
    // Stops the test here if nothing was made, since the next line takes the front of the list.
    ASSERT_EQ(tubes().Objects().size(), 1u);
    // This reference must not be used after PutToInventory below, which takes the piece out of the
    // tube list.
    TubeController& pulled = *tubes().Objects().front();
    EXPECT_EQ(pulled.GetTubeType(), TubeType::ANGEL);
    EXPECT_EQ(pulled.transform().position().x, 5.0f);  // the creation cell
    EXPECT_NE(pulled.gameObject().GetComponent<Removable>(), nullptr);
    rig.Frame();
    EXPECT_EQ(Row(), (std::vector<std::pair<TubeType, std::string>>{{TubeType::LINE2, "× 1"}}));
    EXPECT_EQ(inventory().Count(TubeType::ANGEL), 0);

    inventory().PutToInventory(pulled);
    EXPECT_TRUE(tubes().Objects().empty());
    // Returning a piece changes the track, and the object found by this name shows that a new
    // check was scheduled.
    EXPECT_NE(rig.scene().Find("DeferredCheck"), nullptr) << "the route is checked again";
    EXPECT_EQ(Row(), (std::vector<std::pair<TubeType, std::string>>{{TubeType::ANGEL, "× 1"},
                                                                    {TubeType::LINE2, "× 1"}}));
    // Both views are compared without a frame in between, so the new button must be in its place
    // as soon as the call returns.
    EXPECT_EQ(Laid(), (std::vector<TubeType>{TubeType::ANGEL, TubeType::LINE2}));
    EXPECT_EQ(inventory().Count(TubeType::ANGEL), 1);
}

// A step taken back or done again: kinds that ran out come back where the level lists them,
// between the buttons still shown, whatever order they come back in.
TEST_F(InventoryTest, FollowedKindsComeBackInTheLevelsOrder) {
    inventory().Unload({Piece(TubeType::LINE2), Piece(TubeType::ANGEL), Piece(TubeType::BRIDGE),
                        Piece(TubeType::LINE1)});
    // Indexed by kind code and zero-filled, so any kind not set below counts as used up.
    std::array<std::int32_t, rules::kTubeTypeCodes> left{};
    left[static_cast<std::size_t>(TubeType::LINE1)] = 1;
    // With LINE1 alone above zero, the other three kinds lose their buttons.
    inventory().Follow(left);
    rig.Frame();
    EXPECT_EQ(Laid(), (std::vector<TubeType>{TubeType::LINE1}));

    // The kinds return as BRIDGE, LINE2, ANGEL. The row should grow to BRIDGE LINE1, then LINE2
    // BRIDGE LINE1, then LINE2 ANGEL BRIDGE LINE1, which covers an insert at the front twice and
    // one in the middle.
    left[static_cast<std::size_t>(TubeType::BRIDGE)] = 1;
    inventory().Follow(left);
    // Two is more than the single LINE2 that was loaded: Follow shows the number it is given and
    // does not cap it at the level's own count.
    left[static_cast<std::size_t>(TubeType::LINE2)] = 2;
    inventory().Follow(left);
    left[static_cast<std::size_t>(TubeType::ANGEL)] = 1;
    inventory().Follow(left);
    const std::vector<TubeType> order{TubeType::LINE2, TubeType::ANGEL, TubeType::BRIDGE,
                                      TubeType::LINE1};
    EXPECT_EQ(Laid(), order);
    EXPECT_EQ(Row(), (std::vector<std::pair<TubeType, std::string>>{{TubeType::LINE2, "× 2"},
                                                                    {TubeType::ANGEL, "× 1"},
                                                                    {TubeType::BRIDGE, "× 1"},
                                                                    {TubeType::LINE1, "× 1"}}));
}

// Covers both ways of having nothing left: a kind whose one piece was already pulled, and a kind
// the level did not list. Both log the same message and leave the tube list at the one piece from
// the first pull.
TEST_F(InventoryTest, TakingAKindWithNothingLeftLogsAndMakesNothing) {
    inventory().Unload({Piece(TubeType::LINE2)});
    inventory().GetOutOfInventory(TubeType::LINE2);
    inventory().GetOutOfInventory(TubeType::LINE2);
    EXPECT_TRUE(engine::Log::Contains("No in inventory LINE2"));
    EXPECT_EQ(inventory().Count(TubeType::LINE2), 0);
    EXPECT_EQ(tubes().Objects().size(), 1u);

    inventory().GetOutOfInventory(TubeType::BRIDGE);  // no entry at all
    EXPECT_TRUE(engine::Log::Contains("No in inventory BRIDGE"));
    EXPECT_EQ(tubes().Objects().size(), 1u);
    EXPECT_EQ(inventory().Count(TubeType::BRIDGE), 0);
}

// The count goes 2, 1, 2 and does not reach zero, so the button stays. The labels are read without
// a frame, so they must change within the call.
TEST_F(InventoryTest, GivingBackToAShownButtonRaisesItsCount) {
    inventory().Unload({Piece(TubeType::LINE1), Piece(TubeType::LINE1)});
    inventory().GetOutOfInventory(TubeType::LINE1);
    EXPECT_EQ(Row(), (std::vector<std::pair<TubeType, std::string>>{{TubeType::LINE1, "× 1"}}));
    // The pulled piece is the sole tube in the manager, so the front of the list is that piece.
    inventory().PutToInventory(*tubes().Objects().front());
    EXPECT_EQ(Row(), (std::vector<std::pair<TubeType, std::string>>{{TubeType::LINE1, "× 2"}}));
}

}  // namespace
}  // namespace game
