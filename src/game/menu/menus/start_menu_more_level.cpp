/*
 * Rebuilds a list of level buttons whenever the package drop-down changes. Inject must run before
 * Start, since Init uses the button factory and the level manager without a null check. Start
 * hooks Init to the drop-down and triggers the first build; each Init destroys the old buttons,
 * checks the code and makes new ones, keeping them in all_ for the next rebuild.
 */
#include "game/menu/menus/start_menu_more_level.hpp"

#include <string>

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/dropdown.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/rules/level/level_package.hpp"
#include "game/settings/game_setting.hpp"

namespace game {

void StartMenuMoreLevel::Inject(engine::Container& container) {
    StartMenu::Inject(container);
    _levelLoadManager = &container.Resolve<LevelLoadManager>();
    pool = &container.Resolve<MenuButtonController::Factory>();
    setting = &container.Resolve<GameSetting>();
}

void StartMenuMoreLevel::Start() {
    engine::Dropdown* dropdown = levelType.get();
    if (dropdown == nullptr) {
        Init(0);
        return;
    }
    // Added before the value is set below, because the SetValue branch relies on this listener to
    // build the list.
    dropdown->onValueChanged.AddListener([this](int v) { Init(v); });
    // The list is built at once, also when the choice already stands on the first package.
    if (dropdown->value() == 0) {
        Init(0);
    } else {
        dropdown->SetValue(0);
    }
}

void StartMenuMoreLevel::Init(int v) {
    while (!all_.empty()) {
        // The reference leaves the list before its object is destroyed; a button that is already
        // gone yields null and is just dropped.
        engine::Ref<MenuButtonController> last = all_.back();
        all_.pop_back();
        if (MenuButtonController* button = last.get()) {
            button->scene().Destroy(button->gameObject());
        }
    }
    // The check must precede the cast to LevelPackage. The old buttons are gone by now, so an
    // undefined code leaves an empty list.
    if (!LevelPackageExtension::IsDefined(v)) {
        engine::Log::Error("StartMenuMoreLevel: no package with code " + std::to_string(v));
        return;
    }
    const auto package = static_cast<LevelPackage>(v);
    const std::string packageName = LevelPackageExtension::ToString(package);
    engine::Log::Info(packageName);
    // The new-level button is made first so that it is the first child of "Content".
    std::optional<engine::Ref<MenuButtonController>> newLevel;
    if (setting != nullptr && setting->isDebug) {
        newLevel = engine::Ref<MenuButtonController>(
            pool->Create(LevelBtnParam(LevelPath::kNewLevelNumber, package, LevelState::ACTIVE)));
    }
    const auto found = _levelLoadManager->Levels().find(package);
    // A package without an entry gets no level buttons, though the new-level button can still
    // stand alone.
    if (found != _levelLoadManager->Levels().end()) {
        for (const LevelBtnParam& entry : found->second) {
            engine::Log::Info(packageName + " " + std::to_string(entry.FileName()));
            // The factory initialises the button; a second Init would wire it twice.
            all_.emplace_back(pool->Create(entry));
        }
    }
    if (newLevel) {
        // Kept with the others so that the next Init destroys it too.
        all_.push_back(*newLevel);
    }
}

}  // namespace game
