/*
 * Builds the object tree of the tutorial layer and wires it up. The returned function makes a
 * stretched root with three branches under it: the finger, the caption and an end point for
 * strokes over the inventory. Finger and caption start inactive, so nothing shows until the
 * controller turns them on. The controller is added to the root last, when the objects its
 * references need already exist.
 */
#include "game/tutorial/tutorial_prefab.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"
#include "game/localization/text_localized.hpp"
#include "game/menu/menu_prefabs.hpp"
#include "game/tutorial/tutorial_controller.hpp"

namespace game {
namespace {

// The finger pictures are 120 x 160 with the fingertip at (44, 9) from the top left.
constexpr engine::Vec2 kFingerSize{150.0f, 200.0f};
// As a pivot counted from the bottom left: 44/120 is about 0.367 across and 1 - 9/160 is about
// 0.944 up. Being fractions, they hold at the drawn size too, where the tip lies 55 from the left
// and 11.25 from the top.
constexpr engine::Vec2 kFingertip{44.0f / 120.0f, 1.0f - 9.0f / 160.0f};
// The caption: a panel at the top of the board, just under the top bar.
constexpr engine::Vec2 kCaptionSize{1000.0f, 150.0f};
constexpr float kCaptionGap = 16.0f;

}  // namespace

engine::ObjectTemplate MakeTutorial() {
    return [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Tutorial", parent);
        root.AddComponent<engine::Widget>(false).Stretch();

        engine::GameObject& finger = scene.CreateObject("Finger", &root);
        auto& anchor = finger.AddComponent<engine::Widget>(false);
        // The finger object is only a 1 x 1 point that gets moved about; the picture hangs from it
        // by the fingertip.
        anchor.manualPosition = true;
        anchor.size = {1.0f, 1.0f};

        engine::GameObject& picture = scene.CreateObject("Picture", &finger);
        auto& image = picture.AddComponent<engine::Image>("finger");
        image.Place({0.5f, 0.5f}, kFingertip, {0.0f, 0.0f}, kFingerSize);
        // The picture lies over the very piece or button the player must press, so it must not
        // catch the pointer.
        image.raycastTarget = false;
        finger.SetActive(false);

        engine::GameObject& caption = scene.CreateObject("Caption", &root);
        caption.AddComponent<engine::Widget>(false).Place(
            {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -(kTopBarHeight + kCaptionGap)}, kCaptionSize);
        engine::GameObject& panel = scene.CreateObject("Panel", &caption);
        auto& background = panel.AddComponent<engine::Image>("panel");
        background.Stretch();
        background.raycastTarget = false;
        engine::GameObject& line = scene.CreateObject("Text", &caption);
        auto& text = line.AddComponent<engine::Text>(std::string());
        // Centred at 920 x 120 in the 1000 x 150 panel, which leaves 40 free at each side and 15
        // above and below.
        text.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                   {kCaptionSize.x - 80.0f, kCaptionSize.y - 30.0f});
        text.fontSize = 44.0f;
        text.color = engine::Color::Rgb(0x2b2b2b);
        auto& localized = line.AddComponent<TextLocalized>();
        caption.SetActive(false);

        // Where a stroke that gives a piece back ends: over the middle of the inventory row.
        engine::GameObject& giveBack = scene.CreateObject("GiveBack", &root);
        giveBack.AddComponent<engine::Widget>(false).Place(
            {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, kInventoryRowHeight / 2.0f}, {200.0f, 200.0f});

        auto& controller = root.AddComponent<TutorialController>();
        controller.finger = &finger;
        controller.caption = &caption;
        controller.captionText = &localized;
        return root;
    };
}

}  // namespace game
