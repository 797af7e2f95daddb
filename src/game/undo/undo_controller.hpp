#pragma once

#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class DialogWatch;
class PlayUndo;

// The play screen's undo and redo buttons ("undoBtn", "redoBtn", beside restart) and their
// keys (Ctrl+Z; Ctrl+Y or Ctrl+Shift+Z). Each frame of play it lets the history look at the
// board, and each button is pressable, and drawn so, only while there is something to take
// back or to do again. While a dialog is open the keys do nothing: the dialog has the input.
class UndoController : public engine::Component, public engine::IInjectable {
  public:
    static constexpr const char* kUndoKey = "ctrl+z";
    static constexpr const char* kRedoKeys[] = {"ctrl+y", "ctrl+shift+z"};

    engine::Ref<engine::Button> undoBtn;
    engine::Ref<engine::Button> redoBtn;

    void Inject(engine::Container& container) override;
    void Awake() override;
    void Update() override;

  private:
    void Show();

    PlayUndo* undo_ = nullptr;
    const DialogWatch* dialogs_ = nullptr;
};

}  // namespace game
