// Cost of the "lay out UI" stage and of a pointer raycast on a busy screen: 500 graphics, 100 of
// them texts, in grid-laid panels under a scaled canvas, drawn into a render queue.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;

struct Screen {
    Engine engine;
    RenderQueue queue;
    std::vector<Text*> texts;
    std::vector<RectTransform*> panels;

    Screen() {
        Log::SetQuiet(true);
        UISystem::Install(engine.Services());
        UISystem::Instance().SetScreenSize(1080, 2340);
        UISystem::Instance().SetRenderQueue(&queue);
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        auto sprite = Sprite::Create(Texture::Create(30, 30), UIRect(0, 0, 30, 30), {10, 10, 10, 10});
        // 20 panels of 24 graphics (1 sliced background, 18 cells, 5 labels) = 480, plus 20 titles.
        for (int p = 0; p < 20; ++p) {
            GameObject* panel = GameObject::Create<RectTransform>("panel", canvas);
            auto* prt = panel->TransformAs<RectTransform>();
            prt->SetSizeDelta({500, 180});
            prt->SetAnchoredPosition({float(p % 2) * 520 - 260, float(p / 2) * 190 - 900});
            panels.push_back(prt);
            panel->AddComponent<CanvasGroup>();
            auto* bg = panel->AddComponent<Image>();
            bg->SetSprite(sprite);
            bg->SetType(Image::Type::Sliced);
            auto* grid = panel->AddComponent<GridLayoutGroup>();
            grid->SetCellSize({80, 80});
            grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
            grid->SetConstraintCount(6);
            for (int c = 0; c < 18; ++c) {
                GameObject* cell = GameObject::Create<RectTransform>("cell", panel);
                cell->AddComponent<Image>()->SetColor(Color::FromRgb(0x40A0F0));
            }
            for (int t = 0; t < 6; ++t) {
                GameObject* label = GameObject::Create<RectTransform>("label", panel);
                auto* text = label->AddComponent<Text>();
                text->SetFontSize(36);
                text->SetText(t == 0 ? "Chapter <size=48>" + std::to_string(p) + "</size>"
                                     : "WORD " + std::to_string(t));
                text->SetRaycastTarget(t != 0);
                texts.push_back(text);
            }
        }
        engine.Step(1.0 / 60);
    }
    ~Screen() { UISystem::Instance().SetRenderQueue(nullptr); }
};

// Nothing changed since the last frame: scalers, layout, draw list and queue fill only.
void BM_LayoutSteady(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        UISystem::Instance().Layout();
        benchmark::DoNotOptimize(s.queue.Vertices().data());
    }
    state.counters["graphics"] = double(UISystem::Instance().DrawList().size());
}
BENCHMARK(BM_LayoutSteady)->Unit(benchmark::kMicrosecond);

// A busy frame: every panel moves, five texts change and ten graphics recolour.
void BM_LayoutAnimated(benchmark::State& state) {
    Screen s;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (RectTransform* p : s.panels)
            p->SetAnchoredPosition(p->AnchoredPosition() + Vec2{0, frame % 2 ? 1.f : -1.f});
        for (int i = 0; i < 5; ++i)
            s.texts[size_t((frame * 5 + i) % 100)]->SetText("WORD " + std::to_string(frame + i));
        for (int i = 0; i < 10; ++i)
            s.texts[size_t((frame + i * 7) % 100)]->SetColor(Color(frame % 2, 0, 0, 1));
        UISystem::Instance().Layout();
        benchmark::DoNotOptimize(s.queue.Vertices().data());
    }
}
BENCHMARK(BM_LayoutAnimated)->Unit(benchmark::kMicrosecond);

// A raycast that misses every target, so all 500 are tested.
void BM_RaycastMiss(benchmark::State& state) {
    Screen s;
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Instance().Raycast({1079, 1}));
    state.counters["targets"] = double(UISystem::Instance().RaycastTargets().size());
}
BENCHMARK(BM_RaycastMiss)->Unit(benchmark::kMicrosecond);

// A raycast that hits a cell near the bottom of the drawing order.
void BM_RaycastHit(benchmark::State& state) {
    Screen s;
    Vec2 at = s.panels[0]->LocalToScreen({-200, 40});
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Instance().Raycast(at));
}
BENCHMARK(BM_RaycastHit)->Unit(benchmark::kMicrosecond);

}  // namespace
