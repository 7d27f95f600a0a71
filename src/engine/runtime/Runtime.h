#pragma once
// Runtime: the process-wide services around one Engine, started and stopped in one place so the app
// and the whole-game tests boot the same way: data folder, log file, preferences, main-thread
// dispatcher, tweens, HTTP and audio wired into the frame loop.
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace engine {

struct RuntimeOptions {
    std::string dataDir;    // empty: the default data folder
    std::string assetsDir;  // empty: the default packaged-assets folder
    bool logToFile = true;  // also write engine.log in the data folder
    bool silentAudio = true;  // no sound device (headless runs and tests)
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

private:
    std::unique_ptr<Engine> m_Engine;
    bool m_PrefsOpen = false;
};

}  // namespace engine
