/*
 * Links the undo and redo buttons and keys to the play's history. Clicks and keys both end in the
 * same undo and redo calls, and after either the buttons are set again from what the history can
 * do now. Without a history the buttons stay unpressable and the keys are not read.
 */
#include "game/undo/undo_controller.hpp"

#include <algorithm>
#include <iterator>

#include "engine/di/container.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/button.hpp"
#include "game/flow/dialog_watch.hpp"
#include "game/undo/play_undo.hpp"

namespace game {

void UndoController::Inject(engine::Container& container) {
    undo_ = container.TryResolve<PlayUndo>();
    dialogs_ = container.TryResolve<DialogWatch>();
}

void UndoController::Awake() {
    if (engine::Button* b = undoBtn.get()) {
        b->AddListener([this] {
            if (undo_ != nullptr) {
                undo_->Undo(scene());
            }
            Show();
        });
    }
    if (engine::Button* b = redoBtn.get()) {
        b->AddListener([this] {
            if (undo_ != nullptr) {
                undo_->Redo(scene());
            }
            Show();
        });
    }
    Show();
}

void UndoController::Update() {
    if (undo_ == nullptr) {
        return;
    }
    // Comes before the keys are read, so a change that settled this frame is already a step when
    // undo is pressed.
    undo_->Watch();
    const engine::InputSnapshot& input = runtime().input();
    const bool undo = input.KeyDown(kUndoKey);
    const bool redo = std::any_of(std::begin(kRedoKeys), std::end(kRedoKeys),
                                  [&input](const char* key) { return input.KeyDown(key); });
    if ((undo || redo) && dialogs_ != nullptr && dialogs_->AnyOpen()) {
        Show();
        return;
    }
    // With both pressed in one frame, undo wins and the redo is dropped.
    if (undo) {
        undo_->Undo(scene());
    } else if (redo) {
        undo_->Redo(scene());
    }
    Show();
}

void UndoController::Show() {
    const bool undo = undo_ != nullptr && undo_->CanUndo();
    const bool redo = undo_ != nullptr && undo_->CanRedo();
    // Written only when the value changes, as this runs every frame.
    if (engine::Button* b = undoBtn.get(); b != nullptr && b->interactable != undo) {
        b->interactable = undo;
    }
    if (engine::Button* b = redoBtn.get(); b != nullptr && b->interactable != redo) {
        b->interactable = redo;
    }
}

}  // namespace game
