/*
 * Keeps started coroutines in a list and resumes each when its wait is over. An awaited wait
 * writes its condition into the promise, reading the clock of the runner found through the
 * thread-local current pointer; ResumeDue later tests that condition and Step resumes the
 * coroutine. A resumed routine can start others and move the vector, so entries are found again by
 * id afterwards. Stopping the routine that is being stepped only marks it finished, and its
 * coroutine is destroyed later.
 */
#include "engine/routine/routine_runner.hpp"

#include <algorithm>
#include <string>

#include "engine/core/frame_time.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/component.hpp"

namespace engine {
namespace {
// Set only while a routine is being resumed, which is when the waits below need a clock.
thread_local RoutineRunner* g_current = nullptr;

// Remembers the pointer it replaces, so a step nested inside another gives the outer runner back
// when it ends.
struct CurrentScope {
    RoutineRunner* previous;
    explicit CurrentScope(RoutineRunner* runner) : previous(g_current) { g_current = runner; }
    ~CurrentScope() { g_current = previous; }
};
}  // namespace

RoutineRunner* RoutineRunner::Current() {
    return g_current;
}

// Drops what the last wait left and counts from the current frame. The count is at least one: in
// frame 10, 3 gives frame 13, while 0 or a negative number gives 11.
void WaitForFrames::await_suspend(Routine::Handle h) const {
    auto& wait = h.promise().wait;
    wait = {};
    wait.kind = RoutineWait::Kind::Frames;
    const auto* runner = RoutineRunner::Current();
    const std::int64_t now = runner != nullptr ? runner->time().frameCount : 0;
    wait.resumeFrame = now + std::max(frames, 1);
}

// A negative length counts as zero. Awaited at time 2.0 in frame 10 with 0.5 seconds, the routine
// is due at time 2.5 and not before frame 11.
void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& wait = h.promise().wait;
    wait = {};
    wait.kind = RoutineWait::Kind::Seconds;
    const auto* runner = RoutineRunner::Current();
    const double now = runner != nullptr ? runner->time().time : 0.0;
    wait.resumeTime = now + std::max(0.0f, seconds);
    // Even a zero wait resumes in a later frame, never within the same step.
    wait.resumeFrame = (runner != nullptr ? runner->time().frameCount : 0) + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& wait = h.promise().wait;
    wait = {};
    wait.kind = RoutineWait::Kind::Until;
    wait.until = predicate;
    const auto* runner = RoutineRunner::Current();
    // Ready compares this number before it calls the predicate, so the predicate is not evaluated
    // in the current frame.
    wait.resumeFrame = (runner != nullptr ? runner->time().frameCount : 0) + 1;
}

bool detail::StartChildRoutine(Routine::Handle parent, Routine::Handle child) {
    auto& wait = parent.promise().wait;
    wait = {};
    if (!child) {
        return false;
    }
    RoutineRunner* runner = RoutineRunner::Current();
    // The child's handle was already released to this function. With no living owner to attach it
    // to, it is destroyed here and the parent goes on without it having run.
    if (runner == nullptr || runner->stepping_ == nullptr || !runner->stepping_->owner) {
        child.destroy();
        return false;
    }
    // The parent keeps its own share of the flag, because it may read it after the child's
    // coroutine frame, promise included, is destroyed.
    std::shared_ptr<bool> childDone = child.promise().done;
    Component* owner = runner->stepping_->owner.get();
    runner->Start(*owner, Routine(child));
    if (*childDone) {
        return false;  // it never waited: the parent goes straight on
    }
    // Set only now, so the child's first step cannot resume the parent from in here.
    wait.kind = RoutineWait::Kind::Child;
    wait.childDone = std::move(childDone);
    return true;
}

RoutineRunner::~RoutineRunner() {
    StopEverything();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) {
        // An empty routine yields id 0, which tests false as a handle.
        return {};
    }
    Entry e;
    e.id = nextId_++;
    // The Ref tells whether the owner still lives; ownerKey is its bare address, used only for
    // comparison in StopAll.
    e.owner = Ref<Component>(owner);
    e.ownerKey = &owner;
    e.handle = h;
    entries_.push_back(e);
    const std::uint64_t id = e.id;
    // Run up to the first wait right away, as a started routine does.
    // Index by id: stepping may start more routines and move the vector.
    for (auto& entry : entries_) {
        if (entry.id == id) {
            Step(entry);
            // The loop has to end here: Step may have grown the vector and invalidated its
            // iterators.
            break;
        }
    }
    return RoutineHandle{id};
}

void RoutineRunner::Step(Entry& e) {
    const std::uint64_t id = e.id;
    // Steps nest when a running routine starts another, so the outer entry is put back afterwards.
    Entry* previous = stepping_;
    Entry local = e;  // the vector may grow while the routine runs
    stepping_ = &local;
    {
        CurrentScope scope(this);
        local.handle.resume();
    }
    stepping_ = previous;
    // The reference e may be stale after the resume, so only the saved id is used from here on.
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& x) { return x.id == id; });
    if (it == entries_.end()) {
        return;
    }
    auto& promise = it->handle.promise();
    // An exception is logged and ends this routine alone; it does not reach the caller. A parent
    // awaiting the routine carries on as after a normal end.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            Log::Error(std::string("Exception in routine: ") + ex.what());
        } catch (...) {
            Log::Error("Exception in routine: unknown error");
        }
        promise.error = nullptr;
        it->finished = true;
    } else if (it->handle.done()) {
        it->finished = true;
    }
    // Also true when the routine was stopped while it ran.
    if (it->finished) {
        // A parent awaiting this routine goes on in the same frame, as if inline.
        const bool* done = promise.done.get();
        // Parent and child are matched by the address of the done flag they share. Since the
        // parent is stepped by the same method, a whole chain of awaiting routines can finish in
        // one frame.
        auto parent = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) {
            return x.handle && !x.finished && x.owner &&
                   x.handle.promise().wait.kind == RoutineWait::Kind::Child &&
                   x.handle.promise().wait.childDone.get() == done;
        });
        if (parent != entries_.end()) {
            Step(*parent);
        }
    }
}

bool RoutineRunner::Ready(const Entry& e) const {
    const auto& wait = e.handle.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::Frames:
            return time_.frameCount >= wait.resumeFrame;
        case RoutineWait::Kind::Seconds:
            // Frame times are floats: 3 x 0.1f falls short of 0.3f by less than this.
            return time_.frameCount >= wait.resumeFrame && time_.time + 1e-5 >= wait.resumeTime;
        case RoutineWait::Kind::Until:
            return time_.frameCount >= wait.resumeFrame && wait.until && wait.until();
        case RoutineWait::Kind::Child:
            // Also holds for a child that was stopped, since Destroy raises the flag.
            return wait.childDone && *wait.childDone;
    }
    return true;
}

void RoutineRunner::ResumeDue() {
    // Only routines that exist when the pass begins are looked at; routines started
    // during it wait for the next pass.
    std::vector<std::uint64_t> ids;
    ids.reserve(entries_.size());
    for (const auto& e : entries_) {
        ids.push_back(e.id);
    }
    for (std::uint64_t id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [id](const Entry& x) { return x.id == id; });
        if (it == entries_.end() || it->finished) {
            continue;
        }
        if (!it->owner) {
            // Only marked here; the sweep after the loop destroys it.
            it->finished = true;
            continue;
        }
        bool ready = false;
        try {
            // A WaitUntil predicate runs inside this call. If it throws, the routine waiting on it
            // ends and the pass continues with the next.
            ready = Ready(*it);
        } catch (const std::exception& ex) {
            Log::Error(std::string("Exception in routine condition: ") + ex.what());
            it->finished = true;
            continue;
        } catch (...) {
            Log::Error("Exception in routine condition: unknown error");
            it->finished = true;
            continue;
        }
        if (ready) {
            Step(*it);
        }
    }
    // This sweep also collects routines that were stopped during their own step and could not be
    // destroyed then.
    for (auto& e : entries_) {
        if (e.finished || !e.owner) {
            Destroy(e);
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

// The flag is raised before the coroutine frame is freed, because the promise goes with the frame;
// a parent waiting on it is then ready at its next check. A second call finds no handle and does
// nothing.
void RoutineRunner::Destroy(Entry& e) {
    if (e.handle) {
        if (e.handle.promise().done) {
            *e.handle.promise().done = true;
        }
        e.handle.destroy();
        e.handle = {};
    }
}

// An empty handle stops nothing: its id is 0 and real ids start at 1.
void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : entries_) {
        if (e.id == handle.id) {
            e.finished = true;
            if (stepping_ == nullptr || stepping_->id != e.id) {
                Destroy(e);
            }
        }
    }
    // During a step the entry stays in the list, and ResumeDue removes it later.
    if (stepping_ == nullptr) {
        std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
    }
}

void RoutineRunner::StopAll(const Component& owner) {
    for (auto& e : entries_) {
        // Comparing addresses still works when the Ref already reports the owner as gone.
        if (e.ownerKey == &owner) {
            e.finished = true;
            // A routine cannot be torn down while it is the one running; it is
            // dropped right after it suspends.
            if (stepping_ == nullptr || stepping_->id != e.id) {
                Destroy(e);
            }
        }
    }
    if (stepping_ == nullptr) {
        std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
    }
}

void RoutineRunner::StopEverything() {
    for (auto& e : entries_) {
        Destroy(e);
    }
    entries_.clear();
}

// Entries that have finished but are not yet swept are left out.
std::size_t RoutineRunner::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.finished; }));
}

// With waits due at 5.0 and 3.5 and the clock at 3.0, the result is 0.5; an overdue wait gives 0.
// Any other kind of wait, a parent waiting on a child included, sets hasFrameWaits.
double RoutineRunner::SecondsToNextTimedWait(bool& hasFrameWaits) const {
    hasFrameWaits = false;
    double best = -1.0;
    for (const auto& e : entries_) {
        if (!e.handle || e.finished) {
            continue;
        }
        const auto& wait = e.handle.promise().wait;
        if (wait.kind == RoutineWait::Kind::Seconds) {
            const double left = std::max(0.0, wait.resumeTime - time_.time);
            if (best < 0.0 || left < best) {
                best = left;
            }
        } else {
            hasFrameWaits = true;
        }
    }
    return best;
}

}  // namespace engine
