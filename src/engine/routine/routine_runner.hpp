#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

class Component;
struct FrameTime;

// Owns every running routine and resumes those whose wait is over, once a frame.
class RoutineRunner {
  public:
    explicit RoutineRunner(const FrameTime& time) : time_(time) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    void StopEverything();

    // Resumes every routine whose wait is over; routines of dead owners are dropped.
    void ResumeDue();

    std::size_t RunningCount() const;
    // Seconds until the earliest WaitForSeconds is due (negative: none waits on time);
    // true in hasFrameWaits when some routine waits frames or a condition.
    double SecondsToNextTimedWait(bool& hasFrameWaits) const;

    const FrameTime& time() const { return time_; }
    // The runner whose routine is being resumed (for waits that read the frame clock).
    static RoutineRunner* Current();

  private:
    friend bool detail::StartChildRoutine(Routine::Handle parent, Routine::Handle child);
    struct Entry {
        std::uint64_t id = 0;
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        Routine::Handle handle;
        bool finished = false;
    };
    bool Ready(const Entry& e) const;
    void Step(Entry& e);
    void Destroy(Entry& e);

    const FrameTime& time_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    Entry* stepping_ = nullptr;
};

}  // namespace engine
