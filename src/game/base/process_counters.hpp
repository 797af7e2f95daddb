#pragma once

#include <cstdint>

namespace game {

// The counters the game keeps across levels and scene reloads, for the whole process: the
// numbers in the names of pieces and stations ("Obj_LINE2_7", "St_SIMPLE_8") and of inventory
// buttons ("Inv_ANGEL_3"), which the tutorial's scripts name objects by, and the step numbers
// the route check hands the connectors it joins. They are never reset; this one object holds
// them.
class ProcessCounters {
  public:
    // The process's counters.
    static ProcessCounters& Process();

    // The number of the next piece or station, and of the next inventory button.
    std::int32_t NextTubeNumber() { return ++lastTubeNumber_; }
    std::int32_t NextInventoryNumber() { return ++lastInventoryNumber_; }
    // The two step numbers of the next join: the route's end, then the connector it reaches.
    std::int32_t NextStepPair() { return lastStepNumber_ += 2; }

    std::int32_t LastTubeNumber() const { return lastTubeNumber_; }
    std::int32_t LastInventoryNumber() const { return lastInventoryNumber_; }
    std::int32_t LastStepNumber() const { return lastStepNumber_; }

  private:
    ProcessCounters() = default;

    std::int32_t lastTubeNumber_ = -1;
    std::int32_t lastInventoryNumber_ = -1;
    std::int32_t lastStepNumber_ = 0;
};

}  // namespace game
