#pragma once
// What the backend tells the app about its life: going to the background and back, the back key
// (Escape on the desktop) and quitting. The backend calls the Report functions from its event
// polling (the engine's pollEvents stage); game code reads the flags or listens.
//
// Thread safety: main thread only.
#include <functional>

namespace engine {

class AppLifecycle {
public:
    // The app went to the background (true) or came back (false). Repeats of the current state are
    // ignored. Sends OnApplicationPause to every active component, then calls the pause listeners.
    static void ReportPause(bool paused);
    static bool IsPaused();

    // The back key was pressed. BackKeyDown() is true for the whole of that frame (or of the next
    // frame when reported between frames).
    static void ReportBackKey();
    static bool BackKeyDown();

    // Listeners for services that are not components (audio, HTTP). Returns an id for Remove.
    static int AddPauseListener(std::function<void(bool paused)> listener);
    static int AddQuitListener(std::function<void()> listener);
    static void RemoveListener(int id);
    // Platform::Quit calls this once the quit is asked for.
    static void NotifyQuit();

    // Forgets state and listeners (tests).
    static void Reset();
};

}  // namespace engine
