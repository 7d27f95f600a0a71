#pragma once
// Runs the frame loop of a started Runtime and ends the run. On the desktop the loop blocks until
// Quit or `maxFrames` frames (negative: no limit), then `finish` reports the run and the Runtime is
// torn down. In the browser the page's animation frames drive Engine::Frame instead: this returns at
// once, the Runtime lives on for the rest of the page, and `finish` runs if the game ever quits.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/runtime/Runtime.h"

namespace engine {

// Returns the process exit code: `finish` given the frames that ran (0 while the page keeps running).
int RunMainLoop(std::unique_ptr<Runtime> runtime, int64_t maxFrames,
                std::function<int(int64_t framesRun)> finish);

}  // namespace engine
