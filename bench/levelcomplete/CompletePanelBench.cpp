// One frame of the level-complete panel while the chapter gift opens and its coins burst into the
// counter (update, tweens, layout), for the tenth level of a chapter on a 1080 x 1920 screen.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "cash/MoneyButton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "player/PlayerDataModule.h"
#include "puzzle/GameCompletePanel.h"
#include "puzzle/LevelHistory.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;
// The frames measured: from the gift's landing (2 s after the gift opens, 3 s after the panel
// shows) to the end of the coins' flight into the counter.
constexpr int kLeadInFrames = 180, kMeasuredFrames = 120;

struct Screen {
    Engine engine;
    GameObject* canvas = nullptr;
    ws::GameCompletePanel* panel = nullptr;
    ws::MoneyButton* money = nullptr;
    ws::LevelHistory record;
    std::filesystem::path dir;

    Screen() {
        Log::SetQuiet(true);
        Paths::SetAssetsDir(WS_ASSETS_DIR);
        Random::Seed(1);
        TweenManager::Install(engine.Services());
        UISystem::Install(engine.Services());
        // A store of its own, so the gift's coins are really credited.
        char tmpl[] = "/tmp/ws-bench-complete-XXXXXX";
        dir = mkdtemp(tmpl);
        PlayerPrefs::Open((dir / "prefs.db").string());
        UISystem::Instance().SetScreenSize(1080, 1920);
        canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        money = ws::MoneyButton::Build(canvas, {1, 1}, {-190, -96});
        panel = ws::GameCompletePanel::Create(canvas);
        record.m_Level = 9;  // the tenth level: the chapter fills and the gift opens
        engine.Step(kFrame);
    }
    ~Screen() {
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
    void Restart() {
        panel->Show(&record);
        for (int i = 0; i < kLeadInFrames; ++i) engine.Step(kFrame);
    }
};

void BM_CompletePanelGiftFrame(benchmark::State& state) {
    Screen s;
    s.Restart();
    int frame = 0;
    for (auto _ : state) {
        s.engine.Step(kFrame);
        if (++frame == kMeasuredFrames) {
            state.PauseTiming();
            s.Restart();
            frame = 0;
            state.ResumeTiming();
        }
    }
    state.counters["gift"] = s.panel->LastGift();
    state.counters["coins"] = ws::PlayerDataModule::Instance().Coin();
}
BENCHMARK(BM_CompletePanelGiftFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
