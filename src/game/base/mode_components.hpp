#pragma once

namespace engine {
class GameObject;
}

namespace game {

// What a board object gets by the game's mode when its manager makes it, besides its
// template: in developer mode every object can be removed and every one but a piece (which
// drags itself) or a train moved freely; in play mode only pieces can be removed (given back).
// The editor's components do it; the composition root binds them.
class ModeComponents {
  public:
    virtual ~ModeComponents() = default;
    // piece: a track piece; movesFreely: the editor may move the object freely.
    virtual void AddTo(engine::GameObject& object, bool piece, bool movesFreely) = 0;
};

}  // namespace game
