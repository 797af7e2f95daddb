/*
 * Hangs a mark under a laid piece, with one sprite per cell, and removes it once the piece is in
 * the Move state. Put builds the child object; from then on Update asks the parent piece itself
 * each frame, so the code that moves pieces need not know about marks.
 */
#include "game/solvable/lift_mark.hpp"

#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "game/rules/shape_table.hpp"
#include "game/tube/tube_controller.hpp"

namespace game {

void LiftMark::Put(TubeController& piece) {
    engine::GameObject& root = piece.gameObject();
    // The child's name is the test for a mark already there, so the object must keep kName.
    if (root.FindChild(kName) != nullptr) {
        return;
    }
    engine::GameObject& mark = root.scene().CreateObject(kName, &root);
    // In front of the piece's picture and its wrong-place cue.
    mark.transform().SetLocalPosition({0.0f, 0.0f, -0.7f});
    const std::int32_t cells = rules::PieceCellCount(piece.GetTubeType());
    for (std::int32_t k = 0; k < cells; ++k) {
        // A piece of three cells gets sprites at x offsets 0, 1 and 2 from the mark's origin.
        auto& sprite = mark.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = kPicture;
        sprite.offset = {static_cast<float>(k), 0.0f};
    }
    mark.AddComponent<LiftMark>();
}

void LiftMark::Update() {
    const engine::GameObject* parent = gameObject().parent();
    const TubeController* piece =
        parent != nullptr ? parent->GetComponent<TubeController>() : nullptr;
    // A mark whose parent is gone or is no piece is removed too.
    if (piece == nullptr || piece->State() == TubeState::Move) {
        scene().Destroy(gameObject());
    }
}

}  // namespace game
