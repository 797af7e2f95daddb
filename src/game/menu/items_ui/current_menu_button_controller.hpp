#pragma once

#include <optional>

#include "engine/di/lazy.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/level/level_path.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class GameFlow;
class LevelLoadManager;
class LocalisationSystem;

// The single play button of the one-button start menu: plays its level and moves on to
// the following level whenever a level is completed.
class CurrentMenuButtonController : public engine::Component, public engine::IInjectable {
  public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> button;
    // Keeps the template's label instead of the level's name.
    bool hideLevelNumber = false;

    void Inject(engine::Container& container) override;
    void Awake() override;
    void OnDestroy() override;

    void Init(const LevelPath& levelPath);
    const std::optional<LevelPath>& level() const { return level_; }

  private:
    void OnClick();
    void OnLevelComplete(const LevelPath& completed);

    std::optional<engine::Lazy<GameFlow>> controller;
    LevelLoadManager* levelManager_ = nullptr;
    engine::SignalBus* signalBus_ = nullptr;
    LocalisationSystem* texts_ = nullptr;
    engine::Subscription levelComplete_;
    std::optional<LevelPath> level_;
};

}  // namespace game
