// Headless drawing: meshes land on the right pixels, clip, rotate, batch, sort and screenshot.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

// A missing or unreadable texture is tried and logged once; Clear forgets the failure.
TEST(TextureCacheFailures, AreLoggedOnceAndRemembered) {
    // Quiet does not keep lines from LogCapture, which the checks below depend on.
    Log::SetQuiet(true);
    char tmpl[] = "/tmp/ws-tex-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::ofstream(dir + "/broken.png") << std::string(512, 'x');
    // The cache is one object for the whole process, so failures remembered here would reach later
    // tests; hence the Clear at the end.
    auto& cache = TextureCache::Instance();
    struct Case {
        const char* name;
        // The lambdas capture the cache and the folder, so a plain function pointer could not hold
        // them.
        std::function<std::shared_ptr<Texture>()> get;
    } cases[] = {
        {"missing asset", [&] { return cache.Get("Textures/nowhere.png"); }},
        {"damaged file", [&] { return cache.GetFile(dir + "/broken.png"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(c.get(), nullptr);
        EXPECT_FALSE(log.Problems().empty());
        // Drops the first failure's lines, so whatever is found later comes from the repeated
        // requests.
        log.Clear();
        // Stands for a drawing loop that asks for the same texture each frame and would otherwise
        // flood the log.
        for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(c.get(), nullptr);
        // A sprite request for the same path meets the remembered failure too. This holds in both
        // cases because the missing asset is tried first.
        EXPECT_EQ(cache.GetSprite("Textures/nowhere.png"), nullptr);
        EXPECT_TRUE(log.Lines().empty());
    }
    cache.Clear();
    // A capture of its own, so only the request made after Clear can satisfy the check.
    LogCapture log;
    cache.Get("Textures/nowhere.png");
    EXPECT_FALSE(log.Problems().empty()) << "tried again after Clear";
    cache.Clear();
    std::filesystem::remove_all(dir);
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kYellow{1, 1, 0, 1};

::testing::AssertionResult Near(Color got, Color want, float tol = 0.06f) {
    // Alpha is not compared. The default tolerance of 0.06 is about 15 steps of 255, enough for
    // rounding in blending but far below the difference between the colours tested.
    if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol &&
        std::fabs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

// UVs from 0 to 1 stretch the whole texture over the rectangle. Tests that want the texture's own
// colours pass white.
Mesh Quad(const UIRect& r, Color c, std::shared_ptr<Texture> tex = nullptr) {
    Mesh m;
    m.AddQuad(r, {0, 0, 1, 1}, c);
    m.texture = std::move(tex);
    return m;
}

// 64 x 64 texture with four coloured quadrants: red top-left, green top-right, blue bottom-left,
// yellow bottom-right (as the image is seen).
std::shared_ptr<Texture> Quadrants() {
    // Pixel row 0 is the top of the image, so y < 32 is its upper half, the opposite of world
    // coordinates, where y grows upwards.
    auto t = Texture::Create(64, 64, "quadrants");
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            t->SetPixel(x, y, y < 32 ? (x < 32 ? kRed : kGreen) : (x < 32 ? kBlue : kYellow));
    // Without linear filtering the four colours stay pure right up to the borders between them.
    t->SetLinear(false);
    return t;
}

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // At 540 x 960 the output has the reference size, so one world unit is one pixel and there
        // are no bars to allow for. The letterbox tests create other sizes themselves.
        backend = HeadlessBackend::Create(540, 960);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it.
        ASSERT_TRUE(backend);
    }
    // World pixel (y up) to output pixel colour.
    Color At(float x, float y) { return backend->ReadPixel(int(x), backend->OutputHeight() - 1 - int(y)); }
    std::unique_ptr<HeadlessBackend> backend;
};
}  // namespace

TEST_F(HeadlessTest, QuadColoursExactlyItsRect) {
    backend->Queue().Add(Quad({100, 200, 50, 40}, kRed), Matrix4x4::Identity());
    backend->Render();
    // World row 201 is output row 960 - 1 - 201 = 758, since the output counts from the top.
    EXPECT_TRUE(Near(At(101, 201), kRed));
    EXPECT_TRUE(Near(At(148, 238), kRed));
    // The quad covers x from 100 to 150 and y from 200 to 240; the probes lie two units beyond
    // each of its four edges.
    for (auto [x, y] : {std::pair{98.f, 220.f}, {152.f, 220.f}, {125.f, 198.f}, {125.f, 242.f}})
        EXPECT_TRUE(Near(At(x, y), Color::Black())) << x << ", " << y;
}

TEST_F(HeadlessTest, MatrixAndTintApply) {
    DrawState st;
    st.tint = {1, 1, 1, 0.5f};
    backend->SetClearColor(Color::White());
    // Scaling comes before moving: the 20 x 20 quad grows to 40 x 40 and then covers 300 to 340 by
    // 400 to 440, so (345, 445) is outside.
    backend->Queue().Add(Quad({0, 0, 20, 20}, kBlue), Matrix4x4::TRS({300, 400, 0}, {}, {2, 2, 1}), st);
    backend->Render();
    EXPECT_TRUE(Near(At(305, 405), {0.5f, 0.5f, 1}));  // half blue over white
    EXPECT_TRUE(Near(At(338, 438), {0.5f, 0.5f, 1}));  // scaled to 40 x 40
    EXPECT_TRUE(Near(At(345, 445), Color::White()));
}

TEST_F(HeadlessTest, ClipRectCutsTheMesh) {
    DrawState st;
    st.clipped = true;
    // The quad runs from x = 100 to 300 and the clip ends at 200, so its right half is cut. The
    // probes at 198 and 202 sit on either side of that edge.
    st.clip = {0, 0, 200, 960};
    backend->Queue().Add(Quad({100, 100, 200, 50}, kGreen), Matrix4x4::Identity(), st);
    backend->Render();
    EXPECT_TRUE(Near(At(150, 120), kGreen));
    EXPECT_TRUE(Near(At(198, 120), kGreen));
    EXPECT_TRUE(Near(At(202, 120), Color::Black()));
    EXPECT_TRUE(Near(At(280, 120), Color::Black()));
}

TEST_F(HeadlessTest, EmptyClipDrawsNothing) {
    DrawState st;
    st.clipped = true;
    // A clip of zero width means nothing is visible, not that clipping is off; the separate
    // clipped flag says whether it applies.
    st.clip = {50, 50, 0, 100};
    backend->Queue().Add(Quad({0, 0, 300, 300}, kGreen), Matrix4x4::Identity(), st);
    backend->Render();
    EXPECT_TRUE(Near(At(50, 100), Color::Black()));
}

TEST_F(HeadlessTest, TextureDrawnRotated90LandsWhereExpected) {
    // Centred on (270, 480), 128 x 128, turned 90 degrees anticlockwise: the image's top-left goes
    // to the bottom-left, its top-right to the top-left.
    backend->Queue().Add(Quad({-64, -64, 128, 128}, Color::White(), Quadrants()),
                         Matrix4x4::TRS({270, 480, 0}, {0, 0, 90}, Vec3::One()));
    backend->Render();
    // Offsets are the centres of the turned quadrants. A quarter turn anticlockwise takes (x, y)
    // to (-y, x), so red, at (-32, 32) in the upright image, lands on (-32, -32), and green goes
    // from (32, 32) to (-32, 32).
    struct Case {
        float dx, dy;
        Color want;
    } cases[] = {{-32, -32, kRed}, {-32, 32, kGreen}, {32, -32, kBlue}, {32, 32, kYellow}};
    for (const auto& c : cases) EXPECT_TRUE(Near(At(270 + c.dx, 480 + c.dy), c.want)) << c.dx << ", " << c.dy;
}

TEST_F(HeadlessTest, TurnedTranslucentQuadIsFilledOnceEverywhere) {
    // At 45 degrees the quad is two rasterised triangles; pixels on their shared edge must be
    // neither skipped nor blended twice.
    DrawState st;
    // Half-transparent red over black tells the faults apart: filled once gives 0.5, filled twice
    // gives 0.75 and a skipped pixel stays 0.
    st.tint = {1, 1, 1, 0.5f};
    backend->Queue().Add(Quad({-100, -100, 200, 200}, kRed),
                         Matrix4x4::TRS({270, 480, 0}, {0, 0, 45}, Vec3::One()), st);
    backend->Render();
    // 60 units along both axes is about 85 from the centre, inside the half width of 100 that the
    // quad has in these directions.
    for (int d = -60; d <= 60; d += 3) {
        EXPECT_TRUE(Near(At(270.f + float(d), 480.f + float(d)), {0.5f, 0, 0})) << d;
        EXPECT_TRUE(Near(At(270.f + float(d), 480.f - float(d)), {0.5f, 0, 0})) << d;
    }
    // The turned corners reach 100 times the square root of 2, about 141, so 150 is just outside.
    EXPECT_TRUE(Near(At(270 + 150, 480), Color::Black()));
}

TEST_F(HeadlessTest, VertexColoursBlendAcrossAMesh) {
    Mesh m;
    // The corners run bottom-left, top-left, top-right, bottom-right, which makes vertices 2 and 3
    // the right edge recoloured below.
    m.AddQuad({Vec3{0, 0}, Vec3{0, 100}, Vec3{100, 100}, Vec3{100, 0}},
              {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}}, kRed);
    m.vertices[2].color = m.vertices[3].color = kBlue;  // red on the left, blue on the right
    backend->Queue().Add(m, Matrix4x4::TRS({100, 100, 0}, {}, Vec3::One()));
    backend->Render();
    EXPECT_TRUE(Near(At(102, 150), kRed, 0.1f));
    // Halfway across, the two colours mix equally. The wider tolerance also covers the probes at
    // 102 and 198, which lie two units in from the edges and so already carry a little of the
    // other colour.
    EXPECT_TRUE(Near(At(150, 150), {0.5f, 0, 0.5f}, 0.1f));
    EXPECT_TRUE(Near(At(198, 150), kBlue, 0.1f));
}

TEST_F(HeadlessTest, UnrotatedTextureKeepsItsOrientation) {
    backend->Queue().Add(Quad({100, 100, 128, 128}, Color::White(), Quadrants()), Matrix4x4::Identity());
    backend->Render();
    // (130, 200) is 30 units right of and 100 units above the quad's lower left corner, so it
    // shows the image's top-left. A picture drawn upside down would give blue here.
    EXPECT_TRUE(Near(At(130, 200), kRed));
    EXPECT_TRUE(Near(At(200, 200), kGreen));
    EXPECT_TRUE(Near(At(130, 130), kBlue));
    EXPECT_TRUE(Near(At(200, 130), kYellow));
}

TEST_F(HeadlessTest, SortKeyDecidesWhatIsOnTop) {
    // Added first but with the higher key, so drawn last (on top).
    DrawState top;
    top.sortKey = RenderQueue::SortKey(3, 0, 0);
    DrawState below;
    // The higher second and third values cannot make up for the lower first one, 1 against 3.
    below.sortKey = RenderQueue::SortKey(1, 5, 7);
    backend->Queue().Add(Quad({100, 100, 100, 100}, kRed), Matrix4x4::Identity(), top);
    backend->Queue().Add(Quad({100, 100, 100, 100}, kBlue), Matrix4x4::Identity(), below);
    backend->Render();
    EXPECT_TRUE(Near(At(150, 150), kRed));
}

TEST(RenderQueue, SortKeyOrdersLayerThenOrderThenHierarchy) {
    // In each of the first two lines the later values point the other way, so the comparison holds
    // only if the earlier value outweighs them completely.
    EXPECT_LT(RenderQueue::SortKey(0, 100, 9), RenderQueue::SortKey(1, -100, 0));
    EXPECT_LT(RenderQueue::SortKey(1, -5, 9), RenderQueue::SortKey(1, 3, 0));
    EXPECT_LT(RenderQueue::SortKey(1, 3, 0), RenderQueue::SortKey(1, 3, 1));
    // Negative values have to sort below zero and not wrap round to the top.
    EXPECT_LT(RenderQueue::SortKey(-1, 0, 0), RenderQueue::SortKey(0, 0, 0));
}

TEST_F(HeadlessTest, ConsecutiveItemsWithSameTextureAndClipShareOneCall) {
    // Equal pictures but two objects: sharing a call depends on being the same texture, not on
    // looking the same.
    auto a = Quadrants(), b = Quadrants();
    DrawState clipped;
    clipped.clipped = true;
    clipped.clip = {0, 0, 100, 100};
    struct Case {
        const char* name;
        std::vector<std::pair<std::shared_ptr<Texture>, bool>> items;  // texture, clipped
        // Only neighbours are joined, because regrouping could change what lies on top.
        // Interleaved a, b, a therefore costs 3 calls, and one unclipped item followed by two
        // clipped ones costs 2.
        int batches;
    } cases[] = {
        {"same texture", {{a, false}, {a, false}, {a, false}}, 1},
        {"untextured", {{nullptr, false}, {nullptr, false}}, 1},
        {"interleaved textures", {{a, false}, {b, false}, {a, false}}, 3},
        {"clip change", {{a, false}, {a, true}, {a, true}}, 2},
    };
    for (const auto& c : cases) {
        // Render leaves the items in the queue, so without this each case would also draw those of
        // the cases before it.
        backend->Queue().Clear();
        for (const auto& [tex, clip] : c.items)
            backend->Queue().Add(Quad({10, 10, 20, 20}, kRed, tex), Matrix4x4::Identity(),
                                 clip ? clipped : DrawState{});
        backend->Render();
        EXPECT_EQ(backend->LastBatchCount(), c.batches) << c.name;
    }
}

TEST_F(HeadlessTest, BadIndicesAndInvisibleMeshesAreSkipped) {
    Mesh m = Quad({10, 10, 50, 50}, kRed);
    // The quad's own indices are followed by a triangle (0, 99, -1), with one index too high and
    // one negative, and then a lone 2.
    m.indices.push_back(0);
    m.indices.push_back(99);  // out of range: the triangle is dropped, not read past the end
    m.indices.push_back(-1);
    m.indices.push_back(2);  // a trailing partial triangle
    backend->Queue().Add(m, Matrix4x4::Identity());
    DrawState invisible;
    invisible.tint = Color::Clear();
    backend->Queue().Add(Quad({100, 100, 50, 50}, kBlue), Matrix4x4::Identity(), invisible);
    backend->Queue().Add(Mesh{}, Matrix4x4::Identity());
    backend->Render();
    // Of the three meshes added, the fully transparent one and the empty one are not kept. The one
    // with bad indices stays, and its good triangles still draw.
    EXPECT_EQ(backend->Queue().Items().size(), 1u);
    EXPECT_TRUE(Near(At(30, 30), kRed));
    EXPECT_TRUE(Near(At(120, 120), Color::Black()));
}

TEST_F(HeadlessTest, MeshSectionsDrawWithTheirOwnTexture) {
    auto red = Texture::Create(4, 4), green = Texture::Create(4, 4);
    red->Fill(kRed);
    green->Fill(kGreen);
    Mesh m;
    m.texture = red;
    m.AddQuad(UIRect{0, 0, 50, 50}, {0, 0, 1, 1}, Color::White());
    m.AddQuad(UIRect{100, 0, 50, 50}, {0, 0, 1, 1}, Color::White());
    m.AddQuad(UIRect{200, 0, 50, 50}, {0, 0, 1, 1}, Color::White());
    // A quad takes 6 indices, so starting at index 6 for 6 indices is exactly the second quad.
    // Indices outside a section use the mesh's own texture, and the third quad shows that drawing
    // returns to it afterwards.
    m.sections.push_back({6, 6, green});
    backend->Queue().Add(m, Matrix4x4::TRS({0, 100, 0}, {}, Vec3::One()));
    backend->Render();
    EXPECT_TRUE(Near(At(25, 125), kRed));
    EXPECT_TRUE(Near(At(125, 125), kGreen));
    EXPECT_TRUE(Near(At(225, 125), kRed));
}

TEST_F(HeadlessTest, TextureChangesReachTheNextFrame) {
    auto t = Texture::Create(2, 2);
    t->Fill(kRed);
    backend->Queue().Add(Quad({0, 0, 50, 50}, Color::White(), t), Matrix4x4::Identity());
    backend->Render();
    EXPECT_TRUE(Near(At(25, 25), kRed));
    t->Fill(kBlue);
    // Nothing is added again: the queued item still refers to the same texture, and the second
    // frame has to pick up the changed pixels instead of an earlier copy.
    backend->Render();
    EXPECT_TRUE(Near(At(25, 25), kBlue));
}

TEST(Letterbox, ViewportKeepsTheReferenceShapeCentred) {
    struct Case {
        int w, h;
        // The scale is the smaller of w / 540 and h / 960. For 1080 x 960 that is min(2, 1) = 1,
        // giving 540 x 960 with (1080 - 540) / 2 = 270 on the left; for 540 x 1200 it leaves 120
        // above and below. An empty output gives an empty rectangle.
        PixelRect want;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},
        {1080, 1920, {0, 0, 1080, 1920}},
        {1080, 960, {270, 0, 540, 960}},  // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},  // too tall: bars above and below
        {0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(LetterboxViewport(c.w, c.h), c.want) << c.w << "x" << c.h;
}

TEST(Letterbox, DrawingStaysInsideTheViewport) {
    auto wide = HeadlessBackend::Create(740, 960);  // 100-pixel bars each side
    ASSERT_TRUE(wide);
    // The screen size stays the reference size, whatever the output's; only the viewport takes the
    // bars into account.
    EXPECT_EQ(wide->ScreenWidth(), 540);
    EXPECT_EQ(wide->ScreenHeight(), 960);
    // Runs from -50 to 650, past both sides of the 540-wide screen, so it would paint into the
    // bars if the viewport did not cut it.
    wide->Queue().Add(Quad({-50, 0, 700, 20}, kRed), Matrix4x4::Identity());
    wide->Render();
    EXPECT_TRUE(Near(wide->ReadPixel(100, 950), kRed));  // world (0, 9)
    // The last column of the viewport: 100 + 540 - 1 = 639.
    EXPECT_TRUE(Near(wide->ReadPixel(639, 950), kRed));
    EXPECT_TRUE(Near(wide->ReadPixel(99, 950), Color::Black()));
    EXPECT_TRUE(Near(wide->ReadPixel(641, 950), Color::Black()));
}

TEST_F(HeadlessTest, ScreenshotIsAPngOfTheOutputSize) {
    backend->Queue().Add(Quad({0, 0, 540, 480}, kGreen), Matrix4x4::Identity());
    backend->Render();
    std::string path = (std::filesystem::temp_directory_path() / "render_test_shot.png").string();
    // A file left by an earlier run could otherwise pass for this one's screenshot.
    std::filesystem::remove(path);
    ASSERT_TRUE(backend->Screenshot(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    auto tex = Texture::FromSurface(png);
    // The texture is read after the surface is freed, so it must have its own pixels by now.
    SDL_FreeSurface(png);
    // The quad fills the lower half of the world, so green belongs near row 950 of the image and
    // black near row 10. This catches a screenshot saved upside down.
    EXPECT_TRUE(Near(tex->GetPixel(10, 950), kGreen));
    EXPECT_TRUE(Near(tex->GetPixel(10, 10), Color::Black()));
    std::filesystem::remove(path);
    // A folder that does not exist makes the screenshot fail and is not created.
    EXPECT_FALSE(backend->Screenshot("/nonexistent-dir/x/shot.png"));
}

TEST_F(HeadlessTest, ScheduledScreenshotWaitsForItsFrame) {
    // Named per process: two test runs at once must not take each other's file.
    std::string path =
        (std::filesystem::temp_directory_path() / ("render_test_sched_" + std::to_string(getpid()) + ".png"))
            .string();
    std::filesystem::remove(path);
    // Due on the third frame: the file must be absent after two calls of Render and present after
    // the third.
    backend->ScheduleScreenshot(path, 3, 0, false);
    backend->Render();
    backend->Render();
    EXPECT_FALSE(std::filesystem::exists(path));
    backend->Render();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(backend->ScreenshotPending());
    std::filesystem::remove(path);
}

TEST(ScreenshotArgs, ParsesTheCommandLine) {
    struct Case {
        std::vector<const char*> argv;
        bool ok;
        std::string path;
        // With just a path the shot is due after 1 frame. Giving seconds instead leaves this at 0,
        // so the two ways of waiting do not mix.
        int64_t frames;
        double seconds;
    } cases[] = {
        {{"app"}, true, "", 0, 0},
        {{"app", "--screenshot", "a.png"}, true, "a.png", 1, 0},
        {{"app", "--screenshot", "a.png", "--screenshot-frames", "30"}, true, "a.png", 30, 0},
        {{"app", "--screenshot-seconds", "2.5", "--screenshot", "b.png"}, true, "b.png", 0, 2.5},
        {{"app", "--screenshot"}, false, "", 0, 0},
        {{"app", "--screenshot", "a.png", "--screenshot-frames", "0"}, false, "", 0, 0},
        {{"app", "--screenshot", "a.png", "--screenshot-frames", "3x"}, false, "", 0, 0},
        {{"app", "--screenshot", "a.png", "--screenshot-seconds", "-1"}, false, "", 0, 0},
        {{"app", "--screenshot-frames", "5"}, false, "", 0, 0},
    };
    for (const auto& c : cases) {
        ScreenshotArgs out;
        // A marker for both outcomes: a refused command line must leave the result as it was,
        // while an accepted one without a screenshot must still reset the path to empty.
        out.path = "untouched";
        // These arrays have no closing null pointer, so the parser has to go by the count.
        bool ok = ParseScreenshotArgs(int(c.argv.size()), c.argv.data(), out);
        EXPECT_EQ(ok, c.ok) << c.argv.size();
        if (!c.ok) {
            EXPECT_EQ(out.path, "untouched");
            continue;
        }
        EXPECT_EQ(out.path, c.path);
        EXPECT_EQ(out.frames, c.frames);
        EXPECT_DOUBLE_EQ(out.seconds, c.seconds);
    }
}

TEST_F(HeadlessTest, InjectedEventsArriveInOrderOnThePoll) {
    std::vector<InputEventType> seen;
    backend->SetEventHandler([&](const InputEvent& e) { seen.push_back(e.type); });
    auto event = [](InputEventType type, Vec2 at = {}) {
        InputEvent e;
        e.type = type;
        e.position = at;
        return e;
    };
    backend->Inject(event(InputEventType::PointerDown, {10, 20}));
    backend->Inject(event(InputEventType::PointerUp, {10, 20}));
    backend->Inject(event(InputEventType::Back));
    // Injected events wait: neither the list nor the handler sees them before PollEvents.
    EXPECT_TRUE(backend->Events().empty());
    backend->PollEvents();
    ASSERT_EQ(backend->Events().size(), 3u);
    EXPECT_EQ(backend->Events()[0].position, Vec2(10, 20));
    EXPECT_EQ(seen,
              (std::vector{InputEventType::PointerDown, InputEventType::PointerUp, InputEventType::Back}));
    // The list holds the events of the latest poll only, so a second poll with nothing waiting
    // empties it.
    backend->PollEvents();
    EXPECT_TRUE(backend->Events().empty());
}

TEST(Textures, PngRoundTripAndFailures) {
    TextureCache::Instance().Clear();  // a failure an earlier test left remembered is not logged again
    LogCapture log;
    std::string path = (std::filesystem::temp_directory_path() / "render_test_tex.png").string();
    auto src = Quadrants();
    // IMG_SavePNG returns 0 on success.
    ASSERT_EQ(IMG_SavePNG(src->Surface(), path.c_str()), 0);
    auto loaded = TextureCache::Instance().GetFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 64);
    // Opposite corners with different colours show that the picture was neither flipped nor turned
    // on its way through the file.
    EXPECT_TRUE(Near(loaded->GetPixel(0, 0), kRed));
    EXPECT_TRUE(Near(loaded->GetPixel(63, 63), kYellow));
    EXPECT_EQ(TextureCache::Instance().GetFile(path), loaded);  // cached
    // Gives up the last reference held here, so the cache may unload the picture. At least one is
    // expected because entries from other tests may go at the same time.
    loaded.reset();
    EXPECT_GE(TextureCache::Instance().UnloadUnused(), 1u);
    std::filesystem::remove(path);

    EXPECT_FALSE(Texture::LoadFile("/nonexistent/none.png"));
    EXPECT_EQ(log.Take("[error] Texture: cannot load /nonexistent/none.png"), 1u);
    EXPECT_FALSE(TextureCache::Instance().Get("../outside.png"));
    EXPECT_EQ(log.Take("[error] assets: refused asset path leaving the assets folder \"../outside.png\""),
              1u);
    // 9 is the length of the text without its closing NUL.
    EXPECT_FALSE(Texture::LoadMemory("not a png", 9));
    EXPECT_EQ(log.Take("[error] Texture: cannot decode"), 1u);
    EXPECT_FALSE(Texture::Create(0, 10));
    EXPECT_EQ(log.Take("[error] Texture: bad texture size 0x10"), 1u);
    // Take removes the lines it counts, so this shows that each failure logged its one expected
    // error and nothing else.
    EXPECT_EQ(log.Problems(), std::vector<std::string>{});
}

// The cache shares a picture while anyone holds it and lets it go with its last user: the next request
// loads the file again (here rewritten meanwhile, so the reload shows).
TEST(Textures, CacheFreesAPictureNobodyHoldsAndReloadsItOnRequest) {
    std::string path = (std::filesystem::temp_directory_path() / "render_test_cache.png").string();
    auto save = [&](Color c) {
        auto t = Texture::Create(8, 8);
        t->Fill(c);
        return IMG_SavePNG(t->Surface(), path.c_str()) == 0;
    };
    auto& cache = TextureCache::Instance();
    ASSERT_TRUE(save(kRed));
    auto held = cache.GetFile(path);
    ASSERT_TRUE(held);
    // A weak pointer watches the picture without keeping it alive.
    std::weak_ptr<Texture> watch = held;
    // File and loaded picture now differ, so the colour tells which one a request was answered
    // from.
    ASSERT_TRUE(save(kBlue));
    EXPECT_EQ(cache.GetFile(path), held);  // shared while held, not read again
    EXPECT_TRUE(Near(cache.GetFile(path)->GetPixel(0, 0), kRed));
    size_t alive = cache.Size();

    held.reset();
    EXPECT_TRUE(watch.expired()) << "the cache kept a picture nobody uses";
    // Size falls as soon as the last user lets go, without a call to UnloadUnused; that call only
    // removes the dead entry.
    EXPECT_EQ(cache.Size(), alive - 1);
    auto again = cache.GetFile(path);
    ASSERT_TRUE(again);
    EXPECT_TRUE(Near(again->GetPixel(0, 0), kBlue));
    again.reset();
    EXPECT_GE(cache.UnloadUnused(), 1u);  // the freed entry is forgotten
    std::filesystem::remove(path);
}

TEST(Textures, SpriteUvFollowsTheBottomLeftOrigin) {
    auto s = Sprite::Create(Texture::Create(200, 100), UIRect{50, 25, 100, 50}, {4, 4, 4, 4});
    ASSERT_TRUE(s);
    // Pixels divided by the texture size: 50 / 200 and 25 / 100 give 0.25, 100 / 200 and 50 / 100
    // give 0.5.
    EXPECT_EQ(s->UV(), (UIRect{0.25f, 0.25f, 0.5f, 0.5f}));
    EXPECT_TRUE(s->border.Any());
    EXPECT_FALSE(Sprite::Create(nullptr));
}

TEST_F(HeadlessTest, TextDrawsInkInsideItsBoxAndTurnsWithIt) {
    backend->SetClearColor(Color::White());
    TextSettings st;
    st.font = Font::Load("Fonts/Quicksand-Bold.ttf");
    ASSERT_TRUE(st.font);
    st.fontSize = 40;
    st.rect = {0, 0, 300, 60};
    st.alignment = TextAnchor::MiddleCenter;
    Mesh m;
    TextLayout::Build("WORDS", st).AppendToMesh(m);
    ASSERT_FALSE(m.Empty());
    // Upright at (100, 600); turned 90 degrees at (300, 200).
    backend->Queue().Add(m, Matrix4x4::TRS({100, 600, 0}, {}, Vec3::One()));
    // A quarter turn takes (x, y) to (-y, x), so the 300 x 60 text box now covers x from 340 to
    // 400 and y from 100 to 400.
    backend->Queue().Add(m, Matrix4x4::TRS({400, 100, 0}, {0, 0, 90}, Vec3::One()));
    backend->Render();
    // Finds the smallest box around the dark pixels of a region, returned as left, bottom, right,
    // top with both ends included. It relies on the white background set above.
    auto inkBox = [&](int x0, int y0, int x1, int y1) {
        int l = 9999, r = -1, b = 9999, t = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(float(x), float(y)).r < 0.5f) {
                    l = std::min(l, x), r = std::max(r, x), b = std::min(b, y), t = std::max(t, y);
                }
        return std::array<int, 4>{l, b, r, t};
    };
    // Searches a margin beyond the text box, 100 to 400 by 600 to 660, so that ink spilling over
    // its edges is found and fails the checks.
    auto up = inkBox(80, 560, 420, 700);
    EXPECT_GE(up[0], 100);
    EXPECT_LE(up[2], 400);
    EXPECT_GE(up[1], 600);
    EXPECT_LE(up[3], 660);
    EXPECT_GT(up[2] - up[0], 3 * (up[3] - up[1]));  // a wide line of capitals
    auto turned = inkBox(320, 80, 420, 420);
    EXPECT_GT(turned[3] - turned[1], 3 * (turned[2] - turned[0]));  // now tall and narrow
    // The turned line must be as long as the upright one was wide; 3 pixels allow for edges
    // falling differently on the pixel grid.
    EXPECT_NEAR(turned[3] - turned[1], up[2] - up[0], 3);
}
