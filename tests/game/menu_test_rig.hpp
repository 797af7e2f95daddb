/*
 * Builds the smallest setup in which menu code can run under test without the whole game scene.
 * The constructor binds the services into one container, and a dialog asked for through a factory
 * is instantiated in the rig's scene, given its parameters and returned. Tests then act as a
 * player would: they tap a named object by its place on the screen and let frames pass. Everything
 * shares the one runtime inside `ui`, so lookups, dialogs and taps all work on the same scene.
 */
#pragma once

#include <filesystem>
#include <string>

#include "../engine/storage_test_folder.hpp"
#include "../engine/ui_test_rig.hpp"
#include "engine/di/container.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/resource_store.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/widget.hpp"
#include "game/level/signal/level_complete_signal.hpp"
#include "game/localization/localisation_system.hpp"
#include "game/menu/dialog/confirm_dialog_param.hpp"
#include "game/menu/dialog/congradulation_dialog_controller.hpp"
#include "game/menu/dialog/yes_no_confirm_dialog_controller.hpp"
#include "game/menu/menu_manager.hpp"
#include "game/menu/menu_prefabs.hpp"
#include "game/money/signal/money_change_signal.hpp"
#include "game/settings/game_setting.hpp"

namespace menu_test {

// A headless screen with the menu services in a container: the menu stack, the signal
// bus, the real text table (English) and the two dialog factories, which put dialogs
// under the shown start menu, else the shown game menu, else a plain canvas.
struct MenuRig {
    MenuRig() {
        prefs.SetInt("lang", 1);
        bus.DeclareSignal<game::LevelCompleteSignal>();
        bus.DeclareSignal<game::MoneyChangeSignal>();
        container.BindInstance<engine::Runtime>(ui.runtime);
        container.BindInstance<engine::SignalBus>(bus);
        container.BindInstance<engine::PreferenceStore>(prefs);
        container.BindInstance<game::GameSetting>(setting);
        container.BindInstance<game::LocalisationSystem>(texts);
        container.BindSingle<game::MenuManager>();
        // Both factories capture `this`, so the rig must stay where it was built for as long as
        // the container can make dialogs. The parent is looked up at each call, so a dialog lands
        // under whichever menu exists at that moment.
        container.BindFactory<game::YesNoConfirmDialogController::Factory>(
            [this](engine::Container& c,
                   const game::ConfirmDialogParam& p) -> game::YesNoConfirmDialogController& {
                auto& d = c.InstantiateComponent<game::YesNoConfirmDialogController>(
                    scene(), game::MakeConfirmDialog(), &DialogParent());
                d.Init(p);
                return d;
            });
        container.BindFactory<game::CongradulationDialogController::Factory>(
            [this](
                engine::Container& c,
                const game::CongradulationDialogParam& p) -> game::CongradulationDialogController& {
                auto& d = c.InstantiateComponent<game::CongradulationDialogController>(
                    scene(), game::MakeCongradulationDialog(), &DialogParent());
                d.Init(p);
                return d;
            });
    }

    engine::Scene& scene() { return ui.runtime.scene(); }

    engine::GameObject& DialogParent() {
        if (engine::GameObject* start = scene().Find("StartMenu(Clone)")) {
            return *start;
        }
        if (engine::GameObject* game = scene().Find("GameMenu(Clone)")) {
            return *game;
        }
        // Made on first need and then reused, so dialogs opened with no menu share one canvas. The
        // scene holds the object; `fallback` only points at it.
        if (fallback == nullptr) {
            fallback = &ui.MakeCanvas("DialogCanvas", 100);
            fallback->AddComponent<engine::Widget>(false).Stretch();
        }
        return *fallback;
    }

    // Presses and releases the pointer at the centre of the active object's rect.
    void Click(const std::string& name) {
        engine::GameObject* o = scene().Find(name);
        // A failed ASSERT leaves only this function, so the calling test goes on with the failure
        // recorded.
        ASSERT_NE(o, nullptr) << name;
        engine::Widget* w = engine::Widget::LayoutOf(*o);
        ASSERT_NE(w, nullptr) << name;
        ui.Tap(w->ScreenRect().Center());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ui.Frame();
        }
    }

    // Declaration order matters: `texts` is built from `prefs` and `resources`, so both must come
    // before it. The container comes after the services bound into it and is therefore destroyed
    // before them.
    engine::test::UiRig ui;
    engine::SignalBus bus;
    engine::PreferenceStore prefs = engine::PreferenceStore::InMemory();
    game::GameSetting setting;
    engine::ResourceStore resources{TestDisk(),
                                    std::filesystem::path(TRACKLAY_TEST_ASSETS) / "Resources"};
    game::LocalisationSystem texts{prefs, resources, "en"};
    engine::Container container;
    engine::GameObject* fallback = nullptr;
};

}  // namespace menu_test
