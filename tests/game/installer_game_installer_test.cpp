/*
 * Checks how the game's installer wires a scene together: which prefab, parent, depth and name a
 * new object gets, which instances are shared, which signals exist and in what order start-up
 * runs. Objects are made through the factories taken from the scene's container, as the game does
 * it, and then looked up in the scene. The number used in object names outlives the scene, so
 * tests compare it with the value read at their start. A test that builds a second scene drops the
 * first with scene_.reset().
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/errors.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/game_object.hpp"
#include "flow_fixture.hpp"
#include "game/base/create_param.hpp"
#include "game/hint/hint_executed_signal.hpp"
#include "game/installers/game_installer.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/level/signal/level_complete_signal.hpp"
#include "game/level/signal/reset_progress_signal.hpp"
#include "game/menu/dialog/yes_no_confirm_dialog_controller.hpp"
#include "game/menu/menus/start_menu_more_level.hpp"
#include "game/menu/menus/start_option_menu.hpp"
#include "game/money/signal/money_change_signal.hpp"
#include "game/money/signal/purchase_hint_signal.hpp"
#include "game/money/signal/purchase_package_signal.hpp"
#include "game/money/signal/purchase_wagon_signal.hpp"
#include "game/route/checker_service.hpp"
#include "game/settings/prefab_settings.hpp"
#include "game/tube/station_controller.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"

namespace {

using flow_test::GameSceneTest;
using game::GameInstaller;
using game::LevelPackage;
using game::LevelPath;
using game::TubeProjectionType;

class InstallerWiring : public GameSceneTest {
  protected:
    // Makes a piece at cell (2, 3) with turn 1. LINE1 gets its own prefab and any other type gets
    // the corner prefab, so pass just LINE1 or ANGEL.
    game::TubeController& MakeTube(game::TubeType type, TubeProjectionType projection) {
        const auto& prefabs = Get<game::PrefabSettings>();
        const auto& prefab =
            type == game::TubeType::LINE1 ? prefabs.Tube1Prefab : prefabs.TubeAngelPrefab;
        return Get<game::TubeController::Factory>().Create(
            game::TubeCreateParam(prefab, 1, {2, 3}, projection));
    }
    game::StationController& MakeStation(TubeProjectionType projection) {
        return Get<game::StationController::Factory>().Create(game::TubeCreateParam(
            Get<game::PrefabSettings>().Tube2StationPrefab, 0, {4, 4}, projection));
    }
};

TEST_F(InstallerWiring, PiecesAndStationsShareOneCounterThatNeverResets) {
    Build();
    // Other tests in the same run may already have moved the counter, so the names are worked out
    // from its present value. If the last number is 7, the three objects below are Obj_LINE1_8,
    // St_SIMPLE_9 and Obj_LINE1_10.
    const int first = GameInstaller::LastTubeNumber() + 1;

    EXPECT_EQ(MakeTube(game::TubeType::LINE1, TubeProjectionType::SIMPLE).gameObject().name(),
              "Obj_LINE1_" + std::to_string(first));
    // A piece is named after its type, a station after the projection it was asked for. The piece
    // inside the station takes no number of its own, or the next name would not be first + 2.
    EXPECT_EQ(MakeStation(TubeProjectionType::SIMPLE).gameObject().name(),
              "St_SIMPLE_" + std::to_string(first + 1));
    EXPECT_EQ(MakeTube(game::TubeType::LINE1, TubeProjectionType::SIMPLE).gameObject().name(),
              "Obj_LINE1_" + std::to_string(first + 2));
    EXPECT_EQ(GameInstaller::LastTubeNumber(), first + 2);

    // A level load and a scene reload go on from there.
    WriteLevel("SIMPLE/0", flow_test::kTwoStations);
    scene_.reset();
    Build();
    controller().StartGame(LevelPath(0, LevelPackage::SIMPLE));
    const auto& stations = Get<game::StationManager>().Objects();
    ASSERT_EQ(stations.size(), 2u);
    // The new scene goes on with first + 3, so neither dropping the old scene nor starting a level
    // sets the counter back.
    EXPECT_EQ(stations[0]->gameObject().name(), "St_SIMPLE_" + std::to_string(first + 3));
    EXPECT_EQ(stations[1]->gameObject().name(), "St_SIMPLE_" + std::to_string(first + 4));
}

TEST_F(InstallerWiring, DepthAndRoleOfNewPieces) {
    Build();
    game::TubeController& hint = MakeTube(game::TubeType::LINE1, TubeProjectionType::HINT);
    game::TubeController& laid = MakeTube(game::TubeType::ANGEL, TubeProjectionType::DECORATE);
    // These are the depths straight from the factory: a hint starts at 0 and a decorative piece at
    // -1.
    EXPECT_FLOAT_EQ(hint.transform().position().z, 0.0f);
    EXPECT_FLOAT_EQ(laid.transform().position().z, -1.0f);
    EXPECT_EQ(hint.Rotate(), 1);
    EXPECT_EQ(laid.Projection(), TubeProjectionType::DECORATE);
    // The addresses of the two names are compared, not their text, so the parent must be the very
    // object found as "Tubes" and not another with the same name.
    EXPECT_EQ(&hint.gameObject().parent()->name(), &scene().Find("Tubes")->name());

    // A station's piece is always fixed, whatever the record says.
    game::StationController& station = MakeStation(TubeProjectionType::SIMPLE);
    EXPECT_EQ(station.Tube().Projection(), TubeProjectionType::STATIC);
    EXPECT_FLOAT_EQ(station.transform().position().z, 0.0f);
}

TEST_F(InstallerWiring, DialogsPreferTheStartMenuAndTheTutorialTheGameMenu) {
    Build();
    // Stand-ins for the two menus, both shown.
    engine::GameObject* start = scene().Find("StartMenu(Clone)");
    ASSERT_NE(start, nullptr);
    engine::GameObject& game = scene().CreateObject("GameMenu(Clone)");

    // With both menus shown, the same scene gives two different parents: dialogs go to the start
    // menu and the tutorial goes to the game menu.
    EXPECT_EQ(&GameInstaller::DialogParent(scene_->container()), start);
    EXPECT_EQ(&GameInstaller::TutorialParent(scene_->container()), &game);
    // Goes through the factory as well, to show that real dialogs use the same choice of parent.
    auto& dialog = Get<game::YesNoConfirmDialogController::Factory>().Create(
        game::ConfirmDialogParam(std::string("$body"), {}, {}));
    EXPECT_EQ(dialog.gameObject().parent(), start);

    // A hidden menu is not found.
    start->SetActive(false);
    // The game menu is the second choice for dialogs, used once the start menu is hidden.
    EXPECT_EQ(&GameInstaller::DialogParent(scene_->container()), &game);
    game.SetActive(false);
    // With neither menu shown there is no parent to return, and the result is an exception and not
    // a null or some other object.
    EXPECT_THROW(GameInstaller::DialogParent(scene_->container()), engine::InvalidOperation);
    EXPECT_THROW(GameInstaller::TutorialParent(scene_->container()), engine::InvalidOperation);
}

TEST_F(InstallerWiring, AMissingParentStopsTheCreation) {
    Build();
    // Hiding the object is enough to make it missing, since a hidden object is not found by name.
    scene().Find("Tubes")->SetActive(false);
    const int before = GameInstaller::LastTubeNumber();
    EXPECT_THROW(MakeTube(game::TubeType::LINE1, TubeProjectionType::SIMPLE),
                 engine::InvalidOperation);
    // A failed creation must not use up a number, so the next piece gets the one this piece would
    // have had.
    EXPECT_EQ(GameInstaller::LastTubeNumber(), before);
}

TEST_F(InstallerWiring, StartMenuTemplateFollowsDeveloperMode) {
    for (const bool debug : {false, true}) {
        // The setting is read while the scene is built, so it has to change before Build, and the
        // old scene is dropped at the end of each pass.
        setting_.isDebug = debug;
        Build();
        game::StartMenu* menu = controller().GetStartMenu();
        ASSERT_NE(menu, nullptr);
        // Both types are checked against the flag, so that each mode gets its own menu and not the
        // other one. The grid appears in developer mode alone.
        EXPECT_EQ(dynamic_cast<game::StartMenuMoreLevel*>(menu) != nullptr, debug);
        EXPECT_EQ(dynamic_cast<game::StartOptionMenu*>(menu) != nullptr, !debug);
        EXPECT_EQ(scene().Find("Grid") != nullptr, debug);
        scene_.reset();
    }
}

TEST_F(InstallerWiring, SingleInstancesAndDistinctManagers) {
    Build();
    EXPECT_EQ(&Get<game::TubeManager>(), &Get<game::TubeManager>());
    EXPECT_EQ(&Get<game::CheckerService>(), &Get<game::CheckerService>());
    // The state holder is the game controller seen through its base type, not a second object, so
    // both must give the same address.
    EXPECT_EQ(&Get<game::GameStateHolder>(), static_cast<game::GameStateHolder*>(&controller()));
    EXPECT_NE(static_cast<void*>(&Get<game::TubeManager>()),
              static_cast<void*>(&Get<game::StationManager>()));
}

TEST_F(InstallerWiring, TheSevenSignalsAreDeclared) {
    Build();
    auto& bus = Get<engine::SignalBus>();
    EXPECT_TRUE(bus.IsDeclared<game::ResetProgressSignal>());
    EXPECT_TRUE(bus.IsDeclared<game::LevelCompleteSignal>());
    EXPECT_TRUE(bus.IsDeclared<game::HintExecutedSignal>());
    EXPECT_TRUE(bus.IsDeclared<game::PurchasePackageSignal>());
    EXPECT_TRUE(bus.IsDeclared<game::PurchaseWagonSignal>());
    EXPECT_TRUE(bus.IsDeclared<game::PurchaseHintSignal>());
    EXPECT_TRUE(bus.IsDeclared<game::MoneyChangeSignal>());

    bool heard = false;
    engine::Subscription s = bus.Listen<game::HintExecutedSignal>(
        [&](const game::HintExecutedSignal& signal) { heard = signal.Executed(); });
    // The listener runs inside Fire: the flag is read right after it, with no frame in between.
    bus.Fire(game::HintExecutedSignal(true));
    EXPECT_TRUE(heard);
}

// The start menu reads the catalogue as it opens: the catalogue's hook has to run first.
TEST_F(InstallerWiring, TheCatalogueIsReadyBeforeTheStartMenuOpens) {
    WriteLevel("SIMPLE/0", flow_test::kTwoStations);
    Build();
    const auto& history = engine::Log::History();
    // The size of the history stands for "not found", since no line has that index; the two
    // ASSERT_LT checks below rely on it.
    std::size_t catalogue = history.size();
    std::size_t menu = history.size();
    // Walks back from the newest line and stops where this build began, because the history can
    // still hold lines from scenes built earlier. The index goes down inside the condition so that
    // the unsigned counter ends at 0 without wrapping.
    for (std::size_t i = history.size(); i-- > 0;) {
        if (history[i].find("GlobalInstaller Global Binding.") != std::string::npos) {
            break;
        }
        if (history[i].find("LevelLoadManager Initialize complete") != std::string::npos) {
            catalogue = i;
        }
        if (history[i].find("Openning: StartMenu(Clone)") != std::string::npos) {
            menu = i;
        }
    }
    ASSERT_LT(catalogue, history.size());
    ASSERT_LT(menu, history.size());
    EXPECT_LT(catalogue, menu);
    EXPECT_EQ(Get<game::LevelLoadManager>().Levels().at(LevelPackage::SIMPLE).size(), 1u);
}

TEST_F(InstallerWiring, ReloadBuildsAFreshSceneAfterClearingTheOldOne) {
    WriteLevel("SIMPLE/0", flow_test::kTwoStations);
    Build();
    controller().StartGame(LevelPath(0, LevelPackage::SIMPLE));
    Frames(1);
    const int counter = GameInstaller::LastTubeNumber();
    // Teardown empties the scene while the scene object still exists, so its roots can be checked
    // before reset drops it.
    scene_->Teardown();
    EXPECT_TRUE(scene().roots().empty());
    scene_.reset();

    Build();
    EXPECT_EQ(controller().State(), game::GameStates::WaitingToStart);
    EXPECT_NE(scene().Find("StartMenu(Clone)"), nullptr);
    EXPECT_NE(scene().Find("Main Camera"), nullptr);
    // Building a scene makes no numbered pieces until a level is loaded, so the counter must stand
    // exactly where the first game left it.
    EXPECT_EQ(GameInstaller::LastTubeNumber(), counter);
}

}  // namespace
