/*
 * Keeps the pause flag, the frame of the last back key press and the listeners in one shared
 * state, and passes pause and quit events on. Pausing reaches the engine first and the listeners
 * after it. Listeners run over a copy of the list, each guarded so that one that throws does not
 * stop the rest.
 */
#include "engine/platform/AppLifecycle.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// One of the two functions is left empty, depending on which Add call made the entry; the
// notifying loops skip empty ones.
struct Listener {
    int id;
    std::function<void(bool)> pause;
    std::function<void()> quit;
};

struct State {
    bool paused = false;
    // -1 stands for no key press so far.
    int64_t backKeyFrame = -1;
    int nextId = 1;
    std::vector<Listener> listeners;
};

State& S() {
    static State s;
    return s;
}

template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("lifecycle", std::string(what) + " listener threw: " + e.what());
    } catch (...) {
        Log::Error("lifecycle", std::string(what) + " listener threw");
    }
}
}  // namespace

void AppLifecycle::ReportPause(bool paused) {
    if (S().paused == paused) return;
    S().paused = paused;
    Log::Info("lifecycle", paused ? "application paused" : "application resumed");
    if (Engine* e = Engine::Instance()) e->SetApplicationPaused(paused);
    // A copy: a listener may add or remove listeners.
    auto listeners = S().listeners;
    for (auto& l : listeners)
        if (l.pause) Guarded("pause", [&] { l.pause(paused); });
}

bool AppLifecycle::IsPaused() {
    return S().paused;
}

void AppLifecycle::ReportBackKey() {
    Engine* e = Engine::Instance();
    // Between frames the key belongs to the frame about to run.
    S().backKeyFrame = Time::FrameCount() + ((e && e->InFrame()) ? 0 : 1);
}

bool AppLifecycle::BackKeyDown() {
    return S().backKeyFrame == Time::FrameCount();
}

int AppLifecycle::AddPauseListener(std::function<void(bool paused)> listener) {
    int id = S().nextId++;
    S().listeners.push_back({id, std::move(listener), {}});
    return id;
}

int AppLifecycle::AddQuitListener(std::function<void()> listener) {
    int id = S().nextId++;
    S().listeners.push_back({id, {}, std::move(listener)});
    return id;
}

void AppLifecycle::RemoveListener(int id) {
    auto& v = S().listeners;
    std::erase_if(v, [id](const Listener& l) { return l.id == id; });
}

void AppLifecycle::NotifyQuit() {
    // As with pausing, a listener removed during this round is still called, because the loop
    // walks the copy.
    auto listeners = S().listeners;
    for (auto& l : listeners)
        if (l.quit) Guarded("quit", [&] { l.quit(); });
}

void AppLifecycle::Reset() {
    S() = State{};
}

}  // namespace engine
