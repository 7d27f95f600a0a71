#pragma once
// Routines: C++20 coroutines owned by a component and driven by the frame loop.
//
//   engine::Routine Board::Shuffle(int rounds) {
//       for (int i = 0; i < rounds; ++i) co_await engine::WaitForSeconds(0.4f);
//       co_await FlyIn();                        // nested: starts at once, Shuffle goes on when it ends
//   }
//   m_Shuffle = StartCoroutine(Shuffle(3));     // runs at once up to its first co_await
//   StopCoroutine(m_Shuffle);                   // destroys the frame: destructors of locals run
//
// A routine may co_await: WaitForSeconds (scaled game time), WaitForSecondsRealtime (real time),
// WaitForEndOfFrame, NextFrame, WaitUntil / WaitWhile (a predicate, polled once a frame), another
// Routine, a RoutineHandle (waits until that routine ends) and any Pollable type: one with
// `bool IsDone() const`, polled once a frame; when it also has `Result()`, co_await returns that.
// Pollable is how other modules add waits (an HTTP request, an asset or scene load). Nothing else can
// be awaited, so a routine only ever resumes on the main thread inside the frame loop.
// Routines stop when their object is deactivated or destroyed. A coroutine lambda must not capture
// (captures die before the body runs); pass what it needs as parameters.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include "engine/core/Coroutine.h"

namespace engine {

class Routine;

// Resumes once this many seconds of scaled game time have passed (never while the time scale is 0).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
// Resumes once this many seconds of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
// Resumes at the end of the current frame, after rendering.
struct WaitForEndOfFrame {};
// Resumes in the routine stage of the next frame.
struct NextFrame {};
// Resumes once the predicate returns true (at once when it already does).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
// Resumes once the predicate returns false (at once when it already does).
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

// Anything with `bool IsDone() const` can be awaited; it is polled once a frame.
template <class T>
concept Pollable = requires(const std::remove_cvref_t<T>& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

namespace detail {
struct RoutineState;
struct RoutineControl;
class RoutineScheduler;
enum class WaitKind : int32_t { None, GameTime, RealTime, EndOfFrame, NextFrame, Poll };

// Parks the routine on a wait; the scheduler resumes `h` when the wait is over.
void SuspendRoutine(RoutineState* state, coro::coroutine_handle<> h, WaitKind kind, double seconds,
                    std::function<bool()> poll, bool want);
// Called when the outermost coroutine of a routine reaches its end (failed: it threw).
void EndRoutine(RoutineState* state, bool failed);

struct PromiseBase {
    RoutineState* state = nullptr;          // shared by every coroutine of one started routine
    coro::coroutine_handle<> continuation;  // the awaiting parent, for a nested routine
    bool failed = false;
};

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> poll;
    bool want = true;
    bool await_ready() const { return kind == WaitKind::Poll && (!poll || bool(poll()) == want); }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) {
        SuspendRoutine(h.promise().state, h, kind, seconds, std::move(poll), want);
    }
    void await_resume() const noexcept {}
};

template <class P>
struct PollAwaiter {
    P* target;
    bool await_ready() const { return target->IsDone(); }
    template <class Q>
    void await_suspend(coro::coroutine_handle<Q> h) {
        P* t = target;
        SuspendRoutine(
            h.promise().state, h, WaitKind::Poll, 0, [t] { return bool(t->IsDone()); }, true);
    }
    auto await_resume() {
        if constexpr (requires { target->Result(); }) return target->Result();
    }
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<P> h) noexcept {
        PromiseBase& p = h.promise();
        // A nested routine that ended normally hands control straight back to its parent.
        if (p.continuation && !p.failed) return p.continuation;
        EndRoutine(p.state, p.failed);
        return coro::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

struct NestedAwaiter;
}  // namespace detail

// The return type of every routine. Move-only; owns its coroutine frame until it is started.
class [[nodiscard]] Routine {
public:
    struct promise_type : detail::PromiseBase {
        Routine get_return_object() noexcept {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        detail::FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        detail::WaitAwaiter await_transform(WaitForSeconds w) {
            return {detail::WaitKind::GameTime, w.seconds, {}, true};
        }
        detail::WaitAwaiter await_transform(WaitForSecondsRealtime w) {
            return {detail::WaitKind::RealTime, w.seconds, {}, true};
        }
        detail::WaitAwaiter await_transform(WaitForEndOfFrame) {
            return {detail::WaitKind::EndOfFrame, 0, {}, true};
        }
        detail::WaitAwaiter await_transform(NextFrame) { return {detail::WaitKind::NextFrame, 0, {}, true}; }
        detail::WaitAwaiter await_transform(WaitUntil w) {
            return {detail::WaitKind::Poll, 0, std::move(w.predicate), true};
        }
        detail::WaitAwaiter await_transform(WaitWhile w) {
            return {detail::WaitKind::Poll, 0, std::move(w.predicate), false};
        }
        detail::NestedAwaiter await_transform(Routine&& child);
        template <Pollable P>
        detail::PollAwaiter<std::remove_reference_t<P>> await_transform(P&& p) {
            return {&p};
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (m_Handle) m_Handle.destroy();
    }
    // False for a moved-from or default routine.
    bool Valid() const { return bool(m_Handle); }

private:
    friend struct detail::NestedAwaiter;
    friend class detail::RoutineScheduler;
    explicit Routine(coro::coroutine_handle<promise_type> h) : m_Handle(h) {}
    coro::coroutine_handle<promise_type> m_Handle;
};

namespace detail {
struct NestedAwaiter {
    Routine child;  // lives in the parent's frame, so cancelling the parent destroys the child too
    bool await_ready() const noexcept { return !child.m_Handle; }
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<Routine::promise_type> parent) noexcept {
        auto& p = child.m_Handle.promise();
        p.state = parent.promise().state;
        p.continuation = parent;
        return child.m_Handle;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::NestedAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return {std::move(child)};
}

// Weak reference to a started routine: lets StopCoroutine find it and tells whether it ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // True once the routine ended or was stopped (and for an empty handle).
    bool Finished() const;
    // Same as Finished; makes a handle awaitable (a routine can wait for another one).
    bool IsDone() const { return Finished(); }
    // True when the handle refers to a routine (finished or not).
    explicit operator bool() const { return m_Control != nullptr; }
    bool operator==(const RoutineHandle& o) const { return m_Control == o.m_Control; }
    // Forgets the routine (does not stop it).
    void Reset() { m_Control.reset(); }

private:
    friend class detail::RoutineScheduler;
    std::shared_ptr<detail::RoutineControl> m_Control;
};

}  // namespace engine
