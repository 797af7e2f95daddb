#pragma once

#include <string>

#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/level/level_path.hpp"

namespace engine {
class Text;
}

namespace game {

class DailyLevelService;
class LocalisationSystem;
struct GameSetting;

// The game menu's label naming the level being played.
class LevelNameController : public engine::Component, public engine::IInjectable {
  public:
    engine::Ref<engine::Text> text;

    void Inject(engine::Container& container) override;
    void LoadLevel(const LevelPath& levelPath);

    // "Bridges · Level 2" for BRIDGE/1 in the player's language: the package's name and the
    // level as a player counts them, from 1. A level of no package's file is the shared
    // level of a code, or in developer mode the new level being made.
    static std::string LevelName(LocalisationSystem* texts, const LevelPath& levelPath,
                                 bool debug = false);
    // "Level 3": the developer list's label, with the file's own number.
    static std::string LevelNumberName(LocalisationSystem* texts, int number);
    // The developer list's first button.
    static std::string NewLevelName(LocalisationSystem* texts);

    static constexpr const char* kTitleKey = "$level.title";
    static constexpr const char* kSharedKey = "$level.shared";
    static constexpr const char* kDailyKey = "$level.daily";
    static constexpr const char* kNewKey = "$level.new";
    static constexpr const char* kListLevelKey = "$menu.levels.level";
    static constexpr const char* kListNewKey = "$menu.levels.new";

  private:
    LocalisationSystem* texts_ = nullptr;
    DailyLevelService* daily_ = nullptr;
    const GameSetting* setting_ = nullptr;
};

}  // namespace game
