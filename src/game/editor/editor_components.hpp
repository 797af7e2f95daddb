#pragma once

#include "game/base/mode_components.hpp"

namespace engine {
class Container;
}

namespace game {

struct GameSetting;

// The editor's share of every board object: removal by the secondary button (Removable) and,
// in developer mode, free movement (DebugMoveController), each given its services.
class EditorComponents : public ModeComponents {
  public:
    explicit EditorComponents(engine::Container& container);
    void AddTo(engine::GameObject& object, bool piece, bool movesFreely) override;

  private:
    engine::Container& _container;
    const GameSetting& _setting;
};

}  // namespace game
