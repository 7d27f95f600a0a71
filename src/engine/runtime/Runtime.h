#pragma once
// Runtime: the process-wide services around one Engine, started and stopped in one place so the app
// and the whole-game tests boot the same way: data folder, log file, preferences, main-thread
// dispatcher, tweens, HTTP and audio wired into the frame loop; with a display, also the backend
// (input and drawing), the UI stages and the pointer and keyboard path from the backend to the UI.
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace engine {

class Backend;

enum class DisplayMode : int32_t {
    None = 0,      // no backend and no UI stages (service tests)
    Headless = 1,  // software surface of width x height
    Window = 2,    // a window; fails over to headless when it cannot be opened
    Auto = 3,      // a window when a display is there, else headless
};

struct RuntimeOptions {
    std::string dataDir;    // empty: the default data folder
    std::string assetsDir;  // empty: the default packaged-assets folder
    bool logToFile = true;  // also write engine.log in the data folder
    bool silentAudio = true;  // no sound device (headless runs and tests)
    DisplayMode display = DisplayMode::None;
    int width = 540, height = 960;  // window size in points, or the headless surface in pixels
        std::string title = "Wordseek";
    bool vsync = true;  // a window presents in step with the display
};

class Runtime {
public:
    // Null clock: a ManualClock (tests step it).
    explicit Runtime(const RuntimeOptions& options, std::unique_ptr<Clock> clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& GetEngine() { return *m_Engine; }
    // False when the preference store could not be opened (the game still runs on defaults).
    bool PrefsOpen() const { return m_PrefsOpen; }
    // The backend drawing the frames, or null with DisplayMode::None (or when none could be made).
    Backend* GetBackend() const { return m_Backend.get(); }
    // Whether the frames go to a window (false: headless or no display).
    bool Windowed() const { return m_Windowed; }

    // Whether a window could be opened here (a display server or an explicit SDL video driver).
    static bool DisplayAvailable();

private:
    void StartDisplay(const RuntimeOptions& options);

    std::unique_ptr<Engine> m_Engine;
    std::unique_ptr<Backend> m_Backend;
    bool m_PrefsOpen = false;
    bool m_Windowed = false;
};

}  // namespace engine
