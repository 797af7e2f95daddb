/*
 * Turns a palette button into a maker of one kind of board object. Each Init method picks a
 * picture and a closure that calls the matching manager's CreateDebug, and hands both to Setup,
 * which hangs the closure on the swipe detector. Inject has to run before any Init method, because
 * the pictures are read through the pointers it fills.
 */
#include "game/editor/other_item_controller.hpp"

#include <utility>

#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "game/inventory/swipe_detector.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/river/river_manager.hpp"
#include "game/settings/game_setting.hpp"
#include "game/settings/kind_settings.hpp"
#include "game/settings/other_item_texture_settings.hpp"
#include "game/settings/tube_button_settings.hpp"
#include "game/stone/stone_manager.hpp"
#include "game/tube/station_manager.hpp"

namespace game {

const std::string& OtherItemController::GetTexture(const OtherItemTextureSettings& textures,
                                                   StoneType homeType) {
    // The row found for the kind holds a pointer to a member, which picks one string out of
    // textures. The result refers into textures, so it lives no longer than that object.
    if (const auto* kind = FindSettings(homeType)) {
        return textures.*kind->picture;
    }
    throw engine::ArgumentOutOfRange("homeType");
}

const std::string& OtherItemController::GetTexture(const OtherItemTextureSettings& textures,
                                                   RiverType riverType) {
    if (const auto* kind = FindSettings(riverType)) {
        return textures.*kind->picture;
    }
    throw engine::ArgumentOutOfRange("riverType");
}

void OtherItemController::Inject(engine::Container& container) {
    _container = &container;
    _setting = &container.Resolve<GameSetting>();
    _textures = &container.Resolve<OtherItemTextureSettings>();
    _buttonSettings = &container.Resolve<TubeButtonSettings>();
}

void OtherItemController::InitStone(StoneType stoneType) {
    // The kind is copied into the closure, but the button is captured as this, so the callback
    // must not run once the component is gone.
    Setup(GetTexture(*_textures, stoneType),
          [this, stoneType] { _container->Resolve<StoneManager>().CreateDebug(stoneType); });
}

void OtherItemController::InitRiver(RiverType riverType) {
    Setup(GetTexture(*_textures, riverType),
          [this, riverType] { _container->Resolve<RiverManager>().CreateDebug(riverType); });
}

void OtherItemController::InitPortal() {
    Setup(_textures->Portal, [this] { _container->Resolve<PortalManager>().CreateDebug(); });
}

void OtherItemController::InitStation() {
    Setup(_buttonSettings->Station,
          [this] { _container->Resolve<StationManager>().CreateDebug(); });
}

void OtherItemController::Setup(const std::string& picture, std::function<void()> make) {
    // The search for the scroll view starts at the parent, so a button without one simply has no
    // row to stop.
    engine::GameObject* parent = gameObject().parent();
    _scroll = parent != nullptr ? parent->GetComponentInParent<engine::ScrollRect>() : nullptr;
    _swipeDetector = gameObject().GetComponent<SwipeDetector>();
    if (engine::Image* image = texture.get()) {
        image->sprite = picture;
    }
    if (SwipeDetector* swipe = _swipeDetector.get()) {
        // The closure keeps its own Ref to the scroll view and asks it again at each swipe, so a
        // row that no longer exists is skipped and the object is still made.
        swipe->SetCallback([scroll = _scroll, make = std::move(make)] {
            if (engine::ScrollRect* view = scroll.get()) {
                view->SetScrollEnabled(false);
            }
            make();
        });
    }
}

}  // namespace game
