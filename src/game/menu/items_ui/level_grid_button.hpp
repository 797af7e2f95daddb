#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// One level of a package's level grid: its number as a player counts, and how it stands.
class LevelGridButton : public engine::Component {
  public:
    enum class Look {
        Complete,  // a tick; a star as well when solved without a hint
        Next,      // playable, not complete yet
        Locked,    // a lock; not pressable
    };

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> number;
    engine::Ref<engine::GameObject> check;
    engine::Ref<engine::GameObject> star;
    engine::Ref<engine::GameObject> lock;
    // Pictures of the three looks.
    std::string completePicture = "level_done";
    std::string nextPicture = "level_next";
    std::string lockedPicture = "level_locked";

    void Show(int shownNumber, Look look, bool starred);
    Look look() const { return look_; }
    bool starred() const { return starred_; }

  private:
    Look look_ = Look::Locked;
    bool starred_ = false;
};

}  // namespace game
