// The level screen of a 10-column, 12-row level while a finger drags across it: one frame without
// drawing (input, update, routines, tweens, layout and mesh building) and the headless drawing of
// that frame at 540 x 960.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "driver/AutoPlayer.h"
#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "player/PlayerDataModule.h"
#include "puzzle/GameScene.h"

namespace {

// Boots the game headless on a fresh data folder and opens the first 10 x 12 level of the list.
struct LevelScreen {
    std::filesystem::path dir;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<ws::AutoPlayer> player;
    engine::Vec2 from, near, far;
    bool ok = false;

    LevelScreen() {
        engine::Log::SetQuiet(true);
        engine::Random::Seed(3);
        char tmpl[] = "/tmp/ws-bench-scene-XXXXXX";
        dir = mkdtemp(tmpl);
        engine::RuntimeOptions o;
        o.dataDir = (dir / "data").string();
        o.assetsDir = WS_ASSETS_DIR;
        o.logToFile = false;
        o.display = engine::DisplayMode::Headless;
        o.width = 540;
        o.height = 960;
        runtime = std::make_unique<engine::Runtime>(o);
        if (!runtime->GetBackend() || !ws::AutoPlayer::PrepareLevelScene(runtime->GetEngine())) return;
        player = std::make_unique<ws::AutoPlayer>(runtime->GetEngine(), *runtime->GetBackend());
        if (!player->EnterGame()) return;
        ws::GameScene* scene = ws::GameScene::Instance();
        for (int32_t i = 0; i < 1000; ++i) {
            ws::PlayerDataModule::Instance().SetCurrentLevel(i);
            scene->Load();
            if (scene->Level().Size == engine::Int2(12, 10) || scene->Level().level != i) break;
        }
        if (!player->WaitFor(ws::AutoPlayer::Playable, 3)) return;
        // A finger down on a corner cell, swinging between a short and a long diagonal.
        auto a = ws::AutoPlayer::CellCentre({0, 0}), b = ws::AutoPlayer::CellCentre({3, 3}),
             c = ws::AutoPlayer::CellCentre({8, 8});
        if (!a || !b || !c) return;
        from = *a;
        near = *b;
        far = *c;
        player->PointerDown(from);
        player->StepFrame();
        ok = scene->IsDragging() && scene->Level().Size == engine::Int2(12, 10);
    }
    ~LevelScreen() {
        player.reset();
        runtime.reset();
        std::filesystem::remove_all(dir);
    }
};

LevelScreen& Screen() {
    static LevelScreen screen;
    return screen;
}

void BM_LevelFrameDuringDrag(benchmark::State& state) {
    LevelScreen& s = Screen();
    if (!s.ok) {
        state.SkipWithError("the level screen did not start");
        return;
    }
    engine::Engine& engine = s.runtime->GetEngine();
    auto render = engine.Services().render;
    engine.Services().render = nullptr;  // drawing is measured on its own
    int64_t i = 0;
    for (auto _ : state) {
        // The finger moves every frame; every eighth frame the selection changes length.
        const engine::Vec2 target = (i / 8) % 2 ? s.far : s.near;
        s.player->PointerMove(target + engine::Vec2{float(i % 8), 0});
        engine.Step(ws::AutoPlayer::kFramePeriod);
        ++i;
    }
    engine.Services().render = render;
}
BENCHMARK(BM_LevelFrameDuringDrag)->Unit(benchmark::kMicrosecond);

void BM_LevelDrawing540x960(benchmark::State& state) {
    LevelScreen& s = Screen();
    if (!s.ok) {
        state.SkipWithError("the level screen did not start");
        return;
    }
    s.player->PointerMove(s.far);
    s.player->StepFrame();
    for (auto _ : state) s.runtime->GetBackend()->Render();
}
BENCHMARK(BM_LevelDrawing540x960)->Unit(benchmark::kMicrosecond);

}  // namespace
