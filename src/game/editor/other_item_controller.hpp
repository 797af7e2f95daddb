#pragma once

#include <functional>
#include <string>

#include "engine/di/factory.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/rules/river_type.hpp"
#include "game/rules/stone_type.hpp"

namespace engine {
class Image;
class ScrollRect;
}  // namespace engine

namespace game {

class SwipeDetector;
struct GameSetting;
struct OtherItemTextureSettings;
struct TubeButtonSettings;

// A button of the developer palette: a swipe out of it makes a fixed board object
// (obstacle, river tile, portal or station) at the creation cell.
class OtherItemController : public engine::Component, public engine::IInjectable {
  public:
    class Factory;

    void Inject(engine::Container& container) override;

    void InitStone(StoneType stoneType);
    void InitRiver(RiverType riverType);
    void InitPortal();
    void InitStation();

    engine::Ref<engine::Image> texture;

    // The palette pictures; engine::ArgumentOutOfRange naming "homeType" / "riverType".
    static const std::string& GetTexture(const OtherItemTextureSettings& textures,
                                         StoneType homeType);
    static const std::string& GetTexture(const OtherItemTextureSettings& textures,
                                         RiverType riverType);

  private:
    // Finds the row's scroll view and the swipe detector, shows the picture and sets
    // what a swipe makes (the row stops scrolling first).
    void Setup(const std::string& picture, std::function<void()> make);

    engine::Container* _container = nullptr;  // the managers are taken when a swipe makes something
    const GameSetting* _setting = nullptr;
    const OtherItemTextureSettings* _textures = nullptr;
    const TubeButtonSettings* _buttonSettings = nullptr;
    engine::Ref<engine::ScrollRect> _scroll;
    engine::Ref<SwipeDetector> _swipeDetector;
};

class OtherItemController::Factory : public engine::Factory<OtherItemController&> {
  public:
    using Base::Base;
};

}  // namespace game
