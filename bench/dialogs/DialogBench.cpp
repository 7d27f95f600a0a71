// What opening a dialog in the shared frame costs: building it from its template under the dialog
// canvas, its first layout and drawing (headless, 1080 x 1920), and closing it again; and one frame
// of an open dialog over nothing else.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "dialogs/DialogFrame.h"
#include "dialogs/UIBase.h"
#include "dialogs/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Text.h"
#include "widgets/UiKit.h"

namespace {
using namespace engine;

constexpr const char* kPath = "Bench/Dialog";

struct BenchDialog : ws::UIBase {};

struct Game {
    std::filesystem::path dir;
    std::unique_ptr<Runtime> runtime;

    Game() {
        Log::SetQuiet(true);
        char tmpl[] = "/tmp/ws-bench-dialog-XXXXXX";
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
        // A settings-sized dialog: the frame, two rows of text and two buttons.
        ws::UIManager::RegisterUI(kPath, [](GameObject& root) {
            auto* dialog = root.AddComponent<BenchDialog>();
            dialog->ShowType = ws::PanelShowType::None;
            ws::DialogFrame frame = ws::MakeDialogFrame(root, "Settings", {835, 1040});
            for (int i = 0; i < 2; ++i) {
                GameObject* row = ws::MakeRow("Row", frame.body, 40 + 200 * float(i), 120);
                ws::AddText(row, "Music and sound", 48, ws::DialogInk::Text);
                ws::MakeButton("Toggle", row, "Textures/ui/button.png", "On", 40, {1, 0.5f}, {-120, 0},
                               {200, 100});
            }
        });
        runtime->GetEngine().Step(1.0 / 60);
    }
    ~Game() {
        runtime.reset();
        std::filesystem::remove_all(dir);
    }
    void Frame() { runtime->GetEngine().Step(1.0 / 60); }
};

void BM_OpenAndCloseFramedDialog(benchmark::State& state) {
    Game game;
    ws::UIManager& ui = ws::UIManager::Instance();
    for (auto _ : state) {
        ui.ShowUI(kPath);
        game.Frame();
        ui.CloseUI(kPath);
        game.Frame();
    }
}
BENCHMARK(BM_OpenAndCloseFramedDialog)->Unit(benchmark::kMicrosecond);

void BM_FrameWithOpenDialog(benchmark::State& state) {
    Game game;
    ws::UIManager::Instance().ShowUI(kPath);
    game.Frame();
    for (auto _ : state) game.Frame();
}
BENCHMARK(BM_FrameWithOpenDialog)->Unit(benchmark::kMicrosecond);

}  // namespace
