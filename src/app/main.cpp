// wordseek: boots the engine and runs the frame loop on the real clock at 60 frames per second.
// Until the window backend exists the game runs headless: `--frames N` runs N frames and exits.
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"

namespace {
constexpr int64_t kHeadlessFrames = 120;

bool ParseCount(std::string_view text, int64_t& out) {
    if (text.empty() || text.size() > 12) return false;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    int64_t frames = -1;
    engine::RuntimeOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") continue;  // the only mode for now
        if (int used = engine::DesktopPlatform::ConsumeArgument(argc, argv, i)) {  // --data-dir, --offline
            i += used - 1;
            continue;
        }
        if (arg == "--assets-dir" && i + 1 < argc) {
            options.assetsDir = argv[++i];
            continue;
        }
        if (arg == "--frames" && i + 1 < argc && ParseCount(argv[i + 1], frames)) {
            ++i;
            continue;
        }
        engine::Log::Error("app", "unknown or incomplete argument \"" + std::string(arg) +
                                      "\" (usage: wordseek [--headless] [--frames N] [--data-dir DIR] [--offline] [--assets-dir DIR])");
        return 2;
    }
    if (frames < 0) frames = kHeadlessFrames;  // no window yet, so a bounded headless run

    engine::Log::Info("app", "Wordseek starting (headless, " + std::to_string(frames) + " frames)");
    engine::Runtime runtime(options, std::make_unique<engine::RealClock>());
    engine::Engine& engine = runtime.GetEngine();
    engine.SetTargetFrameRate(60);
    engine.Scenes().RegisterScene("Loading",
                                  [](engine::Scene&) { engine::GameObject::Create("LoadingController"); });
    if (!engine.Scenes().LoadScene("Loading")) return 1;
    int64_t ran = engine.Run(frames);
    engine::Log::Info("app", "ran " + std::to_string(ran) + " frames, exiting");
    return 0;
}
