#include "UITestFixture.h"

namespace uitest {
namespace {

using RectTransforms = UITest;

// Top-left and bottom-right screen pixels of a rect.
std::pair<Vec2, Vec2> ScreenBox(RectTransform* rt) {
    auto c = rt->WorldCorners();
    return {RectTransform::WorldToScreen(c[1].xy()), RectTransform::WorldToScreen(c[3].xy())};
}

TEST_F(RectTransforms, AnchorsPivotAndSizeGiveTheWorldRectOnEveryScreen) {
    struct Case {
        int w, h;
        float match;
        Vec2 wantTopLeft, wantBottomRight, wantGrandTopLeft;
    };
    // The child sits 10 right / 20 down from the top-left of a parent inset 50 / 100 from the canvas
    // edges; the grandchild is centred in the child, which is scaled by 2.
    const Case cases[] = {
        {1080, 1920, 0, {60, 120}, {260, 220}, {240, 210}},
        {540, 960, 0, {30, 60}, {130, 110}, {120, 105}},        // half scale
        {1080, 2400, 0, {60, 120}, {260, 220}, {240, 210}},     // taller: pinned to the top
        {1080, 2400, 1, {75, 150}, {325, 275}, {300, 262.5f}},  // follow the height: scale 1.25
    };
    for (const Case& c : cases) {
        std::string what =
            std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match);
        engine::UISystem::Instance().SetScreenSize(c.w, c.h);
        GameObject* canvas = MakeCanvas("C", engine::SortingLayer::Default, 0, c.match);
        GameObject* parent = GameObject::Create<RectTransform>("P", canvas);
        RT(parent)->SetAnchors({0, 0}, {1, 1});
        RT(parent)->SetSizeDelta({-100, -200});
        GameObject* child = MakeRect("Ch", parent, {10, -20}, {200, 100}, {0, 1});
        RT(child)->SetPivot({0, 1});
        GameObject* grand = MakeRect("G", child, {0, 0}, {20, 10});
        Frame();
        auto [tl, br] = ScreenBox(RT(child));
        ExpectNear(tl, c.wantTopLeft, 0.01f, what + " top-left");
        ExpectNear(br, c.wantBottomRight, 0.01f, what + " bottom-right");
        RT(child)->SetLocalScale({2, 2, 1});  // scales about the pivot (top-left)
        auto [gtl, gbr] = ScreenBox(RT(grand));
        ExpectNear(gtl, c.wantGrandTopLeft, 0.01f, what + " grandchild under a scaled parent");
        ExpectNear(gbr - gtl, (c.wantBottomRight - c.wantTopLeft) * 0.2f, 0.01f, what + " grandchild size");
        engine::Object::DestroyImmediate(canvas);
    }
}

TEST_F(RectTransforms, ParentResizeReachesCachedChildren) {
    GameObject* canvas = MakeCanvas();
    GameObject* parent = MakeRect("P", canvas, {0, 0}, {400, 400});
    GameObject* child = GameObject::Create<RectTransform>("C", parent);
    RT(child)->SetAnchors({0, 0}, {1, 0.5f});  // bottom half, stretched
    RT(child)->SetSizeDelta({0, 0});
    EXPECT_EQ(RT(child)->Size(), Vec2(400, 200));
    RT(parent)->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);
    RT(parent)->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    EXPECT_EQ(RT(child)->Size(), Vec2(600, 50));
    EXPECT_FLOAT_EQ(RT(child)->LocalPosition().y, -25);  // centre of the bottom half
    // Stretched child: setting the size keeps the anchors and changes the delta.
    RT(child)->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_EQ(RT(child)->SizeDelta(), Vec2(-100, 0));
    EXPECT_EQ(RT(child)->AnchorMax(), Vec2(1, 0.5f));
}

TEST_F(RectTransforms, ScreenAndCanvasPointsRoundTrip) {
    engine::UISystem::Instance().SetScreenSize(540, 960);
    GameObject* canvas = MakeCanvas();
    Frame();
    auto* c = canvas->GetComponent<engine::Canvas>();
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 0.5f);
    ExpectNear(c->ScreenToCanvas({270, 480}), {0, 0}, 1e-3f, "centre");
    ExpectNear(c->ScreenToCanvas({0, 0}), {-540, 960}, 1e-3f, "top-left corner");
    ExpectNear(c->CanvasToScreen({100, -200}), {320, 580}, 1e-3f, "to screen");
    ExpectNear(c->ScreenToCanvas(c->CanvasToScreen({123, 45})), {123, 45}, 1e-3f, "round trip");
    // Setting the local position moves the anchored position the same way.
    GameObject* box = MakeRect("B", canvas, {0, 0}, {10, 10}, {1, 1});
    RT(box)->SetLocalPosition({-40, 960, 0});
    ExpectNear(RT(box)->AnchoredPosition(), {-40 - 540, 0}, 1e-3f, "anchored from local");
}

}  // namespace
}  // namespace uitest
