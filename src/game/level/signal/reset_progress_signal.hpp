#pragma once

namespace game {

// The player wiped their progress; package buttons refresh.
class ResetProgressSignal {};

}  // namespace game
