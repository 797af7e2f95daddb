/*
 * Builds the runner's object tree: a stretched root with the controller, a finger anchor of one
 * unit under it, and the picture under the anchor. The controller moves the anchor alone, and the
 * picture hangs from it by the fingertip.
 */
#include "game/tutorial/tutorial_prefab.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/widget.hpp"
#include "game/tutorial/tutorial_controller.hpp"

namespace game {
namespace {

// The finger pictures are 120 x 160 with the fingertip at (44, 9) from the top left.
constexpr engine::Vec2 kFingerSize{150.0f, 200.0f};
// As shares of the picture, with y turned to count from the bottom: about (0.367, 0.944). At 150 x
// 200 the tip lies 55 from the left and 188.75 from the bottom.
constexpr engine::Vec2 kFingertip{44.0f / 120.0f, 1.0f - 9.0f / 160.0f};

}  // namespace

engine::ObjectTemplate MakeTutorial() {
    return [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Tutorial", parent);
        root.AddComponent<engine::Widget>(false).Stretch();

        engine::GameObject& finger = scene.CreateObject("Finger", &root);
        auto& anchor = finger.AddComponent<engine::Widget>(false);
        anchor.manualPosition = true;
        anchor.size = {1.0f, 1.0f};

        engine::GameObject& picture = scene.CreateObject("Picture", &finger);
        auto& image = picture.AddComponent<engine::Image>("finger");
        image.Place({0.5f, 0.5f}, kFingertip, {0.0f, 0.0f}, kFingerSize);
        image.raycastTarget = false;
        finger.SetActive(false);

        auto& controller = root.AddComponent<TutorialController>();
        controller.finger = &finger;
        return root;
    };
}

}  // namespace game
