#include "game/undo/board_follower.hpp"

#include <algorithm>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/rules/level/inventory_dto.hpp"
#include "game/solvable/lift_mark.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"

namespace game {

void FollowBoard(const rules::Play& play, TubeManager& tubes, InventoryManager& inventory) {
    std::vector<rules::ObjectId> shown;
    // A copy: removing a piece changes the manager's list.
    const std::vector<TubeController*> pieces = tubes.Objects();
    for (TubeController* piece : pieces) {
        if (piece->Projection() != TubeProjectionType::SIMPLE) {
            continue;  // a level piece
        }
        const rules::PlayPiece* held = play.Piece(piece->PlayId());
        if (held == nullptr) {
            // Not on the board in this step: it leaves (its name is not in the play).
            piece->ForgetPlay();
            if (!tubes.Remove(*piece)) {
                piece->scene().Destroy(piece->gameObject());
            }
            continue;
        }
        shown.push_back(held->id);
        const Vector3Int was = piece->GetVector();
        const bool moved =
            was.x != held->cell.x || was.y != held->cell.y || piece->Rotate() != held->rotate;
        if (moved) {
            // The mark of a piece to lift stays only until the piece is moved.
            if (engine::GameObject* mark = piece->gameObject().FindChild(LiftMark::kName)) {
                piece->scene().Destroy(*mark);
            }
        }
        piece->FollowPlay(held->id);
    }
    // Copies: a piece made joins the play as it is made, which grows its list.
    std::vector<rules::PlayPiece> back;
    for (const rules::PlayPiece& held : play.Pieces()) {
        if (held.PlayersOwn() && std::find(shown.begin(), shown.end(), held.id) == shown.end()) {
            back.push_back(held);
        }
    }
    for (const rules::PlayPiece& held : back) {
        // Back on the board: made as the piece manager makes any piece, then shown as held.
        TubeController& made = tubes.Create(
            InventoryDto(held.type, held.cell, held.rotate, TubeProjectionType::SIMPLE));
        made.FollowPlay(held.id);
    }
    inventory.Follow(play.InventoryLeft());
}

}  // namespace game
