#pragma once

#include <optional>

#include "engine/di/factory.hpp"
#include "engine/di/lazy.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "game/level/level_btn_param.hpp"
#include "game/level/level_path.hpp"
#include "game/level/level_state.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class GameFlow;
class LocalisationSystem;
struct GameSetting;

// One level of the developer's level list: shows the level's number and state and plays
// it; the entry numbered LevelPath::kNewLevelNumber makes a new level of its package.
class MenuButtonController : public engine::Component, public engine::IInjectable {
  public:
    // Served by GameInstaller::CreateMenuBtn: made under "Content", then Init(param).
    class Factory : public engine::Factory<MenuButtonController&, const LevelBtnParam&> {
      public:
        using Base::Base;
    };

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> Lock;
    engine::Ref<engine::GameObject> Complete;

    void Inject(engine::Container& container) override;
    // For buttons made without the container (tests, tools).
    void SetSetting(const GameSetting& setting) { setting_ = &setting; }
    void SetTexts(LocalisationSystem& texts) { texts_ = &texts; }
    void Awake() override;
    void OnDestroy() override;

    void Init(const LevelBtnParam& entry);
    void ShowState(LevelState state);

    const std::optional<LevelPath>& level() const { return level_; }
    std::optional<LevelState> shownState() const { return shown_; }

  private:
    void OnClick();
    void OnLevelComplete(const LevelPath& completed);

    std::optional<engine::Lazy<GameFlow>> controller;
    const GameSetting* setting_ = nullptr;
    engine::SignalBus* signalBus_ = nullptr;
    LocalisationSystem* texts_ = nullptr;
    engine::Subscription levelComplete_;
    std::optional<LevelPath> level_;
    std::optional<LevelState> shown_;
};

}  // namespace game
