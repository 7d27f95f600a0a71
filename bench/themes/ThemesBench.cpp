// Two costs of this area: the range check and recycling of a 10 000-cell recycling list scrolled by
// one screen per frame, and a whole headless frame (1080 x 1920) while a scenery change's particles
// dissolve the old background.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "themes/EffectLayerManager.h"
#include "themes/ThemeSwapController.h"
#include "widgets/CircularScrollRect.h"
#include "widgets/UiKit.h"

namespace {
using namespace engine;

// Times two pieces of UI work on a headless Runtime with an empty "Main" scene. Each benchmark
// builds its own Game, so no objects or scroll positions carry over from one to the other. The
// list benchmark uses the Game only as surroundings and calls the list's listener directly, while
// the dissolve benchmark times Frame(), one engine step of 1/60 s. The runtime must be gone before
// the temporary folder is deleted, as its data folder lies inside.
struct Game {
    std::filesystem::path dir;
    std::unique_ptr<Runtime> runtime;

    Game() {
        Log::SetQuiet(true);
        char tmpl[] = "/tmp/ws-bench-themes-XXXXXX";
        dir = mkdtemp(tmpl);
        RuntimeOptions o;
        o.dataDir = (dir / "data").string();
        o.assetsDir = WS_ASSETS_DIR;
        o.logToFile = false;
        o.display = DisplayMode::Headless;
        o.width = 1080;
        o.height = 1920;
        runtime = std::make_unique<Runtime>(o);
        runtime->GetEngine().Scenes().RegisterScene("Main", [](Scene&) {});
        runtime->GetEngine().Scenes().LoadScene("Main");
        Frame();
    }
    ~Game() {
        runtime.reset();
        std::filesystem::remove_all(dir);
    }
    void Frame() { runtime->GetEngine().Step(1.0 / 60); }
};

void BM_CircularListScrollOneScreenPerFrame(benchmark::State& state) {
    Game game;
    GameObject* canvas = ws::MakeCanvas("Canvas");
    GameObject* view = ws::MakeRect("View", canvas, {0.5f, 0.5f}, {0, 0}, {1000, 1600});
    GameObject* content = GameObject::Create<RectTransform>("Content", view);
    content->TransformAs<RectTransform>()->SetSizeDelta({1000, 1600});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(content->TransformAs<RectTransform>());
    auto* list = view->AddComponent<ws::CircularScrollRect>();
    list->m_Spacing = 10;
    list->m_Row = 2;
    list->m_CellGameObject = [](GameObject& cell) {
        cell.TransformAs<RectTransform>()->SetSizeDelta({480, 150});
    };
    int filled = 0;
    list->Init([&filled](GameObject*, int) { ++filled; });
    list->ShowList(10000, 0);
    // The last offset that still fills the 1600-high view. For a content height of 4000 it is
    // 2400: y goes to 1600, then 3200 is past the end and becomes 0.
    const float end = list->ContentRect()->SizeDelta().y - 1600;
    float y = 0;
    for (auto _ : state) {
        // A jump of the full view height leaves nothing of the previous screen in sight, so no
        // visible cell can simply stay where it is.
        y += 1600;
        if (y > end) y = 0;
        list->ContentRect()->SetAnchoredPosition({0, y});
        // No frame is stepped in this loop, so the listener is called by hand and the rest of the
        // engine stays out of the measurement.
        list->ScrollRectListener({});
    }
    benchmark::DoNotOptimize(filled);
    state.counters["live"] = list->LiveCount();
}
BENCHMARK(BM_CircularListScrollOneScreenPerFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameDuringSceneryDissolve(benchmark::State& state) {
    Game game;
    auto* layers = GameObject::Create("App")->AddComponent<ws::EffectLayerManager>();
    ws::ThemeSwapController::Instance();
    const char* paths[] = {"bg/meadow", "bg/lagoon"};
    int which = 0;
    layers->LoadEffectLayer(paths[which], false, ws::SortLayer::Default);
    // Zero makes the first iteration start a scenery change; after that one is started every 100
    // timed frames.
    int framesLeft = 0;
    int peak = 0;
    for (auto _ : state) {
        // Starting the change and the 66 lead-in frames (1.1 s) run with the timer paused. The 100
        // timed frames that follow cover about 1.67 s. Flipping `which` between 0 and 1 means each
        // load asks for a different background from the one showing.
        if (framesLeft == 0) {
            state.PauseTiming();
            which ^= 1;
            layers->LoadEffectLayer(paths[which], true, ws::SortLayer::Default);
            for (int i = 0; i < 66; ++i) game.Frame();  // the pause, and the particles under way
            framesLeft = 100;                           // inside the 2 s dissolve
            state.ResumeTiming();
        }
        game.Frame();
        --framesLeft;
        // Sampled on timed frames only, so the counter shows how many particles the measured
        // frames had to carry.
        peak = std::max(peak, layers->SceneryParticle()->ParticleCount());
    }
    state.counters["peak_particles"] = peak;
}
BENCHMARK(BM_FrameDuringSceneryDissolve)->Unit(benchmark::kMillisecond);

}  // namespace
