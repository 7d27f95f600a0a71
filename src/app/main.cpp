// wordseek: boots the engine and runs the frame loop on the real clock at 60 frames per second.
// A window when a display is there (until it is closed, or Escape on the first screen), else
// headless; `--headless` forces headless, bounded by `--frames N` or `--seconds S`.
// `--screenshot FILE` with `--screenshot-frames N` / `--screenshot-seconds S` writes a PNG and exits.
// `--demo ui` opens the widget gallery instead of the title screen.
// `--autoplay N` (headless, game time stepped a frame at a time) plays N levels through the pointer.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "demo/DemoScenes.h"
#include "driver/AutoPlayer.h"
#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"

namespace {
constexpr int kFrameRate = 60;
constexpr int64_t kHeadlessFrames = 120;               // a headless run with no bound and nothing to wait for
constexpr int64_t kScreenshotFrameCap = 60 * 60 * 10;  // a screenshot run never hangs past this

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

bool ParseSeconds(const char* text, double& out) {
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (!*text || *end || !(v > 0) || v > 1e6) return false;
    out = v;
    return true;
}

const char* const kUsage =
    "usage: wordseek [--headless] [--frames N | --seconds S] [--demo ui] [--screenshot FILE "
    "[--screenshot-frames N | --screenshot-seconds S]] [--data-dir DIR] [--offline] [--assets-dir DIR] "
    "[--autoplay N]";
}  // namespace

int main(int argc, char** argv) {
    int64_t frames = -1;
    double seconds = 0;
    bool headless = false;
    std::string demo;
    int64_t autoplay = 0;
    engine::RuntimeOptions options;
    engine::ScreenshotArgs shot;
    if (!engine::ParseScreenshotArgs(argc, argv, shot)) {
        engine::Log::Error("app", kUsage);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            headless = true;
            continue;
        }
        if (arg == "--screenshot" || arg == "--screenshot-frames" || arg == "--screenshot-seconds") {
            ++i;  // checked by ParseScreenshotArgs
            continue;
        }
        if (int used = engine::DesktopPlatform::ConsumeArgument(argc, argv, i)) {  // --data-dir, --offline
            i += used - 1;
            continue;
        }
        if (arg == "--assets-dir" && i + 1 < argc) {
            options.assetsDir = argv[++i];
            continue;
        }
        if (arg == "--frames" && i + 1 < argc && ParseCount(argv[i + 1], frames) && frames > 0) {
            ++i;
            continue;
        }
        if (arg == "--seconds" && i + 1 < argc && ParseSeconds(argv[i + 1], seconds)) {
            ++i;
            continue;
        }
        if (arg == "--autoplay" && i + 1 < argc && ParseCount(argv[i + 1], autoplay) && autoplay > 0) {
            ++i;
            continue;
        }
        if (arg == "--demo" && i + 1 < argc && std::string_view(argv[i + 1]) == "ui") {
            demo = argv[++i];
            continue;
        }
        engine::Log::Error("app",
                           "unknown or incomplete argument \"" + std::string(arg) + "\" (" + kUsage + ")");
        return 2;
    }

    if (autoplay > 0) headless = true;
    options.display = headless ? engine::DisplayMode::Headless : engine::DisplayMode::Auto;
    options.silentAudio = headless;
    // Autoplay runs on a manual clock: each frame is one frame period later, with no sleeping.
    engine::Runtime runtime(options, autoplay > 0 ? nullptr : std::make_unique<engine::RealClock>());
    engine::Engine& engine = runtime.GetEngine();
    engine::Backend* backend = runtime.GetBackend();
    if (!backend) return 1;
    engine.SetTargetFrameRate(kFrameRate);
    backend->SetClearColor({0.16f, 0.11f, 0.32f, 1});  // the letterbox bars, a deep violet

    bool galleryFirst = demo == "ui";
    ws::demo::RegisterDemoScenes(engine.Scenes(), galleryFirst);
    if (!engine.Scenes().LoadScene(galleryFirst ? ws::demo::kGalleryScene : ws::demo::kTitleScene)) return 1;

    if (autoplay > 0) {
        ws::AutoPlayer player(engine, *backend);
        if (!ws::AutoPlayer::PrepareLevelScene(engine) || !player.EnterGame()) {
            engine::Log::Error("app", "autoplay: no playable level");
            return 1;
        }
        return player.Run(int(autoplay), std::cout) == 0 ? 0 : 1;
    }

    if (!shot.path.empty()) {
        // The backend does not say whether the write worked, so a file left from an earlier run must
        // not pass for this one's.
        std::error_code ec;
        std::filesystem::remove(shot.path, ec);
        backend->ScheduleScreenshot(shot.path, shot.frames, shot.seconds, true);
    }
    if (seconds > 0) frames = int64_t(std::ceil(seconds * kFrameRate));
    if (frames < 0 && !runtime.Windowed()) frames = shot.path.empty() ? kHeadlessFrames : kScreenshotFrameCap;

    engine::Log::Info("app", std::string("Wordseek ") + engine::Platform::Current().AppVersion() +
                                 " starting (" + (runtime.Windowed() ? "window" : "headless") +
                                 (frames > 0 ? ", " + std::to_string(frames) + " frames" : std::string()) +
                                 ")");
    int64_t ran = engine.Run(frames);
    engine::Log::Info("app", "ran " + std::to_string(ran) + " frames, exiting");
    if (!shot.path.empty()) {
        if (backend->ScreenshotPending()) {
            engine::Log::Error("app", "the run ended before the screenshot was due");
            return 1;
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(shot.path, ec)) {
            engine::Log::Error("app", "the screenshot " + shot.path + " was not written");
            return 1;
        }
    }
    return 0;
}
