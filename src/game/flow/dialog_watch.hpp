#pragma once

namespace game {

// Whether a dialog stands over the screen. A dialog takes the player's input, so what acts
// on the board from a key (undo and redo) asks here first; the composition root binds it
// to the menus' dialogs (GameDialogWatch).
class DialogWatch {
  public:
    virtual ~DialogWatch() = default;
    virtual bool AnyOpen() const = 0;
};

}  // namespace game
