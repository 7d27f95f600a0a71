#include <emscripten.h>

#include <utility>

#include "engine/runtime/MainLoop.h"

namespace engine {
namespace {
struct PageLoop {
    std::unique_ptr<Runtime> runtime;
    std::function<int(int64_t)> finish;
    int64_t maxFrames = -1;
    int64_t ran = 0;
};

// One animation frame of the page; the browser paces it to the display.
void PageFrame(void* arg) {
    auto* loop = static_cast<PageLoop*>(arg);
    Engine& engine = loop->runtime->GetEngine();
    engine.Frame();
    ++loop->ran;
    if (engine.QuitRequested() || (loop->maxFrames >= 0 && loop->ran >= loop->maxFrames)) {
        emscripten_cancel_main_loop();
        if (loop->finish) loop->finish(loop->ran);
        delete loop;
    }
}
}  // namespace

int RunMainLoop(std::unique_ptr<Runtime> runtime, int64_t maxFrames,
                std::function<int(int64_t framesRun)> finish) {
    auto* loop = new PageLoop{std::move(runtime), std::move(finish), maxFrames, 0};
    // Not an endless loop of its own: main returns and the page keeps the runtime (and this loop).
    emscripten_set_main_loop_arg(PageFrame, loop, 0, false);
    return 0;
}

}  // namespace engine
