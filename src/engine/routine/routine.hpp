#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include "engine/routine/coroutine_compat.hpp"

namespace engine {

// What a suspended routine waits for before it resumes.
struct RoutineWait {
    enum class Kind { None, Frames, Seconds, Until, Child };
    Kind kind = Kind::None;
    std::int64_t resumeFrame = 0;
    double resumeTime = 0.0;
    std::function<bool()> until;
    std::shared_ptr<bool> childDone;
};

// A deferred routine: a coroutine that waits frames or seconds between its steps.
// Start it on a component (Component::StartCoroutine); the routine dies with it.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        std::shared_ptr<bool> done = std::make_shared<bool>(false);

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept {
            *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() {
            error = std::current_exception();
            *done = true;
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine inside another runs it as a child; the parent resumes when it ends.
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(coro::coroutine_handle<P> parent);
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// co_await WaitForFrames(1): resume in the next frame.
// Each wait has a constructor (not an aggregate) so that both WaitForFrames(1) and
// WaitForFrames{1} build with every compiler we use.
struct WaitForFrames {
    explicit WaitForFrames(int n = 1) : frames(n) {}
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await WaitForSeconds(0.1f): resume once that much frame time has passed.
struct WaitForSeconds {
    explicit WaitForSeconds(float s = 0.0f) : seconds(s) {}
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await WaitUntil(pred): resume in the first later frame where pred() holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Identifies one started routine, to stop it alone.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
// Hands a child routine to the running scheduler, owned by the parent's owner;
// false when the child already ended and the parent need not suspend.
bool StartChildRoutine(Routine::Handle parent, Routine::Handle child);
}  // namespace detail

template <class P>
bool Routine::await_suspend(coro::coroutine_handle<P> parent) {
    auto parentHandle = Routine::Handle::from_address(parent.address());
    return detail::StartChildRoutine(parentHandle, Release());
}

}  // namespace engine
