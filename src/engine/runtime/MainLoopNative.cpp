/*
 * Blocks in Run, calls finish while the Runtime still exists, then destroys it before returning
 * the exit code.
 */
#include "engine/runtime/MainLoop.h"

#include <utility>

namespace engine {

int RunMainLoop(std::unique_ptr<Runtime> runtime, int64_t maxFrames,
                std::function<int(int64_t framesRun)> finish) {
    int64_t ran = runtime->GetEngine().Run(maxFrames);
    int code = finish ? finish(ran) : 0;
    runtime.reset();
    return code;
}

}  // namespace engine
