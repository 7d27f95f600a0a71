#include "UITestFixture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

using engine::PointerPhase;
using engine::ScrollRect;

// A 400 x 400 vertical view over a 400 x 1200 content pinned at its top: 800 units can scroll.
class ScrollRects : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject* canvas = MakeCanvas();
        GameObject* view = MakeBox("view", canvas, {0, 0}, {400, 400});
        view->AddComponent<engine::RectMask2D>();
        m_Content = MakeRect("content", view, {0, 0}, {400, 1200}, {0.5f, 1});
        RT(m_Content)->SetPivot({0.5f, 1});
        m_Scroll = view->AddComponent<ScrollRect>();
        m_Scroll->SetContent(RT(m_Content));
        m_Scroll->SetHorizontal(false);
        m_Scroll->onValueChanged.AddListener([this](Vec2 p) { m_Changes.push_back(p); });
        Frame();
    }
    float Y() const { return RT(m_Content)->AnchoredPosition().y; }
    // Drags the finger by `dy` pixels (negative: up) over `frames` frames, then lifts it.
    void Fling(float dy, int frames) {
        Vec2 at{540, 960};
        Events().SimulatePointer(PointerPhase::Down, at, 0);
        for (int i = 1; i <= frames; ++i) {
            Events().SimulatePointer(PointerPhase::Move, at + Vec2{0, dy * float(i) / float(frames)}, 0);
            Frame();
        }
        Events().SimulatePointer(PointerPhase::Up, at + Vec2{0, dy}, 0);
    }
    void Run(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) Frame();
    }

    GameObject* m_Content = nullptr;
    ScrollRect* m_Scroll = nullptr;
    std::vector<Vec2> m_Changes;
};

TEST_F(ScrollRects, InertiaGlidesThenStopsInsideTheLimits) {
    Fling(-300, 10);
    float atRelease = Y();
    EXPECT_GT(atRelease, 250);  // the content followed the finger (minus the drag threshold)
    EXPECT_GT(m_Scroll->Velocity().y, 0);
    Run(0.2);
    EXPECT_GT(Y(), atRelease);  // still gliding
    Run(10);
    EXPECT_EQ(m_Scroll->Velocity(), Vec2(0, 0));
    float settled = Y();
    Run(0.5);
    EXPECT_EQ(Y(), settled);
    EXPECT_GE(settled, 0);
    EXPECT_LE(settled, 800.01f);
    EXPECT_FALSE(m_Changes.empty());
}

TEST_F(ScrollRects, ElasticPullSpringsBackAndClampedStopsAtTheEdge) {
    Fling(200, 10);  // pull down past the top
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -200);  // rubber band: less than the finger moved
    Run(1);
    EXPECT_NEAR(Y(), 0, 0.5f);

    m_Scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    m_Scroll->SetVelocity({0, 20000});
    Run(1);
    EXPECT_FLOAT_EQ(Y(), 800);
    EXPECT_FLOAT_EQ(m_Scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollRects, NormalizedPositionRoundTrips) {
    EXPECT_FLOAT_EQ(m_Scroll->VerticalNormalizedPosition(), 1);  // top shown
    for (float v : {0.25f, 0.f, 1.f, 0.6f}) {
        m_Scroll->SetVerticalNormalizedPosition(v);
        EXPECT_NEAR(Y(), (1 - v) * 800, 1e-3f);
        EXPECT_NEAR(m_Scroll->VerticalNormalizedPosition(), v, 1e-5f);
    }
    ASSERT_FALSE(m_Changes.empty());
    EXPECT_NEAR(m_Changes.back().y, 0.6f, 1e-5f);
    // Horizontal scrolling is off: a horizontal fling leaves x alone.
    m_Scroll->SetVelocity({500, 0});
    Run(0.5);
    EXPECT_EQ(RT(m_Content)->AnchoredPosition().x, 0);
}

}  // namespace
}  // namespace uitest
