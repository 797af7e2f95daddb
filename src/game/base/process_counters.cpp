/*
 * Holds the single set of counters, built on first use.
 */
#include "game/base/process_counters.hpp"

namespace game {

ProcessCounters& ProcessCounters::Process() {
    static ProcessCounters counters;
    return counters;
}

}  // namespace game
