#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FxFixture.h"
#include "engine/fx/BoxCollider2D.h"
#include "engine/fx/CircleCollider2D.h"
#include "engine/fx/Physics2D.h"
#include "engine/tween/Shortcuts.h"

namespace fxtest {
namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;

// Writes "enter <tag>" / "exit <tag>" for the other collider.
class Listener : public engine::Component, public engine::TriggerReceiver2D {
public:
    std::vector<std::string> heard;
    void OnTriggerEnter2D(Collider2D& other) override { heard.push_back("enter " + other.Tag()); }
    void OnTriggerExit2D(Collider2D& other) override { heard.push_back("exit " + other.Tag()); }
};

class TriggerTest : public FxTest {
protected:
    // A plain object at `pos` with a collider of type C.
    template <class C>
    C* Make(const std::string& name, Vec3 pos, bool trigger, const std::string& tag,
            GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->GetTransform()->SetLocalPosition(pos);
        auto* c = go->AddComponent<C>();
        c->SetIsTrigger(trigger);
        c->SetTag(tag);
        return c;
    }
    static Listener* Listen(Collider2D* c) { return c->GetGameObject()->AddComponent<Listener>(); }
    using Heard = std::vector<std::string>;
};

TEST_F(TriggerTest, EnterFiresOnceWhenOverlapStartsAndExitWhenItEnds) {
    auto* needle = Make<BoxCollider2D>("Needle", {0, 0, 0}, false, "Needle");
    needle->SetSize({10, 40});
    auto* marker = Make<CircleCollider2D>("Marker", {-100, 0, 0}, true, "LuckyPlateAudio");
    marker->SetRadius(5);
    Listener* atNeedle = Listen(needle);
    Listener* atMarker = Listen(marker);

    Step(1.0 / 60);
    EXPECT_TRUE(atNeedle->heard.empty());
    // Slide the marker through the needle 4 units a frame: it overlaps from x = -10 to x = 10.
    for (int i = 0; i < 50; ++i) {
        marker->GetTransform()->SetLocalPosition({-100 + 4.f * float(i + 1), 0, 0});
        Step(1.0 / 60);
        bool inside = std::abs(-100 + 4.f * float(i + 1)) <= 10;
        EXPECT_EQ(engine::Physics2D::Instance().IsTouching(*needle, *marker), inside) << i;
    }
    EXPECT_EQ(atNeedle->heard, (Heard{"enter LuckyPlateAudio", "exit LuckyPlateAudio"}));
    EXPECT_EQ(atMarker->heard, (Heard{"enter Needle", "exit Needle"}));
}

TEST_F(TriggerTest, MarkersOnATurningWheelPassTheNeedle) {
    // Eight markers on a wheel of radius 100; the needle sits at the top. One full turn by tween.
    GameObject* wheel = GameObject::Create("Wheel");
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 45 * engine::kDeg2Rad;
        auto* m = Make<BoxCollider2D>("Marker" + std::to_string(i), {100 * std::sin(a), 100 * std::cos(a), 0},
                                      true, "LuckyPlateAudio", wheel);
        m->SetSize({4, 4});
    }
    auto* needle = Make<CircleCollider2D>("Needle", {0, 100, 0}, false, "Needle");
    needle->SetRadius(3);
    Listener* ticks = Listen(needle);
    Step(1.0 / 60);
    ASSERT_EQ(ticks->heard.size(), 1u);  // marker 0 starts under the needle
    engine::DOLocalRotate(wheel->GetTransform()->GetHandle<engine::Transform>(), {0, 0, -350}, 1.f,
                          engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear);
    Step(1.0 / 120, 130);
    int enters = 0;
    for (const std::string& h : ticks->heard) enters += h == "enter LuckyPlateAudio";
    EXPECT_EQ(enters, 8);  // marker 0 once at the start, then the seven others as they come by
}

TEST_F(TriggerTest, OnlyPairsWithATriggerOnDifferentObjectsReport) {
    auto* a = Make<BoxCollider2D>("A", {0, 0, 0}, false, "A");
    auto* b = Make<BoxCollider2D>("B", {0.5f, 0, 0}, false, "B");
    auto* same = a->GetGameObject()->AddComponent<CircleCollider2D>();
    same->SetIsTrigger(true);
    same->SetTag("Same");
    Listener* la = Listen(a);
    Listener* lb = Listen(b);
    Step(1.0 / 60);
    // a-b: no trigger; a-same: one object; same-b counts, and "same" belongs to A's object.
    EXPECT_EQ(la->heard, (Heard{"enter B"}));
    EXPECT_EQ(lb->heard, (Heard{"enter Same"}));
}

TEST_F(TriggerTest, DisablingOrDestroyingOneSideEndsTheOverlap) {
    for (bool destroy : {false, true}) {
        auto* zone = Make<BoxCollider2D>("Zone", {0, 0, 0}, true, "Zone");
        auto* coin = Make<CircleCollider2D>("Coin", {0, 0, 0}, false, "Coin");
        Listener* l = Listen(zone);
        Step(1.0 / 60);
        if (destroy)
            engine::Object::Destroy(coin->GetGameObject());
        else
            coin->SetEnabled(false);
        Step(1.0 / 60, 2);
        EXPECT_EQ(l->heard, (Heard{"enter Coin", "exit Coin"})) << destroy;
        EXPECT_EQ(engine::Physics2D::Instance().TouchingCount(), 0u);
        engine::Object::DestroyImmediate(zone->GetGameObject());
        if (!destroy) engine::Object::DestroyImmediate(coin->GetGameObject());
    }
}

TEST_F(TriggerTest, ShapesOverlapInWorldSpace) {
    struct Case {
        const char* name;
        bool circleA;
        Vec3 posA, eulerA, scaleA;
        bool circleB;
        Vec3 posB;
        bool overlap;
    };
    // Unit boxes (size 1) and circles (radius 0.5).
    const Case cases[] = {
        {"boxes side by side, touching", false, {0, 0, 0}, {}, {1, 1, 1}, false, {1, 0, 0}, true},
        {"boxes apart", false, {0, 0, 0}, {}, {1, 1, 1}, false, {1.1f, 0, 0}, false},
        {"rotated box reaches a box its square would miss",
         false,
         {0, 0, 0},
         {0, 0, 45},
         {1, 1, 1},
         false,
         {1.15f, 0, 0},
         true},
        {"rotated box clears a box at its flank",
         false,
         {0, 0, 0},
         {0, 0, 45},
         {1, 1, 1},
         false,
         {1.0f, 1.0f, 0},
         false},
        {"scaled box reaches further", false, {0, 0, 0}, {}, {3, 1, 1}, false, {1.9f, 0, 0}, true},
        {"circles touching", true, {0, 0, 0}, {}, {1, 1, 1}, true, {1, 0, 0}, true},
        {"circles apart", true, {0, 0, 0}, {}, {1, 1, 1}, true, {1.01f, 0, 0}, false},
        {"scaled circle", true, {0, 0, 0}, {}, {2, 2, 1}, true, {1.4f, 0, 0}, true},
        {"circle near a box corner but outside it",
         true,
         {0.9f, 0.9f, 0},
         {},
         {1, 1, 1},
         false,
         {0, 0, 0},
         false},
        {"circle on a box edge", true, {0.95f, 0, 0}, {}, {1, 1, 1}, false, {0, 0, 0}, true},
        {"circle inside a big box", true, {0, 0, 0}, {}, {0.1f, 0.1f, 1}, false, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        GameObject* ga = GameObject::Create("A");
        GameObject* gb = GameObject::Create("B");
        ga->GetTransform()->SetLocalPosition(c.posA);
        ga->GetTransform()->SetLocalEulerAngles(c.eulerA);
        ga->GetTransform()->SetLocalScale(c.scaleA);
        gb->GetTransform()->SetLocalPosition(c.posB);
        Collider2D* a = c.circleA ? static_cast<Collider2D*>(ga->AddComponent<CircleCollider2D>())
                                  : ga->AddComponent<BoxCollider2D>();
        Collider2D* b = c.circleB ? static_cast<Collider2D*>(gb->AddComponent<CircleCollider2D>())
                                  : gb->AddComponent<BoxCollider2D>();
        EXPECT_EQ(a->OverlapsWith(*b), c.overlap) << c.name;
        EXPECT_EQ(b->OverlapsWith(*a), c.overlap) << c.name << " (reversed)";
        engine::Object::DestroyImmediate(ga);
        engine::Object::DestroyImmediate(gb);
    }
}

}  // namespace
}  // namespace fxtest
