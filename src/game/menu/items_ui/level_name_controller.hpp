#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/level/level_path.hpp"

namespace engine {
class Text;
}

namespace game {

// The game menu's label naming the level being played.
class LevelNameController : public engine::Component {
  public:
    engine::Ref<engine::Text> text;

    void LoadLevel(const LevelPath& levelPath);

    // "Уровень SIMPLE 3": the level's name as the menus show it (not localised).
    static std::string LevelName(const LevelPath& levelPath);
    // "Уровень 3": the developer list's label.
    static std::string LevelNumberName(int number);
};

}  // namespace game
