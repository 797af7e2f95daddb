#pragma once

#include <optional>
#include <string>

#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class DailyLevelService;
class TextLocalized;

// The level of the day's button on the package panel ("DailyBtn"): open to every player, it
// says how hard today's level is and shows a mark once it is completed today; pressing it
// plays the level. On a day the game ships no level for, it says so and takes no press.
class DailyButtonController : public engine::Component, public engine::IInjectable {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<TextLocalized> info;
    engine::Ref<engine::GameObject> doneMark;

    void Inject(engine::Container& container) override;
    void Awake() override;
    // Follows the day and its completion while the panel is shown.
    void Update() override;

  private:
    void Refresh();

    DailyLevelService* daily_ = nullptr;
    // What the button shows now: today's date (empty: none), its words, done.
    std::string shownDate_ = "?";
    bool shownDone_ = false;
};

}  // namespace game
