/*
 * Builds two sorts of button in code. Each public function returns a callable that creates a new
 * object tree under the given parent whenever it is called. Both start from MakeButton for the
 * panel, swipe detector and picture, then add their own controller and point it at the children
 * just made.
 */
#include "game/menu/items_ui/inventory_item_prefab.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/editor/other_item_controller.hpp"
#include "game/inventory/swipe_detector.hpp"
#include "game/menu/items_ui/inventory_item_controller.hpp"

namespace game {

namespace {

constexpr engine::Color kButtonColor{1.0f, 1.0f, 1.0f, 0.85f};
constexpr engine::Color kCountColor{0.22f, 0.28f, 0.31f, 1.0f};

// The button's panel (the pointer's target), with the picture inside it.
engine::GameObject& MakeButton(engine::Scene& scene, engine::GameObject* parent, const char* name,
                               engine::Image*& picture, float pictureLift, float pictureSize) {
    engine::GameObject& root = scene.CreateObject(name, parent);
    auto& panel = root.AddComponent<engine::Image>("panel", kButtonColor);
    panel.size = kInventoryItemSize;
    // Sits on the root because InventoryItemController looks for it on its own object.
    root.AddComponent<SwipeDetector>();

    engine::GameObject& textureObject = scene.CreateObject("Texture", &root);
    // Handed back through the reference parameter, since the caller adds the controller that needs
    // it.
    picture = &textureObject.AddComponent<engine::Image>();
    picture->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, pictureLift}, {pictureSize, pictureSize});
    picture->preserveAspect = true;
    // Otherwise the picture, lying over the panel, could take the pointer in its place.
    picture->raycastTarget = false;
    return root;
}

}  // namespace

engine::ObjectTemplate MakeInventoryItem() {
    return [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::Image* picture = nullptr;
        engine::GameObject& root =
            MakeButton(scene, parent, "InventoryItem", picture, 30.0f, 118.0f);

        engine::GameObject& countObject = scene.CreateObject("Count", &root);
        // Under the picture, clear of a picture that fills its box (the corner piece's).
        auto& count = countObject.AddComponent<engine::Text>("× 0");
        // In the 200 high button this box spans 8 to 60 from the bottom. The picture is 118 high
        // and centred 30 above the middle, so it spans 71 to 189 and leaves 11 between them.
        count.Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 8.0f}, {190.0f, 52.0f});
        count.fontSize = 44.0f;
        count.color = kCountColor;

        auto& controller = root.AddComponent<InventoryItemController>();
        // The controller's Init writes through these two references, so they must be set before it
        // runs.
        controller.texture = picture;
        controller.count = &count;
        return root;
    };
}

engine::ObjectTemplate MakeOtherItem() {
    return [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::Image* picture = nullptr;
        // With no count to make room for, the picture is centred and larger: 130 of 200 leaves 35
        // on each side.
        engine::GameObject& root = MakeButton(scene, parent, "OtherItem", picture, 0.0f, 130.0f);
        root.AddComponent<OtherItemController>().texture = picture;
        return root;
    };
}

}  // namespace game
