// Headless frame cost of a busy screen, and text measuring with warm glyph caches.
#include <benchmark/benchmark.h>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {
struct Graphic {
    Mesh mesh;
    Matrix4x4 matrix;
};

// A screen like the level view: a full-screen background, 399 sprites (cells, capsules, buttons, some
// 9-sliced panels) and 100 labels, all prebuilt as the UI keeps them between changes. Sprites are
// mostly untinted, some theme-tinted, some fading; `translucent` tints and fades every one (the
// worst case for blending). `sky`: the background is a vertical gradient, as on the home screen and
// the gallery, untextured unless `skyTextured`.
std::vector<Graphic> BusyScreen(bool translucent, bool sky = false, bool skyTextured = false) {
    auto sheet = Texture::Create(256, 256, "sheet");
    sheet->Fill({0.9f, 0.8f, 0.6f, 1});
    auto font = Font::Load("Fonts/Quicksand-Bold.ttf");
    std::vector<Graphic> out;
    uint32_t seed = 12345;
    auto rnd = [&](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + int((seed >> 8) % uint32_t(hi - lo));
    };
    Graphic bg;
    bg.mesh.AddQuad(UIRect{0, 0, 540, 960}, {0, 0, 1, 1}, Color::White());
    bg.mesh.texture = sheet;
    if (sky) {
        // What VerticalGradient leaves: the top pair of corners one colour, the bottom pair another.
        for (Vertex& v : bg.mesh.vertices)
            v.color = v.pos.y > 0 ? Color{0.45f, 0.40f, 0.93f, 1} : Color{0.83f, 0.66f, 0.93f, 1};
        if (!skyTextured) bg.mesh.texture = nullptr;
    }
    out.push_back(std::move(bg));
    for (int i = 0; i < 399; ++i) {
        Graphic g;
        float w = float(rnd(20, 110)), h = float(rnd(20, 80));
        Color tint = translucent || i % 10 == 9 ? Color{1, 0.7f, 0.5f, 0.8f}
                     : i % 10 >= 7              ? Color{0.4f, 0.7f, 1, 1}
                                                : Color::White();
        g.mesh.texture = sheet;
        if (i % 10 == 0) {  // a 9-sliced panel: nine quads
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx)
                    g.mesh.AddQuad(UIRect{sx * w / 3, sy * h / 3, w / 3, h / 3},
                                   {sx / 3.f, sy / 3.f, 1 / 3.f, 1 / 3.f}, tint);
        } else {
            g.mesh.AddQuad(UIRect{0, 0, w, h}, {0, 0, 1, 1}, tint);
        }
        g.matrix = Matrix4x4::TRS({float(rnd(0, 500)), float(rnd(0, 920)), 0}, {}, Vec3::One());
        out.push_back(std::move(g));
    }
    const char* labels[] = {"LEVEL 12", "HINT", "100", "Coins: 2500", "ANIMAL", "BONUS WORDS", "Next"};
    for (int i = 0; i < 100; ++i) {
        TextSettings st;
        st.font = font;
        st.fontSize = 20 + (i % 4) * 6;
        st.color = Color::Black();
        st.rect = {0, 0, 200, 60};
        st.alignment = TextAnchor::MiddleCenter;
        Graphic g;
        TextLayout::Build(labels[i % 7], st).AppendToMesh(g.mesh);
        g.matrix = Matrix4x4::TRS({float(rnd(0, 340)), float(rnd(0, 900)), 0}, {}, Vec3::One());
        out.push_back(std::move(g));
    }
    return out;
}
}  // namespace

static void BM_HeadlessFrame500Graphics(benchmark::State& state) {
    Log::SetQuiet(true);
    auto backend = HeadlessBackend::Create(540, 960);
    const int64_t variant = state.range(0);
    auto screen = BusyScreen(variant == 1, variant >= 2, variant == 3);
    for (auto _ : state) {
        backend->Queue().Clear();
        for (uint32_t i = 0; i < screen.size(); ++i) {
            DrawState st;
            st.sortKey = RenderQueue::SortKey(1, 0, i);
            backend->Queue().Add(screen[i].mesh, screen[i].matrix, st);
        }
        backend->Render();
    }
    state.counters["batches"] = backend->LastBatchCount();
}
// Arg 0: the typical mix; 1: every sprite tinted and translucent; 2: the typical mix over an
// untextured gradient sky; 3: over a textured one.
BENCHMARK(BM_HeadlessFrame500Graphics)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Highlight capsules over a full-screen sky: eight 9-sliced, tinted capsules of six cells (570 x 56
// pixels), `state.range(0)` of them turned by 45 degrees (a diagonal answer), the rest level.
static void BM_HeadlessFrameCapsules(benchmark::State& state) {
    Log::SetQuiet(true);
    auto backend = HeadlessBackend::Create(540, 960);
    auto sheet = Texture::Create(64, 64, "capsule");
    sheet->Fill({1, 1, 1, 0.85f});
    std::vector<Graphic> screen;
    Graphic bg;
    bg.mesh.AddQuad(UIRect{0, 0, 540, 960}, {0, 0, 1, 1}, Color::White());
    for (Vertex& v : bg.mesh.vertices)
        v.color = v.pos.y > 0 ? Color{0.45f, 0.40f, 0.93f, 1} : Color{0.83f, 0.66f, 0.93f, 1};
    screen.push_back(std::move(bg));
    const float w = 570, h = 56;
    for (int i = 0; i < 8; ++i) {
        Graphic g;
        g.mesh.texture = sheet;
        const float xs[4] = {0, h / 2, w - h / 2, w}, us[4] = {0, 0.4f, 0.6f, 1};
        const float ys[4] = {0, h / 3, 2 * h / 3, h}, vs[4] = {0, 0.4f, 0.6f, 1};
        for (int sy = 0; sy < 3; ++sy)
            for (int sx = 0; sx < 3; ++sx)
                g.mesh.AddQuad(
                    UIRect{xs[sx] - w / 2, ys[sy] - h / 2, xs[sx + 1] - xs[sx], ys[sy + 1] - ys[sy]},
                    {us[sx], vs[sy], us[sx + 1] - us[sx], vs[sy + 1] - vs[sy]},
                    Color{0.3f + 0.08f * float(i), 0.8f, 0.5f, 1});
        const bool turned = i < state.range(0);
        g.matrix = Matrix4x4::TRS({270, 180 + 80 * float(i), 0}, {0, 0, turned ? (i % 2 ? 45.f : -45.f) : 0},
                                  turned ? Vec3{0.7f, 1, 1} : Vec3::One());
        screen.push_back(std::move(g));
    }
    for (auto _ : state) {
        backend->Queue().Clear();
        for (uint32_t i = 0; i < screen.size(); ++i) {
            DrawState st;
            st.sortKey = RenderQueue::SortKey(1, 0, i);
            backend->Queue().Add(screen[i].mesh, screen[i].matrix, st);
        }
        backend->Render();
    }
}
BENCHMARK(BM_HeadlessFrameCapsules)->Arg(0)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

static void BM_MeasureCached20Chars(benchmark::State& state) {
    TextSettings st;
    st.font = Font::Load("Fonts/Quicksand-Bold.ttf");
    st.fontSize = 48;
    const char* text = "Find the hidden word";  // 20 characters
    benchmark::DoNotOptimize(TextLayout::PreferredWidth(text, st));
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout::PreferredWidth(text, st));
}
BENCHMARK(BM_MeasureCached20Chars);

static void BM_LayoutCached20Chars(benchmark::State& state) {
    TextSettings st;
    st.font = Font::Load("Fonts/Quicksand-Bold.ttf");
    st.fontSize = 48;
    st.rect = {0, 0, 400, 100};
    const char* text = "Find the hidden word";
    Mesh mesh;
    for (auto _ : state) {
        mesh.Clear();
        TextLayout::Build(text, st).AppendToMesh(mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
}
BENCHMARK(BM_LayoutCached20Chars);
