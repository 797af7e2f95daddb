#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/di/lazy.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/di/object_template.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/menu/items_ui/level_grid_button.hpp"
#include "game/rules/level/level_package.hpp"

namespace engine {
class Button;
class ScrollRect;
class Widget;
}  // namespace engine

namespace game {

class GameFlow;
class LevelLoadManager;
class LevelStars;
class TextLocalized;

// A package's level grid ("LevelSelect"), over the package panel: one button per level,
// "Level_<PACKAGE>_<N>" with N counted from 1 as a player counts, in rows of four that scroll
// up and down where they do not fit. A complete level shows a tick (and a star when solved
// without a hint), the levels after complete ones are playable, later ones are locked. A
// complete or playable level plays at a press; back returns to the package panel.
class LevelSelectController : public engine::Component, public engine::IInjectable {
  public:
    static constexpr int kColumns = 4;
    // Reference pixels from one button to the next, across and down.
    static constexpr float kStep = 240.0f;

    engine::Ref<engine::Button> backBtn;
    engine::Ref<TextLocalized> header;
    engine::Ref<engine::ScrollRect> grid;
    engine::Ref<engine::Widget> content;
    // Makes one level button (its root carries a LevelGridButton).
    engine::ObjectTemplate buttonTemplate;

    void Inject(engine::Container& container) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Shows the grid of a package, from its first level.
    void Open(LevelPackage package);
    void Close();
    bool IsOpen() const;
    const std::optional<LevelPackage>& package() const { return package_; }

    static std::string ButtonName(LevelPackage package, int shownNumber);

  private:
    // Shows every level's state now (after a level was played and the menu came back).
    void Refresh();
    void Play(int number);

    std::optional<engine::Lazy<GameFlow>> controller_;
    LevelLoadManager* catalogue_ = nullptr;
    LevelStars* stars_ = nullptr;
    engine::Container* container_ = nullptr;
    engine::SignalBus* signalBus_ = nullptr;
    engine::Subscription complete_;
    std::optional<LevelPackage> package_;
    std::vector<engine::Ref<LevelGridButton>> buttons_;
};

}  // namespace game
