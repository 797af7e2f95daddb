#pragma once

namespace game {

// The hint button was pressed; tells whether a hint piece was laid.
class HintExecutedSignal {
  public:
    explicit HintExecutedSignal(bool executed) : _executed(executed) {}
    bool Executed() const { return _executed; }

  private:
    bool _executed;
};

}  // namespace game
