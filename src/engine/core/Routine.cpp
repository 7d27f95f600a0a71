/*
 * Drives coroutines through their waits. Start takes the frame out of the Routine and runs it to
 * its first wait; Suspend records what the innermost coroutine waits for, and ResumeDue or
 * ResumeEndOfFrame continues it once that is met. Ending, failing and stopping all lead to
 * Release, which destroys the root frame, while the list entry stays until Compact. m_Stamp and
 * m_Depth let routines start, stop and wait again while a pass walks the list.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/internal/RoutineScheduler.h"

namespace engine {

// The rethrow recovers the exception's type for the log. FinalAwaiter later reads failed and ends
// the whole routine instead of resuming a parent.
void Routine::promise_type::unhandled_exception() noexcept {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine", std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine", "routine stopped by an unknown exception");
    }
}

bool RoutineHandle::Finished() const {
    return !m_Control || m_Control->finished;
}

namespace detail {

void SuspendRoutine(RoutineState* state, coro::coroutine_handle<> h, WaitKind kind, double seconds,
                    std::function<bool()> poll, bool want) {
    if (!state) {
        Log::Error("routine", "a routine awaited before it was started; it will never resume");
        return;
    }
    state->scheduler->Suspend(state, h, kind, seconds, std::move(poll), want);
}

// Only flags are set because the frame is still on its way out; Resume sees them once control
// returns and releases the routine.
void EndRoutine(RoutineState* state, bool failed) {
    if (!state) return;
    // A failure anywhere in the chain ends the whole routine (the parent is not resumed).
    if (failed)
        state->cancel = true;
    else
        state->done = true;
}

RoutineScheduler::~RoutineScheduler() {
    // Not lowered again, so a StopAll called from a frame's destructor cannot compact the list
    // under this loop.
    ++m_Depth;
    for (size_t i = 0; i < m_Routines.size(); ++i) Release(m_Routines[i].get());
    m_Routines.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    RoutineHandle handle;
    if (!routine.m_Handle) return handle;
    auto state = std::make_unique<RoutineState>();
    RoutineState* s = state.get();
    s->scheduler = this;
    s->root = std::exchange(routine.m_Handle, {});
    s->leaf = s->root;
    s->owner = owner;
    s->control = std::make_shared<RoutineControl>();
    s->control->state = s;
    coro::coroutine_handle<Routine::promise_type>::from_address(s->root.address()).promise().state = s;
    handle.m_Control = s->control;
    if (owner) ++owner->m_RoutineCount;
    // Listed before it runs, so that code in the first stretch can already stop it. The vector
    // holds pointers, so s stays valid when the list grows.
    m_Routines.push_back(std::move(state));
    Resume(s);  // runs at once up to its first wait
    return handle;
}

void RoutineScheduler::Suspend(RoutineState* s, coro::coroutine_handle<> h, WaitKind kind, double seconds,
                               std::function<bool()> poll, bool want) {
    s->leaf = h;
    s->kind = kind;
    s->frame = Time::FrameCount();
    // The new stamp exceeds the limit a running pass took at its start, so a routine that waits
    // again is left for the next pass.
    s->stamp = ++m_Stamp;
    s->poll = std::move(poll);
    s->want = want;
    if (kind == WaitKind::GameTime)
        s->until = Time::GameTimeExact() + seconds;
    else if (kind == WaitKind::RealTime)
        s->until = Time::RealtimeExact() + seconds;
}

void RoutineScheduler::Resume(RoutineState* s) {
    s->kind = WaitKind::None;
    s->poll = nullptr;
    s->running = true;
    s->leaf.resume();
    s->running = false;
    if (s->done || s->cancel) Release(s);
}

void RoutineScheduler::Release(RoutineState* s) {
    if (s->owner) {
        --s->owner->m_RoutineCount;
        s->owner = nullptr;
    }
    if (s->control) {
        s->control->finished = true;
        s->control->state = nullptr;
    }
    // For a running routine this is only a mark: Resume calls Release again after the frame
    // suspends, and the cleared owner keeps m_RoutineCount from dropping twice.
    s->cancel = true;
    if (s->running || !s->root) return;  // a running frame is destroyed once it suspends
    // Emptied first so that a destructor calling back in finds no root to destroy twice. Nothing
    // may touch s after destroy(), since such a call can compact the list and free it.
    auto root = std::exchange(s->root, {});
    root.destroy();  // destructors may stop or start other routines; the list tolerates it
}

void RoutineScheduler::Cancel(RoutineState* s) {
    if (!s->root) return;
    Release(s);
}

void RoutineScheduler::Stop(const RoutineHandle& handle, Component* owner) {
    if (!handle.m_Control || handle.m_Control->finished) return;
    RoutineState* s = handle.m_Control->state;
    if (!s) return;
    if (owner && s->owner != owner) {
        Log::Warning("routine", "StopCoroutine with a routine of another component was ignored");
        return;
    }
    Cancel(s);
}

void RoutineScheduler::StopAll(Component* owner) {
    ++m_Depth;
    // The size is reread each turn, so routines that a destructor starts for this owner are
    // cancelled too.
    for (size_t i = 0; i < m_Routines.size(); ++i) {
        RoutineState* s = m_Routines[i].get();
        if (s->owner == owner) Cancel(s);
    }
    --m_Depth;
    Compact();
}

void RoutineScheduler::ResumeDue() {
    ++m_Depth;
    const uint64_t limit = m_Stamp;
    const int64_t frame = Time::FrameCount();
    const double game = Time::GameTimeExact();
    // A wait counts as over a hair early so that sixty 1/60 s frames make one second.
    constexpr double kSlack = 1e-6;
    for (size_t i = 0; i < m_Routines.size(); ++i) {
        RoutineState* s = m_Routines[i].get();
        if (!s->root || s->running || s->cancel || s->stamp > limit) continue;
        if (s->owner && s->owner->IsMarkedForDestroy()) continue;
        bool due = false;
        switch (s->kind) {
            case WaitKind::GameTime:
                // The frame test holds even a zero-second wait begun in frame 12 until frame 13.
                due = frame > s->frame && game + kSlack >= s->until;
                break;
            case WaitKind::RealTime:
                due = frame > s->frame && Time::RealtimeExact() + kSlack >= s->until;
                break;
            case WaitKind::NextFrame:
                due = frame > s->frame;
                break;
            case WaitKind::Poll:
                due = !s->poll || bool(s->poll()) == s->want;
                break;
            default:
                break;
        }
        // Checked again because the predicate may have stopped this very routine.
        if (due && s->root && !s->cancel) Resume(s);
    }
    --m_Depth;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++m_Depth;
    const uint64_t limit = m_Stamp;
    for (size_t i = 0; i < m_Routines.size(); ++i) {
        RoutineState* s = m_Routines[i].get();
        if (!s->root || s->running || s->cancel || s->stamp > limit) continue;
        if (s->kind != WaitKind::EndOfFrame) continue;
        if (s->owner && s->owner->IsMarkedForDestroy()) continue;
        Resume(s);
    }
    --m_Depth;
    Compact();
}

// Passes index into the list and hold raw pointers, so entries are erased only when the outermost
// pass has finished.
void RoutineScheduler::Compact() {
    if (m_Depth > 0) return;
    std::erase_if(m_Routines, [](const std::unique_ptr<RoutineState>& s) { return !s->root; });
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const auto& s : m_Routines)
        if (s->root && !s->cancel) ++n;
    return n;
}

}  // namespace detail
}  // namespace engine
