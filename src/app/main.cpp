// wordseek: boots the engine and the game. The game opens on the loading screen, which leads home.
// A window when a display is there (until it is closed, or Escape on the home screen), else headless;
// `--headless` forces headless, bounded by `--frames N` or `--seconds S`. Headless frames run on a
// manual clock: each advances game time by one 60 Hz frame and none waits for the wall clock.
// `--screenshot FILE` with `--screenshot-frames N` / `--screenshot-seconds S` writes a PNG and exits.
// `--open NAME` opens one screen (or a dialog over its screen) directly; with --screenshot and no
// timing of its own, the PNG is taken once its opening animation has settled.
// `--demo ui` opens the widget gallery, `--demo lists` its page of recycling lists.
// `--theme N` (or a theme's name) makes that theme current first, so `--open level` shows it.
// `--autoplay N` (headless) plays N levels through the pointer, from the loading screen on; with
// `--taps` it selects by two taps, with `--keys` by the keyboard alone, shown in a window at real pace
// when there is a display; with `--use-props` it also spends a prop a level and takes the rewards
// around the puzzle (bonus words, the lucky wheel, the daily reward, the piggy bank, the videos and
// interstitials on the way). `--cash-out EMAIL` then cashes the balance out through the make-money and
// cash-out dialogs.
// `--colorblind`, `--large-letters` and `--reduced-motion` switch that setting on (and store it, as
// the settings dialog would) before the first screen opens.
//
// To add an option, add one line to kOptions.
#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>

#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "OpenTargets.h"
#include "demo/DemoScenes.h"
#include "demo/ListsGallery.h"
#include "dialogs/UIManager.h"
#include "driver/AutoPlayer.h"
#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/Runtime.h"
#include "framework/GameSceneManager.h"
#include "framework/SceneName.h"
#include "game/GameManager.h"
#include "game/GameScenes.h"
#include "game/LoadingController.h"
#include "player/AccessibilitySettings.h"

namespace {
constexpr int kFrameRate = 60;
constexpr int64_t kHeadlessFrames = 180;  // a headless run with no bound: 3 s of game time, loading then home
constexpr int64_t kScreenshotFrameCap = 60 * 60 * 10;  // a screenshot run never hangs past this
constexpr int64_t kOpenLoadFrames = 3;                 // the scene change itself, before its animation

struct AppOptions {
    bool headless = false;
    int64_t frames = -1;
    double seconds = 0;
    std::string demo;
    const app::OpenTarget* open = nullptr;
    std::string theme;       // --theme: the current theme for this run on
    bool shotTimed = false;  // --screenshot-frames or --screenshot-seconds given
    int64_t autoplay = 0;    // levels to play, 0: none
    std::string cashOut;     // --cash-out: after the levels, cash out to this address
    bool useProps = false;   // the auto-player spends props and takes the rewards on the way
    ws::AutoPlayer::Input input = ws::AutoPlayer::Input::Drag;  // --taps, --keys
    bool reportFirstFrame = false;  // print the monotonic clock once the first frame is drawn
    bool colorSafe = false, largeLetters = false, reducedMotion = false;  // settings to switch on
    engine::RuntimeOptions runtime;
    engine::ScreenshotArgs shot;
};

bool ParseCount(std::string_view text, int64_t& out) {
    if (text.empty() || text.size() > 12) return false;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return v > 0;
}

bool ParseSeconds(const char* text, double& out) {
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (!*text || *end || !(v > 0) || v > 1e6) return false;
    out = v;
    return true;
}

struct Option {
    const char* name;
    bool takesValue;
    bool (*apply)(AppOptions& o, const char* value);  // false: a bad value
};

const Option kOptions[] = {
    {"--headless", false, [](AppOptions& o, const char*) { return o.headless = true; }},
    {"--frames", true, [](AppOptions& o, const char* v) { return ParseCount(v, o.frames); }},
    {"--seconds", true, [](AppOptions& o, const char* v) { return ParseSeconds(v, o.seconds); }},
    {"--assets-dir", true,
     [](AppOptions& o, const char* v) {
         o.runtime.assetsDir = v;
         return true;
     }},
    {"--demo", true,
     [](AppOptions& o, const char* v) {
         o.demo = v;
         return o.demo == "ui" || o.demo == "lists";
     }},
    {"--autoplay", true, [](AppOptions& o, const char* v) { return ParseCount(v, o.autoplay); }},
    {"--use-props", false, [](AppOptions& o, const char*) { return o.useProps = true; }},
    {"--cash-out", true,
     [](AppOptions& o, const char* v) {
         o.cashOut = v;
         return !o.cashOut.empty();
     }},
    {"--taps", false,
     [](AppOptions& o, const char*) {
         o.input = ws::AutoPlayer::Input::Taps;
         return true;
     }},
    {"--keys", false,
     [](AppOptions& o, const char*) {
         o.input = ws::AutoPlayer::Input::Keys;
         return true;
     }},
    {"--open", true,
     [](AppOptions& o, const char* v) { return (o.open = app::FindOpenTarget(v)) != nullptr; }},
    {"--theme", true,
     [](AppOptions& o, const char* v) {
         o.theme = v;
         return !o.theme.empty();
     }},
    // For the start-up benchmark, which compares the clock with the moment it started the process.
    {"--colorblind", false, [](AppOptions& o, const char*) { return o.colorSafe = true; }},
    {"--large-letters", false, [](AppOptions& o, const char*) { return o.largeLetters = true; }},
    {"--reduced-motion", false, [](AppOptions& o, const char*) { return o.reducedMotion = true; }},
    {"--report-first-frame", false, [](AppOptions& o, const char*) { return o.reportFirstFrame = true; }},
    // Read by engine::ParseScreenshotArgs; only noted here.
    {"--screenshot", true, [](AppOptions&, const char*) { return true; }},
    {"--screenshot-frames", true, [](AppOptions& o, const char*) { return o.shotTimed = true; }},
    {"--screenshot-seconds", true, [](AppOptions& o, const char*) { return o.shotTimed = true; }},
};

std::string Usage() {
    return std::string("usage: wordseek [--headless] [--frames N | --seconds S] [--open ") +
           app::OpenTargetNames() +
           "] [--theme N|NAME] [--demo ui|lists] [--autoplay N [--use-props] [--taps | --keys] "
           "[--cash-out EMAIL]] "
           "[--colorblind] [--large-letters] [--reduced-motion] [--report-first-frame] "
           "[--screenshot FILE "
           "[--screenshot-frames N | "
           "--screenshot-seconds S]]"
           " [--data-dir DIR] [--offline] [--assets-dir DIR]";
}

bool ParseArguments(int argc, char** argv, AppOptions& o) {
    if (!engine::ParseScreenshotArgs(argc, argv, o.shot)) return false;
    for (int i = 1; i < argc; ++i) {
        if (int used = engine::DesktopPlatform::ConsumeArgument(argc, argv, i)) {  // --data-dir, --offline
            i += used - 1;
            continue;
        }
        std::string_view arg = argv[i];
        const Option* option = nullptr;
        for (const Option& candidate : kOptions)
            if (arg == candidate.name) option = &candidate;
        const char* value = option && option->takesValue && i + 1 < argc ? argv[i + 1] : nullptr;
        if (!option || (option->takesValue && !value) || !option->apply(o, value)) {
            engine::Log::Error(
                "app", "unknown or incomplete argument \"" + std::string(arg) + "\" (" + Usage() + ")");
            return false;
        }
        if (option->takesValue) ++i;
    }
    return true;
}

// Every asset would fail one by one later; say it once, now.
bool CheckAssetsDir(const AppOptions& o) {
    std::error_code ec;
    const std::string& dir = o.runtime.assetsDir;
    if (dir.empty() || std::filesystem::is_directory(dir, ec)) return true;
    engine::Log::Error("app", "--assets-dir \"" + dir + "\" is not a folder");
    return false;
}

engine::RuntimeOptions RuntimeOptionsFor(const AppOptions& o, bool headless) {
    engine::RuntimeOptions r = o.runtime;
    r.display = headless ? engine::DisplayMode::Headless : engine::DisplayMode::Auto;
    r.silentAudio = headless;
    r.vsync = false;  // the game holds its own 60 frames per second
    return r;
}

// The first scene: the gallery, the screen of --open, or the loading screen.
bool OpenFirstScreen(engine::Engine& engine, const AppOptions& o) {
    engine::SceneManager& scenes = engine.Scenes();
    if (o.demo == "ui" || o.demo == "lists") {
        ws::demo::RegisterDemoScenes(scenes, true);
        return scenes.LoadScene(o.demo == "ui" ? ws::demo::kGalleryScene : ws::demo::kListsScene);
    }
    ws::RegisterGameScenes(scenes);
    ws::EnsureAppObjects();
    if (!o.theme.empty() && !app::ChooseTheme(o.theme)) return false;
    if (!o.open) return scenes.LoadScene(ws::SceneName::Loading);
    ws::LoadingController::LoadLevelListNow();
    // Through the scene change, so the screen comes up exactly as it does in play.
    const app::OpenTarget* target = o.open;
    if (target->before) target->before();
    ws::GameSceneManager::Instance().LoadScene(o.open->scene, [target] {
        if (target->dialog)
            ws::UIManager::Instance().ShowUI(target->dialog,
                                             target->sample ? target->sample() : std::vector<std::any>{});
        if (target->after) target->after();
    });
    return ws::GameSceneManager::Instance().IsLoadScene();
}

void ScheduleScreenshot(engine::Backend& backend, const AppOptions& o) {
    if (o.shot.path.empty()) return;
    // The backend does not say whether the write worked, so a file left from an earlier run must not
    // pass for this one's.
    std::error_code ec;
    std::filesystem::remove(o.shot.path, ec);
    int64_t frames = o.shot.frames;
    if (o.open && !o.shotTimed)
        frames = kOpenLoadFrames + int64_t(std::ceil(o.open->settleSeconds * kFrameRate));
    backend.ScheduleScreenshot(o.shot.path, frames, o.shot.seconds, true);
}

// Tapping or keyboard play is shown in a window at its real pace when there is a display and no
// --headless; every other auto-play runs headless as fast as it goes.
bool Watched(const AppOptions& o) {
    return o.autoplay > 0 && o.input != ws::AutoPlayer::Input::Drag && !o.headless &&
           engine::Runtime::DisplayAvailable();
}

// Plays the levels from the loading screen on; 0 when every level was completed.
int Autoplay(engine::Engine& engine, engine::Backend& backend, const AppOptions& o) {
    ws::AutoPlayer player(engine, backend);
    player.SetUseProps(o.useProps);
    player.SetUseRewards(o.useProps);
    player.SetInput(o.input);
    player.SetPaced(Watched(o));
    player.SetEnterGame([] {
        if (ws::GameManager* game = ws::GameManager::Instance()) game->DirectToGame();
    });
    if (!player.EnterGame()) {
        engine::Log::Error("app", "autoplay: no playable level");
        return 1;
    }
    if (player.Run(int(o.autoplay), std::cout) != 0) return 1;
    return o.cashOut.empty() || player.CashOut(o.cashOut, std::cout) ? 0 : 1;
}

int64_t FrameBudget(const AppOptions& o, bool windowed) {
    if (o.seconds > 0) return int64_t(std::ceil(o.seconds * kFrameRate));
    if (o.frames > 0 || windowed) return o.frames;
    return o.shot.path.empty() ? kHeadlessFrames : kScreenshotFrameCap;
}

// Prints "first-frame-ns N" (CLOCK_MONOTONIC) right after the first frame has been drawn.
void ReportFirstFrame(engine::Engine& engine) {
    std::function<void()>& render = engine.Services().render;
    render = [inner = render, reported = false]() mutable {
        if (inner) inner();
        if (reported) return;
        reported = true;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::cout << "first-frame-ns " << int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec << std::endl;
    };
}

bool CheckScreenshot(engine::Backend& backend, const AppOptions& o) {
    if (o.shot.path.empty()) return true;
    if (backend.ScreenshotPending()) {
        engine::Log::Error("app", "the run ended before the screenshot was due");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(o.shot.path, ec)) {
        engine::Log::Error("app", "the screenshot " + o.shot.path + " was not written");
        return false;
    }
    return true;
}
// Pictures, glyph pages and the frame are large blocks that come and go with the screens. glibc
// otherwise raises its mmap threshold after the first such block is freed, and later ones then land
// in the heap, where the holes they leave keep the process several megabytes larger for good; a
// fixed threshold gives each one its own mapping, returned to the system when it is freed.
void KeepLargeBlocksOutOfTheHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
}  // namespace

int main(int argc, char** argv) {
    KeepLargeBlocksOutOfTheHeap();
    AppOptions options;
    if (!ParseArguments(argc, argv, options)) return 2;
    if (!CheckAssetsDir(options)) return 2;
    const bool watched = Watched(options);
    bool headless =
        options.headless || (options.autoplay > 0 && !watched) || !engine::Runtime::DisplayAvailable();
    std::unique_ptr<engine::Clock> clock;
    // Null: a manual clock (a watched auto-play keeps it and waits out each frame itself).
    if (!headless && !watched) clock = std::make_unique<engine::RealClock>();
    auto runtime = std::make_unique<engine::Runtime>(RuntimeOptionsFor(options, headless), std::move(clock));
    engine::Engine& engine = runtime->GetEngine();
    engine::Backend* backend = runtime->GetBackend();
    if (!backend) return 1;
    engine.SetTargetFrameRate(kFrameRate);
    backend->SetClearColor({0.16f, 0.11f, 0.32f, 1});  // the letterbox bars, a deep violet

    if (options.reportFirstFrame) ReportFirstFrame(engine);
    if (options.colorSafe) ws::AccessibilitySettings::SetColorSafe(true);
    if (options.largeLetters) ws::AccessibilitySettings::SetLargeLetters(true);
    if (options.reducedMotion) ws::AccessibilitySettings::SetReducedMotion(true);
    if (!OpenFirstScreen(engine, options)) return 1;
    if (options.autoplay > 0) return Autoplay(engine, *backend, options);
    ScheduleScreenshot(*backend, options);
    int64_t frames = FrameBudget(options, runtime->Windowed());
    engine::Log::Info("app", std::string("Wordseek ") + engine::Platform::Current().AppVersion() +
                                 " starting (" + (runtime->Windowed() ? "window" : "headless") +
                                 (frames > 0 ? ", " + std::to_string(frames) + " frames" : std::string()) +
                                 ")");
    return engine::RunMainLoop(std::move(runtime), frames, [backend, options](int64_t ran) {
        engine::Log::Info("app", "ran " + std::to_string(ran) + " frames, exiting");
        return CheckScreenshot(*backend, options) ? 0 : 1;
    });
}
