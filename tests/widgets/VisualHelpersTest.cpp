// The small visual helpers: the two gradient modes on a mesh, the emoji filter, the screen-shape
// fit, the spinner and the frame-rate read-out.
#include <gtest/gtest.h>

#include "dialogs/UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "widgets/AxisSpinner.h"
#include "widgets/ColorGradualChange.h"
#include "widgets/FrameRateShow.h"
#include "widgets/InputFieldNoEmoji.h"
#include "widgets/ScreenAdaptate.h"

namespace ws::test {
namespace {
using engine::Color;
using engine::GameObject;

// The fixture holds no state of its own; a test builds its component afresh and drives it either
// directly or through Step from UiFixture.
class VisualHelpersTest : public UiFixture {
protected:
    // The component comes back with its defaults, and middle mode is one of them, so a test of the
    // plain gradient has to switch isMid off first.
    ColorGradualChange* Gradient() {
        return GameObject::Create<engine::RectTransform>("G")->AddComponent<ColorGradualChange>();
    }
    // `quads` unit quads side by side, black.
    static engine::Mesh Quads(int quads) {
        // Quad q spans x from q to q + 1 and y from 0 to 1, so a vertex's height doubles as its
        // place along the gradient.
        engine::Mesh mesh;
        for (int q = 0; q < quads; ++q)
            mesh.AddQuad(engine::UIRect{float(q), 0, 1, 1}, engine::UIRect{0, 0, 1, 1}, Color{0, 0, 0, 1});
        return mesh;
    }
};

TEST_F(VisualHelpersTest, APlainVerticalGradientIsMidGreyHalfWayUp) {
    ColorGradualChange* g = Gradient();
    g->isMid = false;
    engine::Mesh mesh = Quads(1);
    // The quad takes up vertices 0 to 3, which is why the added triangle uses 4, 5 and 6.
    mesh.AddVertex({0, 0.5f, 0}, Color{0, 0, 0, 1}, {});
    mesh.AddVertex({1, 0.5f, 0}, Color{0, 0, 0, 1}, {});
    mesh.AddVertex({0.5f, 0.25f, 0}, Color{0, 0, 0, 1}, {});
    mesh.AddTriangle(4, 5, 6);
    g->ModifyMesh(mesh);
    // Nine is three triangles with three corners of their own, not the seven vertices put in.
    ASSERT_EQ(mesh.vertices.size(), 9u);
    // On a mesh of height 1 the expected red equals y, so the corner at 0.25 must come out as
    // 0.25.
    for (const engine::Vertex& v : mesh.vertices) EXPECT_NEAR(v.color.r, v.pos.y, 1e-5f) << v.pos.y;
}

TEST_F(VisualHelpersTest, MidModeSplitsEveryQuadIntoFourTriangles) {
    ColorGradualChange* g = Gradient();
    g->color = Color{1, 0, 0, 1};
    engine::Mesh mesh = Quads(2);
    g->ModifyMesh(mesh);
    // Each quad has four corners and two points on its middle line, hence 2 x 6 vertices.
    EXPECT_EQ(mesh.vertices.size(), 12u);
    EXPECT_EQ(mesh.indices.size(), 8u * 3);
    EXPECT_EQ(mesh.vertices[2].color, g->color);  // the middle line
    EXPECT_EQ(mesh.vertices[0].color, (Color{0, 0, 0, 1}));
}

TEST_F(VisualHelpersTest, TheEmojiFilterRemovesAstralPrivateAndDingbatCharacters) {
    const std::vector<std::string> patterns = InputFieldNoEmoji().patten;
    struct Case {
        const char* in;
        const char* out;
    };
    // The private-use literal is split because b is a hex digit and would be read as part of the
    // escape before it.
    for (Case c : {Case{"hi \xF0\x9F\x98\x80 there", "hi  there"},            // U+1F600
                   Case{"cut\xE2\x9C\x82here", "cuthere"},                    // U+2702 scissors
                   Case{"\xE2\x9E\xB0loop\xE2\x9E\xB1", "loop\xE2\x9E\xB1"},  // U+27B0 in, U+27B1 out
                   Case{"a\xEE\x80\x80"
                        "b",
                        "ab"},                                                    // U+E000 private use
                   Case{"caf\xC3\xA9 \xE2\x98\x85", "caf\xC3\xA9 \xE2\x98\x85"},  // é and ★ stay
                   Case{"name@mail.com", "name@mail.com"}})
        EXPECT_EQ(InputFieldNoEmoji::Filter(c.in, patterns), c.out) << c.in;
}

TEST_F(VisualHelpersTest, NarrowScreensFollowTheHeightAndWideOnesTheWidth) {
    // Width over height is 0.45 here against a reference of 0.5625, and 0.75 on the next line; an
    // exact match counts as wide.
    EXPECT_EQ(ScreenAdaptate::MatchFor(1080, 2400, 1080, 1920), 1.f);
    EXPECT_EQ(ScreenAdaptate::MatchFor(1536, 2048, 1080, 1920), 0.f);
    EXPECT_EQ(ScreenAdaptate::MatchFor(1080, 1920, 1080, 1920), 0.f);
}

TEST_F(VisualHelpersTest, TheSpinnerTurnsAndOppositeFlagsCancel) {
    auto* spin = GameObject::Create<engine::RectTransform>("Spin")->AddComponent<AxisSpinner>();
    spin->speed = 60;
    spin->ForwardZ = true;
    Step(0.5);
    // 60 degrees a second for half a second gives 30; the tolerance allows for a frame more or
    // less.
    EXPECT_NEAR(spin->GetTransform()->LocalEulerAngles().z, 30, 1.5f);
    spin->ReverseZ = true;
    const float before = spin->GetTransform()->LocalEulerAngles().z;
    Step(0.5);
    EXPECT_FLOAT_EQ(spin->GetTransform()->LocalEulerAngles().z, before);
}

TEST_F(VisualHelpersTest, TheFrameRateReadOutCountsASecondOfFrames) {
    GameObject* go = GameObject::Create<engine::RectTransform>("Fps");
    auto* fps = go->AddComponent<FrameRateShow>();
    fps->text = engine::Handle<engine::Text>(go->AddComponent<engine::Text>());
    // Slightly more than a second, so that a full second of frames has been counted.
    Step(1.1);
    EXPECT_EQ(fps->label, "frame rate: 60");
    EXPECT_EQ(fps->text->GetText(), "frame rate: 60");
}

}  // namespace
}  // namespace ws::test
