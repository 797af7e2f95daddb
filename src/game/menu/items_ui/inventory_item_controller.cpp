/*
 * Fills an inventory button with a kind's picture and count, and turns a swipe on it into a
 * request for a piece of that kind. Inject supplies the settings and the manager, Awake hooks the
 * swipe detector on the same object, and Init sets the kind. UpdateCount also ends the button's
 * life, since it destroys the object at zero.
 */
#include "game/menu/items_ui/inventory_item_controller.hpp"

#include <string>

#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/inventory/swipe_detector.hpp"
#include "game/settings/kind_settings.hpp"
#include "game/settings/tube_button_settings.hpp"

namespace game {

const std::string& InventoryTexture(const TubeButtonSettings& settings, TubeType tuneType) {
    if (const PieceKindSettings* kind = FindSettings(tuneType)) {
        // The kind's entry holds a pointer to member that selects one string field of the
        // settings. The result refers into settings and lives only as long as they do.
        return settings.*kind->button;
    }
    throw engine::ArgumentOutOfRange("tuneType");
}

void InventoryItemController::Inject(engine::Container& container) {
    textures = &container.Resolve<TubeButtonSettings>();
    _inventoryManager = &container.Resolve<InventoryManager>();
}

void InventoryItemController::Awake() {
    engine::GameObject* parent = gameObject().parent();
    engine::Ref<engine::ScrollRect> scroll =
        parent != nullptr ? parent->GetComponentInParent<engine::ScrollRect>() : nullptr;
    SwipeDetector* swipe = gameObject().GetComponent<SwipeDetector>();
    if (swipe == nullptr) {
        return;
    }
    // The callback reads tubeType when the swipe happens, so Init may run after Awake. The scroll
    // view is captured as a Ref and checked again then.
    swipe->SetCallback([this, scroll] {
        // The row must stay put while the new piece is dragged.
        if (engine::ScrollRect* view = scroll.get()) {
            view->SetScrollEnabled(false);
        }
        if (_inventoryManager != nullptr) {
            _inventoryManager->GetOutOfInventory(tubeType);
        }
    });
}

void InventoryItemController::Init(TubeType tubeType_, std::int32_t inventoryCount) {
    tubeType = tubeType_;
    if (engine::Image* image = texture.get(); image != nullptr && textures != nullptr) {
        image->sprite = InventoryTexture(*textures, tubeType);
    }
    // Comes last because a count of 0 destroys the button here too.
    UpdateCount(inventoryCount);
}

void InventoryItemController::UpdateCount(std::int32_t updatedCount) {
    if (engine::Text* label = count.get()) {
        label->text = "× " + std::to_string(updatedCount);
    }
    if (updatedCount == 0) {
        scene().Destroy(gameObject());
    }
}

}  // namespace game
