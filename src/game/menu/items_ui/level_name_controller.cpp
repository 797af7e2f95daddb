/*
 * Turns a level path into the text a player reads. The static functions take the text table as an
 * argument, so the menu buttons can use them without an instance, and they all go through Say,
 * which copes with a missing table. LoadLevel writes to the component's own label, choosing
 * between the daily text and LevelName.
 */
#include "game/menu/items_ui/level_name_controller.hpp"

#include "engine/di/container.hpp"
#include "engine/ui/text.hpp"
#include "game/level/daily_level_service.hpp"
#include "game/localization/localisation_keys.hpp"
#include "game/localization/localisation_system.hpp"
#include "game/settings/game_setting.hpp"

namespace game {

namespace {

// The key's text, or the key itself where there is no table (a bare test scene).
std::string Say(LocalisationSystem* texts, std::string_view key, const TextValues& values) {
    return texts != nullptr ? texts->Format(key, values)
                            : LocalisationSystem::FillIn(std::string(key), values);
}

}  // namespace

void LevelNameController::Inject(engine::Container& container) {
    texts_ = container.TryResolve<LocalisationSystem>();
    daily_ = container.TryResolve<DailyLevelService>();
    setting_ = container.TryResolve<GameSetting>();
}

std::string LevelNameController::LevelName(LocalisationSystem* texts, const LevelPath& levelPath,
                                           bool debug) {
    if (levelPath.Number() == LevelPath::kNewLevelNumber) {
        return Say(texts, debug ? kNewKey : kSharedKey, {});
    }
    // The package's name has a text key of its own, joined from prefix, package and suffix. It is
    // looked up first and its text then goes into the title as a value.
    const std::string package = std::string(LocalisationKeys::PACKAGE_PREFIX) +
                                LevelPackageExtension::ToString(levelPath.Package()) +
                                std::string(LocalisationKeys::PACKAGE_NAME_SUFFIX);
    // Counted from 1 as a player counts; the number is at most the largest 32-bit one.
    const long long shown = static_cast<long long>(levelPath.Number()) + 1;
    return Say(texts, kTitleKey,
               {{"package", Say(texts, package, {})}, {"number", std::to_string(shown)}});
}

std::string LevelNameController::LevelNumberName(LocalisationSystem* texts, int number) {
    // The number is shown as given: 3 stays 3, where LevelName would show 4.
    return Say(texts, kListLevelKey, {{"number", std::to_string(number)}});
}

std::string LevelNameController::NewLevelName(LocalisationSystem* texts) {
    return Say(texts, kListNewKey, {});
}

void LevelNameController::LoadLevel(const LevelPath& levelPath) {
    engine::Text* label = text.get();
    if (label == nullptr) {
        return;
    }
    // The level of the day by its date.
    if (levelPath.IsDaily()) {
        // Without the service or a date the daily text is still used, with an empty date filled
        // in.
        const auto date = daily_ != nullptr ? daily_->Playing() : std::nullopt;
        label->text = Say(texts_, kDailyKey, {{"date", date ? date->ToString() : std::string()}});
        return;
    }
    label->text = LevelName(texts_, levelPath, setting_ != nullptr && setting_->isDebug);
}

}  // namespace game
