/*
 * Runs the shortcuts on small fake objects and, in the last test, on a real Transform inside an
 * engine. A test starts a shortcut through a weak handle, steps the manager and reads the property
 * back from the object. The fixture makes the default ease linear, so half the time means half the
 * way unless a curve, a hop or a shake is being tested. Tweens left unfinished keep writing to the
 * shared object, so tests that start several in a row complete them or call KillAll in between.
 */
#include <gmock/gmock.h>

#include <memory>

#include "TweenFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MotionPreference.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"

using namespace engine;
using ::testing::ElementsAre;

namespace tweentest {
namespace {

// Stand-ins for the scene classes the shortcuts are written against.
struct FakeObject {
    // The scale starts at one and the colour at white, so the expected halves count from there: a
    // scale going to 3 passes 2.
    Vec3 position, localPosition, scale = Vec3::One(), localEuler, euler;
    Vec2 anchored;
    Color color = Color::White();
    float alpha = 1, value = 0, fill = 0;

    Vec3 Position() const { return position; }
    void SetPosition(Vec3 v) { position = v; }
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 v) { localPosition = v; }
    Vec3 LocalScale() const { return scale; }
    void SetLocalScale(Vec3 v) { scale = v; }
    Vec3 LocalEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(Vec3 v) { localEuler = v; }
    Vec3 EulerAngles() const { return euler; }
    void SetEulerAngles(Vec3 v) { euler = v; }
    Vec2 AnchoredPosition() const { return anchored; }
    void SetAnchoredPosition(Vec2 v) { anchored = v; }
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float Value() const { return value; }
    void SetValue(float v) { value = v; }
    float FillAmount() const { return fill; }
    void SetFillAmount(float v) { fill = v; }
};
// An alpha holder: DOFade must pick Alpha() over a colour.
struct FakeGroup {
    float alpha = 1;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

// A weak handle like engine::Handle<T>: reads null once the owner lets go.
template <class T>
struct FakeHandle {
    // Holds no ownership, so resetting the test's shared_ptr destroys the object and leaves this
    // handle empty.
    std::weak_ptr<T> ref;
    // The temporary lock ends with the expression, so the pointer is good only while a test still
    // owns the object. Once the owner is gone this returns null.
    T* Get() const { return ref.lock().get(); }
    explicit operator bool() const { return !ref.expired(); }
    T* operator->() const { return Get(); }
};
// Lets the compiler deduce T, which brace initialisation of FakeHandle at the call would not give.
template <class T>
FakeHandle<T> Weak(const std::shared_ptr<T>& p) {
    return {p};
}

// Compares axis by axis so that a failure shows which one is off. Curve tests pass a wider
// tolerance.
void ExpectNear(Vec3 got, Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

class Shortcuts : public TweenTest {
protected:
    // The base SetUp sets OutQuad, so the linear default has to come after it. The base TearDown
    // puts OutQuad back for the other tests.
    void SetUp() override {
        TweenTest::SetUp();
        Tweens::SetDefaultEase(Ease::Linear);
    }
    // The only owner of the target: resetting it is how a test lets the object die. It is declared
    // before the handle because members are initialised in order and the handle is made from it.
    std::shared_ptr<FakeObject> obj = std::make_shared<FakeObject>();
    FakeHandle<FakeObject> h = Weak(obj);
};

TEST_F(Shortcuts, EachMovesItsOwnProperty) {
    // The tween is started through a function so that it is created after the reset, when the
    // object already has its start values. The reader may return a second axis or channel to show
    // that it was left alone.
    struct Case {
        const char* name;
        std::function<Tween()> start;
        std::function<std::vector<float>()> read;
        std::vector<float> half;
    };
    // Stays valid through all cases because the reset assigns into the same object instead of
    // replacing it, which also keeps the handle and the target pointer good.
    FakeObject& o = *obj;
    // Position, local position and anchor get different nonzero values, so a shortcut that wrote
    // to the wrong property or axis would show. DOMoveX to 0, for example, must give x = 1 while y
    // stays 2.
    auto reset = [&] {
        o = FakeObject{};
        o.position = {2, 2, 2};
        o.localPosition = {4, 4, 4};
        o.anchored = {6, 6};
    };
    const Case cases[] = {
        {"DOMove",
         [&] {
             return DOMove(h, {12, 2, 2}, 1);
         },
         [&] { return std::vector{o.position.x}; },
         {7}},
        {"DOMoveX",
         [&] { return DOMoveX(h, 0, 1); },
         [&] {
             return std::vector{o.position.x, o.position.y};
         },
         {1, 2}},
        {"DOMoveY",
         [&] { return DOMoveY(h, 0, 1); },
         [&] {
             return std::vector{o.position.x, o.position.y};
         },
         {2, 1}},
        {"DOLocalMove",
         [&] {
             return DOLocalMove(h, {0, 0, 0}, 1);
         },
         [&] { return std::vector{o.localPosition.z}; },
         {2}},
        {"DOLocalMoveX",
         [&] { return DOLocalMoveX(h, 8, 1); },
         [&] {
             return std::vector{o.localPosition.x, o.localPosition.y};
         },
         {6, 4}},
        {"DOLocalMoveY",
         [&] { return DOLocalMoveY(h, 8, 1); },
         [&] {
             return std::vector{o.localPosition.x, o.localPosition.y};
         },
         {4, 6}},
        {"DOAnchorPos",
         [&] {
             return DOAnchorPos(h, {0, 0}, 1);
         },
         [&] { return std::vector{o.anchored.x}; },
         {3}},
        {"DOAnchorPosX",
         [&] { return DOAnchorPosX(h, 0, 1); },
         [&] {
             return std::vector{o.anchored.x, o.anchored.y};
         },
         {3, 6}},
        {"DOAnchorPosY",
         [&] { return DOAnchorPosY(h, 0, 1); },
         [&] {
             return std::vector{o.anchored.x, o.anchored.y};
         },
         {6, 3}},
        {"DOScale",
         [&] { return DOScale(h, 3, 1); },
         [&] {
             return std::vector{o.scale.x, o.scale.z};
         },
         {2, 2}},
        {"DOLocalRotate",
         [&] {
             return DOLocalRotate(h, {0, 0, 90}, 1);
         },
         [&] { return std::vector{o.localEuler.z}; },
         {45}},
        {"DORotate",
         [&] {
             return DORotate(h, {0, 0, -90}, 1);
         },
         [&] { return std::vector{o.euler.z}; },
         {-45}},
        {"DOFade colour",
         [&] { return DOFade(h, 0, 1); },
         [&] {
             return std::vector{o.color.a, o.color.r};
         },
         {0.5f, 1}},
        {"DOColor",
         [&] { return DOColor(h, Color::Black(), 1); },
         [&] { return std::vector{o.color.g}; },
         {0.5f}},
        {"DOValue", [&] { return DOValue(h, 1, 1); }, [&] { return std::vector{o.value}; }, {0.5f}},
        {"DOFillAmount", [&] { return DOFillAmount(h, 1, 1); }, [&] { return std::vector{o.fill}; }, {0.5f}},
    };
    for (const Case& c : cases) {
        reset();
        Tween t = c.start();
        ASSERT_TRUE(t.IsActive()) << c.name;
        // The shortcut registers the object's own address as the target, not the handle, so a raw
        // pointer finds the tween.
        EXPECT_TRUE(TweenManager::Instance().IsTweening(obj.get())) << c.name;
        Step(0.5f);
        EXPECT_THAT(c.read(), ::testing::Pointwise(::testing::FloatEq(), c.half)) << c.name;
        // Ends the tween at half time, so that it cannot write into the next case after the reset.
        t.Complete();
    }

    auto group = std::make_shared<FakeGroup>();
    // From 1 to 0.2, half way is 0.6.
    DOFade(Weak(group), 0.2f, 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.6f);
}

// A tween whose target has died is dropped at the next update without OnComplete or OnKill, since
// these callbacks could reach for the dead object. Inside a sequence the item keeps its place in
// time, so what follows it starts when planned.
TEST_F(Shortcuts, ATweenDiesQuietlyWithItsTarget) {
    Tween t = DOLocalMove(h, {10, 0, 0}, 1).OnComplete(Rec("complete")).OnKill(Rec("killed"));
    Step(0.5f);
    obj.reset();
    Step(0.1f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log.empty());  // no callback may touch the dead object

    // Inside a sequence the item just stops writing; the sequence goes on.
    auto other = std::make_shared<FakeObject>();
    float x = 0;
    Sequence s = Sequence::Create().OnComplete(Rec("sequence done"));
    s.Append(DOScale(Weak(other), 2, 1)).Append(Linear(x, 1, 1));
    Step(0.5f);
    other.reset();
    Step(2);
    EXPECT_EQ(x, 1);
    EXPECT_THAT(log, ElementsAre("sequence done"));

    std::shared_ptr<FakeObject> gone;
    // Starting on an empty handle yields an inactive tween and a warning, while a target that dies
    // later logs nothing.
    Tween none = DOMove(Weak(gone), {1, 1, 1}, 1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(m_Log.Take("[warning] tween: DOMove: the target is gone"), 1u)
        << "only a tween started on nothing";
}

TEST_F(Shortcuts, KillByTargetStopsOnlyThatObject) {
    auto other = std::make_shared<FakeObject>();
    DOMoveX(h, 10, 1);
    DOScale(h, 2, 1);
    DOMoveX(Weak(other), 10, 1);
    // Both tweens on the object match, whatever property they drive. They are killed before any
    // update, so x keeps its 0.
    EXPECT_EQ(TweenManager::Instance().Kill(obj.get()), 2);
    Step(0.5f);
    EXPECT_EQ(obj->position.x, 0);
    EXPECT_FLOAT_EQ(other->position.x, 5);
}

// From 350 to 10 the short way is +20, so half way is 360: the angle is written without wrapping.
// FastBeyond360 takes the numbers literally, a turn of -340, and half way is 350 - 170 = 180.
TEST_F(Shortcuts, RotationTakesTheShortWayUnlessToldOtherwise) {
    obj->localEuler = {0, 0, 350};
    DOLocalRotate(h, {0, 0, 10}, 1);
    Step(0.5f);
    EXPECT_NEAR(obj->localEuler.z, 360, 1e-3f);
    TweenManager::Instance().KillAll();

    obj->localEuler = {0, 0, 350};
    DOLocalRotate(h, {0, 0, 10}, 1, RotateMode::FastBeyond360);
    Step(0.5f);
    EXPECT_NEAR(obj->localEuler.z, 180, 1e-3f);
    TweenManager::Instance().KillAll();

    // A spinner: one relative turn per pass, for ever.
    obj->localEuler = {};
    DOLocalRotate(h, {0, 0, -360}, 1.5f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetLoops(-1, LoopType::Incremental);
    // 2.25 seconds are one and a half passes of 1.5, and each pass adds its turn to the last: 1.5
    // * -360 = -540.
    Step(0.75f, 3);
    EXPECT_NEAR(obj->localEuler.z, -540, 1e-3f);
}

// The hop is added to the straight line between start and target. A single hop peaks half way, so
// y is 3 there, and it is gone at the end, where the position must match exactly.
TEST_F(Shortcuts, JumpsHopOverTheStraightLine) {
    DOJump(h, {10, 0, 0}, 3, 1, 1);
    Step(0.5f);
    ExpectNear(obj->position, {5, 3, 0});
    Step(0.5f);
    EXPECT_EQ(obj->position, (Vec3{10, 0, 0}));
    TweenManager::Instance().KillAll();

    obj->localPosition = {};
    // Each hop takes half a second, so the first one peaks at 0.25: the line is at (2, 1) and the
    // height of 2 comes on top.
    DOLocalJump(h, {8, 4, 0}, 2, 2, 1);  // two hops: back on the line half way
    Step(0.25f);
    ExpectNear(obj->localPosition, {2, 1 + 2, 0});
    Step(0.25f);
    ExpectNear(obj->localPosition, {4, 2, 0});
}

// With both controls on the start point x is 10 * u * u * u, so walking the parameter evenly would
// give only 1.25 at half time. Even speed along the length gives 5.
TEST_F(Shortcuts, PathsFollowTheCurveAtConstantSpeed) {
    // Controls bunched at the start: a plain parameter walk would lag far behind the middle.
    DOPath(h, Vec3{0, 0, 0}, Vec3{0, 0, 0}, Vec3{10, 0, 0}, 1);
    Step(0.5f);
    EXPECT_NEAR(obj->position.x, 5, 0.1f);
    Step(0.5f);
    EXPECT_EQ(obj->position, (Vec3{10, 0, 0}));
    TweenManager::Instance().KillAll();

    // A coin fly-in from E to T: leaves vertically, ends horizontally, passes the curve's point.
    const Vec3 e{0, 0, 0}, t{300, 600, 0};
    obj->position = e;
    // The first control lies straight above the start, at (0, 200), and the second level with the
    // end, at (200, 600). These directions set how the curve leaves and arrives.
    const Vec3 c1{e.x, e.y + (t.y - e.y) / 3, -1}, c2{t.x - (t.x - e.x) / 3, t.y, -1};
    DOPath(h, c1, c2, t, 0.3f);
    Step(0.01f);
    // Early on the path has to rise at least five times as much as it moves sideways.
    EXPECT_LT(std::abs(obj->position.x), std::abs(obj->position.y) * 0.2f);
    Step(1);
    EXPECT_EQ(obj->position, t);
    TweenManager::Instance().KillAll();

    // Two segments pass through the waypoint between them.
    obj->position = {};
    // Each segment lists two controls and its end, and starts where the one before it stopped.
    // Both are 10 long, so at even speed the joint falls at half of the 2 seconds.
    DOPath(h, {{{0, 0, 0}, {10, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {10, 10, 0}, {10, 10, 0}}}, 2);
    Step(1);
    ExpectNear(obj->position, {10, 0, 0}, 0.1f);
}

TEST_F(Shortcuts, ShakesAreBoundedRepeatableAndEndAtRest) {
    // Seeds the generator, plays a whole shake and returns its trail. The 20 samples of 0.05 cover
    // the full second, so the last one is the resting position and no shake is left over for the
    // next run.
    auto run = [&](uint64_t seed) {
        Random::Seed(seed);
        obj->localPosition = {100, 50, 0};
        DOShakePosition(h, 1, 40, 10, 90);
        std::vector<Vec3> trail;
        for (int i = 0; i < 20; ++i) {
            Step(0.05f);
            trail.push_back(obj->localPosition);
        }
        return trail;
    };
    const auto a = run(7);
    EXPECT_EQ(a, run(7));
    EXPECT_NE(a, run(8));
    EXPECT_EQ(a.back(), (Vec3{100, 50, 0}));
    // The largest distance from rest guards against a shake that passes the bounds by hardly
    // moving.
    float moved = 0;
    for (const Vec3& p : a) {
        EXPECT_LE(std::abs(p.x - 100), 40.001f);
        EXPECT_LE(std::abs(p.y - 50), 40.001f);
        EXPECT_EQ(p.z, 0);
        moved = std::max(moved, (p - Vec3{100, 50, 0}).Length());
    }
    EXPECT_GT(moved, 10);

    // The wobble of a rotation swings either way about z and returns; scale and punch return too.
    obj->localEuler = {};
    DOShakeRotation(h, 1, 30, 10, 0);
    float low = 0, high = 0;
    for (int i = 0; i < 20; ++i) {
        Step(0.05f);
        low = std::min(low, obj->localEuler.z), high = std::max(high, obj->localEuler.z);
    }
    EXPECT_LT(low, -5);
    EXPECT_GT(high, 5);
    EXPECT_EQ(obj->localEuler, Vec3{});

    // Two passes of 6 seconds take the 24 steps of 0.5 that follow.
    DOShakeScale(h, 6, Vec3{0.15f, 0.15f, 0.15f}, 2, 20).SetLoops(2, LoopType::Yoyo);
    Step(0.5f, 24);
    EXPECT_EQ(obj->scale, Vec3::One());
    DOPunchScale(h, {0.2f, 0.2f, 0}, 0.3f);
    Step(0.05f);
    EXPECT_GT(obj->scale.x, 1.05f);
    Step(1);
    EXPECT_EQ(obj->scale, Vec3::One());
}

// With reduced motion a shake or a punch keeps its length (what waits on it waits as long) and draws
// the same random numbers, but never moves its object.
TEST_F(Shortcuts, ReducedMotionKeepsShakesAndPunchesInPlaceForTheirWholeLength) {
    // This preference is static and the fixture does not reset it, so the test has to switch it
    // off again itself or later tests would run with it.
    MotionPreference::SetReduced(true);
    obj->localPosition = {100, 50, 0};
    bool shook = false, punched = false;
    Random::Seed(3);
    DOShakePosition(h, 1, 40, 10, 90).OnComplete([&] { shook = true; });
    DOPunchScale(h, {0.2f, 0.2f, 0}, 0.3f).OnComplete([&] { punched = true; });
    // Stops at 0.95 seconds: the punch of 0.3 is over and the shake of 1 is not. The next step of
    // 0.06 carries it past the end.
    for (int i = 0; i < 19; ++i) {
        Step(0.05f);
        EXPECT_EQ(obj->localPosition, (Vec3{100, 50, 0}));
        EXPECT_EQ(obj->scale, Vec3::One());
    }
    EXPECT_TRUE(punched);
    EXPECT_FALSE(shook);
    Step(0.06f);
    EXPECT_TRUE(shook);
    // A pop from nothing arrives without springing past its size.
    obj->scale = Vec3{};
    // OutBack normally overshoots its target before settling, so a largest value of exactly 1
    // shows that the overshoot is gone.
    DOScale(h, 1.f, 0.5f).SetEase(Ease::OutBack);
    float largest = 0;
    for (int i = 0; i < 10; ++i) {
        Step(0.05f);
        largest = std::max(largest, obj->scale.x);
    }
    EXPECT_FLOAT_EQ(largest, 1.f);
    EXPECT_EQ(obj->scale, Vec3::One());
    // Taking the next number exposes the state of the generator. The pop is not replayed in the
    // second run, so the two agree only if it draws no numbers either.
    const uint64_t after = Random::Next();
    MotionPreference::SetReduced(false);
    // The same shake in full motion leaves the generator at the same point.
    Random::Seed(3);
    DOShakePosition(h, 1, 40, 10, 90);
    DOPunchScale(h, {0.2f, 0.2f, 0}, 0.3f);
    Step(1.1f);
    EXPECT_EQ(Random::Next(), after);
}

// The real scene classes, on an engine with the tween stage plugged into its frame.
TEST_F(Shortcuts, DriveARealTransformThroughTheFrameLoop) {
    // The engine's own frame updates the tweens here, so this test calls engine.Step and not the
    // fixture's Step.
    Engine engine;
    TweenManager::Install(engine.Services());
    GameObject* go = GameObject::Create("coin");
    ASSERT_NE(go, nullptr);
    Handle<Transform> tr(go->GetTransform());
    Tween t = DOLocalMove(tr, {0, 160, 0}, 1).OnKill(Rec("killed"));
    engine.Step(0.5);
    EXPECT_NEAR(go->GetTransform()->LocalPosition().y, 80, 1e-3f);
    EXPECT_TRUE(TweenManager::Instance().IsTweening(go->GetTransform()));
    Object::Destroy(go);
    engine.Step(0.1);  // destroyed at the end of this frame
    // The first step after Destroy still ends with the object's removal. This second one lets the
    // tween find its target gone and drop out without its kill callback.
    engine.Step(0.1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace tweentest
