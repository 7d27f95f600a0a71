/*
 * Exercises text helpers that measure in UTF-16 units, a list shuffle, and scene helpers for
 * showing objects, clearing children, delayed calls and a damped shake. The text tests are mostly
 * tables of inputs and results. The scene tests share a fixture that owns an engine and empties
 * the shared tween manager before and after each test. They move time forward with m_Engine.Step
 * and then read counters or logs filled by callbacks, so the size and order of the steps are part
 * of what is tested.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "util/ExtensionMethod.h"

using engine::GameObject;
using testing::ElementsAre;
using testing::ElementsAreArray;
using ws::ExtensionMethod;

namespace {

// ---- Texts and lists ----------------------------------------------------------------------------

TEST(ExtensionMethodText, CompareOrdersByUtf16LengthThenCodeUnit) {
    struct Case {
        const char* a;
        const char* b;
        // Compared exactly, so the result has to be -1, 0 or 1 and not just carry the right sign.
        int32_t expected;
    } cases[] = {
        {"AB", "ABC", -1},
        {"ZZ", "AAA", -1},  // any two letters before any three
        {"AB", "AC", -1},
        {"AC", "AB", 1},
        {"AB", "AB", 0},
        {"", "A", -1},
        {"", "", 0},
        {"Ab", "AB", 1},
        // é is one UTF-16 unit (two UTF-8 bytes), so it is shorter than "ab".
        {"\xC3\xA9", "ab", -1},
        // U+1F600 is two UTF-16 units (four bytes): shorter than "abc".
        {"\xF0\x9F\x98\x80", "abc", -1},
        // Same length: the high surrogate 0xD83D sorts before U+FF71 although the code point is larger.
        {"\xF0\x9F\x98\x80",
         "\xEF\xBD\xB1"
         "a",
         -1},
    };
    // Swapping the arguments must flip the sign, or a sort built on this order would be
    // inconsistent.
    for (const Case& c : cases) {
        EXPECT_EQ(ExtensionMethod::Compare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(ExtensionMethod::Compare(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(ExtensionMethodText, Utf16LengthCountsMalformedBytesAsReplacements) {
    struct Case {
        const char* text;
        // One unit for a code point up to U+FFFF, two above it, and one for each replacement of
        // malformed bytes.
        int32_t units;
    } cases[] = {
        {"", 0},
        {"WORD", 4},
        {"caf\xC3\xA9", 4},
        {"\xE2\x82\xAC", 1},       // euro sign, three bytes
        {"\xF0\x9F\x98\x80!", 3},  // surrogate pair plus one
        {"\xFF", 1},               // never valid
        {"\xE2\x82", 1},           // cut short: one replacement for the valid prefix
        {"\xC3(", 2},              // bad continuation: replacement, then "("
        {"\xED\xA0\x80", 3},       // an encoded surrogate is three bad bytes
        {"\xC0\xAF", 2},           // overlong "/"
        {"\xF4\x90\x80\x80", 4},   // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(ExtensionMethod::Utf16Length(c.text), c.units) << c.text;
}

TEST(ExtensionMethodText, SortBothWays) {
    std::vector<std::string> words{"CDE", "AC", "ABCD", "B", "AB"};
    ExtensionMethod::Sort(words, true);
    EXPECT_THAT(words, ElementsAre("B", "AB", "AC", "CDE", "ABCD"));
    // Descending order reverses the length rule and the letter rule together, so the result is the
    // exact mirror of the ascending one.
    ExtensionMethod::Sort(words, false);
    EXPECT_THAT(words, ElementsAre("ABCD", "CDE", "AC", "AB", "B"));
    std::vector<std::string> none;
    ExtensionMethod::Sort(none, true);
    EXPECT_TRUE(none.empty());
}

// Total adds UTF-16 lengths and, with addSpace, one for each gap between neighbours: 2 + 3 + 1 =
// 6. One word has no gap, and an empty list must give 0 rather than -1. The last row is 4 + 2 + 1
// = 7.
TEST(ExtensionMethodText, Total) {
    struct Case {
        std::vector<std::string> list;
        bool addSpace;
        int32_t expected;
    } cases[] = {
        {{"AB", "CDE"}, false, 5},
        {{"AB", "CDE"}, true, 6},
        {{"WORD"}, true, 4},
        {{}, false, 0},
        {{}, true, 0},
        {{"caf\xC3\xA9", "\xF0\x9F\x98\x80"}, true, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtensionMethod::Total(c.list, c.addSpace), c.expected);
}

TEST(ExtensionMethodList, ShuffleKeepsTheItemsAndLeavesOneItemAlone) {
    // A fixed seed makes the run repeatable. The check on the long list ignores order, so it does
    // not depend on what this seed produces.
    engine::Random::Seed(7);
    std::vector<int> one{42};
    ExtensionMethod::Shuffle(one);
    EXPECT_THAT(one, ElementsAre(42));
    std::vector<int> none;
    ExtensionMethod::Shuffle(none);
    EXPECT_TRUE(none.empty());
    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    ExtensionMethod::Shuffle(many);
    EXPECT_THAT(many, testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

// ---- Scene objects --------------------------------------------------------------------------------

// Counts the enable and disable hooks of its object.
class Counter : public engine::Component {
public:
    int enables = 0, disables = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// Records the order its objects are destroyed in.
class DestroyProbe : public engine::Component {
public:
    // The log is borrowed and must outlive the object, because it is written when the object is
    // destroyed, not when Destroy is asked for.
    explicit DestroyProbe(std::vector<std::string>* log) : m_Log(log) {}

protected:
    void OnDestroy() override { m_Log->push_back(GetGameObject()->Name()); }

private:
    std::vector<std::string>* m_Log;
};

// Adds nothing of its own; it gives DelayToInvoke a component to run its routine on.
class Host : public engine::Component {};

// Gives each scene test a fresh engine, while the tween manager is one instance shared by all of
// them.
class SceneHelpers : public testing::Test {
protected:
    void SetUp() override {
        // Tweens left by an earlier test would otherwise be stepped by this engine and could touch
        // objects that are gone.
        engine::TweenManager::Instance().KillAll();
        engine::TweenManager::Install(m_Engine.Services());
    }
    // TearDown runs before m_Engine is destroyed, so the tweens go while the engine still exists.
    void TearDown() override { engine::TweenManager::Instance().KillAll(); }
    engine::Engine m_Engine;
};

TEST_F(SceneHelpers, SafeSetActiveOnlyActsOnAChange) {
    GameObject* obj = GameObject::Create("panel");
    Counter* counter = obj->AddComponent<Counter>();
    // Adding a component to an active object enables it at once, so the counts below start from
    // one.
    ASSERT_EQ(counter->enables, 1);

    ExtensionMethod::SafeSetActive(obj, true);  // already shown
    EXPECT_EQ(counter->enables, 1);
    EXPECT_EQ(counter->disables, 0);
    ExtensionMethod::SafeSetActive(counter, false);
    // The component overload has already hidden this object, so the second call must not add
    // another disable.
    ExtensionMethod::SafeSetActive(obj, false);
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_EQ(counter->disables, 1);
    ExtensionMethod::SafeSetActive(obj, true);
    EXPECT_EQ(counter->enables, 2);

    // The object's own flag decides, not whether it shows: a child under a hidden parent stays as set.
    GameObject* child = GameObject::Create("child", obj);
    obj->SetActive(false);
    ExtensionMethod::SafeSetActive(child, true);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    // The casts choose the overload, since a bare nullptr would fit both. A null target is
    // ignored.
    ExtensionMethod::SafeSetActive(static_cast<GameObject*>(nullptr), true);
    ExtensionMethod::SafeSetActive(static_cast<engine::Component*>(nullptr), false);
}

TEST_F(SceneHelpers, ClearTransformChildDestroysEveryChildLastFirst) {
    std::vector<std::string> destroyed;
    GameObject* parent = GameObject::Create("list");
    for (const char* name : {"a", "b", "c"})
        GameObject::Create(name, parent)->AddComponent<DestroyProbe>(&destroyed);
    // Hangs under "a", the first child, so it goes with the last of the three to be cleared.
    GameObject::Create("grandchild", parent->Child(0))->AddComponent<DestroyProbe>(&destroyed);

    ExtensionMethod::ClearTransformChild(parent->GetTransform());
    EXPECT_EQ(parent->ChildCount(), 3u);  // freed at the end of the frame, as every Destroy
    m_Engine.Step(0.016);
    EXPECT_EQ(parent->ChildCount(), 0u);
    // Four entries are the three children and the grandchild. Only "c" and "b" have a fixed place;
    // the order of "a" and its own child is left open.
    ASSERT_EQ(destroyed.size(), 4u);
    EXPECT_EQ(destroyed[0], "c");
    EXPECT_EQ(destroyed[1], "b");

    ExtensionMethod::ClearTransformChild(parent);  // nothing left: no harm
    ExtensionMethod::ClearTransformChild(static_cast<engine::Transform*>(nullptr));
    m_Engine.Step(0.016);
    EXPECT_EQ(destroyed.size(), 4u);
}

TEST_F(SceneHelpers, DelayToInvokeCallsAfterTheDelayOnce) {
    Host* host = GameObject::Create("wheel")->AddComponent<Host>();
    int calls = 0;
    engine::RoutineHandle h = ExtensionMethod::DelayToInvoke(
        host, [&] { ++calls; }, 0.8f);
    ASSERT_TRUE(h);
    // 0.5 s is short of the 0.8 s delay; the next step brings the total to 0.85 s and passes it.
    m_Engine.Step(0.5);
    EXPECT_EQ(calls, 0);
    m_Engine.Step(0.35);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(h.Finished());
    m_Engine.Step(1.0);
    EXPECT_EQ(calls, 1);

    // A null action just ends the routine.
    engine::RoutineHandle empty = ExtensionMethod::DelayToInvoke(host, nullptr, 0.1f);
    m_Engine.Step(0.2);
    EXPECT_TRUE(empty.Finished());
}

TEST_F(SceneHelpers, DelayToInvokeDiesWithItsOwner) {
    int calls = 0;
    // Without an owner there is nothing to run the routine, so the returned handle is empty.
    EXPECT_FALSE(ExtensionMethod::DelayToInvoke(
        nullptr, [&] { ++calls; }, 0.1f));

    GameObject* obj = GameObject::Create("dialog");
    Host* host = obj->AddComponent<Host>();
    ExtensionMethod::DelayToInvoke(
        host, [&] { ++calls; }, 0.5f);
    obj->SetActive(false);  // hiding the owner stops its routines
    m_Engine.Step(1.0);
    EXPECT_EQ(calls, 0);
    // An inactive owner is refused up front with an empty handle, and the step after it shows that
    // no call was queued.
    EXPECT_FALSE(ExtensionMethod::DelayToInvoke(
        host, [&] { ++calls; }, 0.1f));  // inactive owner
    m_Engine.Step(1.0);
    EXPECT_EQ(calls, 0);
}

// ---- Damped shake -----------------------------------------------------------------------------------

struct ShakeCase {
    const char* name;
    float duration, range, weaken;
    int steps;                    // slots the duration is cut into, minus one
    std::vector<double> offsets;  // expected local-x targets relative to rest, in order
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << c.name;
}

class Shake : public SceneHelpers, public testing::WithParamInterface<ShakeCase> {};

// Steps the shake move by move and checks the position at the end of each. The timing comes from
// the duration and step count alone, so a wrong number of moves shows up as a wrong position.
TEST_P(Shake, VisitsEveryTargetAtItsTimeAndEndsAtRest) {
    const ShakeCase& c = GetParam();
    GameObject* tip = GameObject::Create("tip");
    // A rest position away from zero shows that offsets are relative and that y and z are left
    // alone.
    tip->GetTransform()->SetLocalPosition({100, 7, 3});
    int done = 0;
    engine::Sequence seq = ExtensionMethod::DoShakeLocalPosX(tip->GetTransform(), c.duration, c.range,
                                                             c.weaken, [&] { ++done; });
    ASSERT_TRUE(seq.IsActive());
    EXPECT_NEAR(seq.Duration(), c.duration, 1e-5);

    // For 0.64 s and 8 steps there are 9 slots of about 0.071 s. The ten moves fill them as half +
    // 8 full + half.
    const double slot = double(c.duration) / (c.steps + 1), half = slot / 2;
    for (size_t i = 0; i < c.offsets.size(); ++i) {
        // The first move leaves rest and the last returns to it, so each takes half a slot; the
        // moves between swing from one side to the other and take a full one.
        m_Engine.Step(i == 0 || i + 1 == c.offsets.size() ? half : slot);
        EXPECT_NEAR(tip->GetTransform()->LocalPosition().x, 100 + c.offsets[i], 2e-3) << "move " << i;
        EXPECT_EQ(done, i + 1 == c.offsets.size() ? 1 : 0) << "move " << i;
    }
    EXPECT_FLOAT_EQ(tip->GetTransform()->LocalPosition().y, 7);
    EXPECT_FLOAT_EQ(tip->GetTransform()->LocalPosition().z, 3);
    m_Engine.Step(0.5);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(seq.IsActive());
}

// Each target is the previous one times -weaken, until its size is one or less, and then comes
// rest. 40 needs eight weakenings at 0.6, because the seventh still leaves 1.12 and the eighth
// 0.67. In HalfWeaken 4, -2, 1 stops at exactly 1, and 0.5 starts within one unit, so it has no
// weakening at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, Shake,
    testing::Values(ShakeCase{"WordPreview",
                              0.64f,
                              40,
                              0.6f,
                              8,
                              {40, -24, 14.4, -8.64, 5.184, -3.1104, 1.86624, -1.119744, 0.6718464, 0}},
                    ShakeCase{"NegativeStart",
                              0.64f,
                              -40,
                              0.6f,
                              8,
                              {-40, 24, -14.4, 8.64, -5.184, 3.1104, -1.86624, 1.119744, -0.6718464, 0}},
                    ShakeCase{"HalfWeaken", 0.5f, 4, 0.5f, 2, {4, -2, 1, 0}},
                    ShakeCase{"WithinOneUnit", 0.2f, 0.5f, 0.6f, 0, {0.5, 0}}),
    [](const testing::TestParamInfo<ShakeCase>& info) { return std::string(info.param.name); });

TEST_F(SceneHelpers, ShakeStopsQuietlyWhenItsObjectGoes) {
    GameObject* tip = GameObject::Create("tip");
    int done = 0;
    engine::Sequence seq =
        ExtensionMethod::DoShakeLocalPosX(tip->GetTransform(), 0.64f, 40, 0.6f, [&] { ++done; });
    m_Engine.Step(0.1);
    engine::Object::Destroy(tip);
    m_Engine.Step(0.1);
    // The steps after Destroy add up to 1.1 s, well past the 0.64 s shake, so a completion call
    // would have come by now.
    m_Engine.Step(1.0);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(done, 0);
}

TEST_F(SceneHelpers, ShakeWithAWeakeningThatNeverSettlesIsSkipped) {
    GameObject* tip = GameObject::Create("tip");
    tip->GetTransform()->SetLocalPosition({10, 0, 0});
    // A factor of 1 or more never shrinks the swing, and zero and negative factors are refused
    // too. NAN makes every ordered comparison false, so it passes a check written only as "weaken
    // >= 1".
    for (float weaken : {1.f, 1.5f, 0.f, -0.5f, NAN}) {
        int done = 0;
        engine::Sequence seq =
            ExtensionMethod::DoShakeLocalPosX(tip->GetTransform(), 0.64f, 40, weaken, [&] { ++done; });
        EXPECT_FALSE(seq.IsActive()) << weaken;
        EXPECT_EQ(done, 1) << weaken;  // whatever waits for the shake still goes on
    }
    int done = 0;
    EXPECT_FALSE(ExtensionMethod::DoShakeLocalPosX(nullptr, 0.64f, 40, 0.6f, [&] { ++done; }).IsActive());
    EXPECT_EQ(done, 1);
    // Infinity times 0.6 is still infinity, so this range would never come down to one unit. The
    // call also shows that the callback may be left out.
    EXPECT_FALSE(ExtensionMethod::DoShakeLocalPosX(tip->GetTransform(), 0.64f, INFINITY, 0.6f).IsActive());
    m_Engine.Step(1.0);
    // After a full second the object is still at rest, so none of the refused shakes left a tween
    // running.
    EXPECT_FLOAT_EQ(tip->GetTransform()->LocalPosition().x, 10);
}

}  // namespace
