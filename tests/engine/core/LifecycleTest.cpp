/*
 * Pins down which hooks a component receives, in what order, and in which part of a frame. Small
 * components write to the shared event list, and Take empties it between phases, so each
 * expectation covers only what happened since the last one. Awake and OnEnable run inside the call
 * that creates or activates, while Start, Update and LateUpdate need a Step. The later tests
 * destroy objects, throw or create new ones from inside hooks, to show that a running pass copes
 * with changes to its own set of objects.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "EngineFixture.h"
#include "engine/core/internal/RoutineScheduler.h"

using engine::GameObject;
using engine::Handle;
using engine::Object;
using testing::ElementsAre;

namespace enginetest {
namespace {

using Lifecycle = EngineTest;

TEST_F(Lifecycle, HooksRunInOrderFromCreationToDestroy) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));
    m_Engine.Step(0.1);
    m_Engine.Step(0.1);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));
    Object::Destroy(go);
    m_Engine.Step(0.1);  // marked objects are skipped by the passes, then freed at the end
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "a.OnDestroy"));
}

// A component is awake only if its object and every parent are active. Here the child's own flag
// goes off and on while the parent's changes separately, and Awake comes just once, at the first
// moment both are on. Start is still owed when the parent is hidden, so it follows the second
// OnEnable instead of being lost.
TEST_F(Lifecycle, ActivationFollowsTheHierarchy) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    child->SetActive(false);
    child->AddComponent<Probe>();
    EXPECT_TRUE(Take().empty()) << "nothing wakes on an inactive object";

    parent->SetActive(false);
    child->SetActive(true);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(Take().empty()) << "an inactive parent keeps the child asleep";

    parent->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_THAT(Take(), ElementsAre("c.Awake", "c.OnEnable"));

    parent->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("c.OnDisable"));
    m_Engine.Step(0.1);
    EXPECT_TRUE(Take().empty()) << "no Start or Update while hidden";
    parent->SetActive(true);
    m_Engine.Step(0.1);
    EXPECT_THAT(Take(), ElementsAre("c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"));
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdate) {
    auto* p = GameObject::Create("a")->AddComponent<Probe>();
    m_Engine.Step(0.1);
    // Drops the events of the first frame, Start included, so that a repeated Start would show up
    // in the last check.
    Take();
    p->SetEnabled(false);
    m_Engine.Step(0.1);
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable"));
    p->SetEnabled(true);
    m_Engine.Step(0.1);
    EXPECT_THAT(Take(), ElementsAre("a.OnEnable", "a.Update", "a.LateUpdate")) << "Start runs only once";
}

// Creates a probe object from inside its Update, once.
class Spawner : public engine::Component {
protected:
    void Update() override {
        Events().push_back("spawner.Update");
        // The new object's Awake and OnEnable run inside AddComponent, in the middle of the update
        // pass. The flag keeps later frames from adding more.
        if (!m_Done) GameObject::Create("late")->AddComponent<Probe>();
        m_Done = true;
    }
    bool m_Done = false;
};

// The new probe gets neither Update nor LateUpdate in the frame that made it. In the next frame
// its Start comes before all updates, even that of the older spawner.
TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    GameObject::Create("s")->AddComponent<Spawner>();
    m_Engine.Step(0.1);
    EXPECT_THAT(Take(), ElementsAre("spawner.Update", "late.Awake", "late.OnEnable"));
    m_Engine.Step(0.1);
    EXPECT_THAT(Take(), ElementsAre("late.Start", "spawner.Update", "late.Update", "late.LateUpdate"));
}

// Destroys a list of objects from its Update: deferred or at once.
class Destroyer : public engine::Component {
public:
    // Held as handles, so a target that was freed in the meantime reads as null instead of
    // dangling.
    std::vector<Handle<GameObject>> targets;
    bool immediate = false;

protected:
    void Update() override {
        for (auto& t : targets) {
            if (immediate)
                Object::DestroyImmediate(t.Get());
            else
                Object::Destroy(t.Get());
        }
        // The list is used up in one Update, so later frames do not destroy the same objects
        // again.
        targets.clear();
    }
};

TEST_F(Lifecycle, DeferredDestroyRunsAfterEverythingElseInTheFrame) {
    // The destroyer is created before the victim so that its Update comes first. In the other
    // order the victim would record an Update before it was marked.
    auto* d = GameObject::Create("d")->AddComponent<Destroyer>();
    GameObject* victim = GameObject::Create("v");
    victim->AddComponent<Probe>();
    // This frame uses up the victim's Start and first updates while targets is still empty.
    m_Engine.Step(0.1);
    Take();
    m_Engine.Services().render = [] { Events().push_back("render"); };
    m_Engine.Services().dispatcher = [] { Events().push_back("dispatcher"); };
    Handle<GameObject> weak(victim);
    d->targets.push_back(weak);
    m_Engine.Step(0.1);
    // The victim's own Update and LateUpdate are skipped once it is marked; it is freed after render
    // and before the dispatcher, the last stage.
    EXPECT_THAT(Take(), ElementsAre("render", "v.OnDisable", "v.OnDestroy", "dispatcher"));
    EXPECT_FALSE(weak);
}

TEST_F(Lifecycle, DestroyImmediateInsideAPassIsTolerated) {
    auto* d = GameObject::Create("d")->AddComponent<Destroyer>();
    std::vector<Handle<GameObject>> victims;
    for (const char* name : {"x", "y"}) {
        GameObject* v = GameObject::Create(name);
        v->AddComponent<Probe>();
        victims.emplace_back(v);
    }
    m_Engine.Step(0.1);
    Take();
    // This is a copy: the destroyer clears its own list, and the handles in victims remain for the
    // null checks at the end.
    d->targets = victims;
    d->immediate = true;
    m_Engine.Step(0.1);
    // Each victim is torn down completely inside its DestroyImmediate call, so x is finished
    // before y begins. Neither records an Update, though both were due later in the same pass.
    EXPECT_THAT(Take(), ElementsAre("x.OnDisable", "x.OnDestroy", "y.OnDisable", "y.OnDestroy"));
    EXPECT_FALSE(victims[0]);
    EXPECT_FALSE(victims[1]);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    Handle<Probe> weak(p);
    Object::Destroy(p);
    EXPECT_TRUE(weak) << "still there until the end of the frame";
    m_Engine.Step(0.1);
    EXPECT_FALSE(weak);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    // GetComponent already finds no Probe, so the one component counted is the Transform that the
    // object was created with.
    EXPECT_EQ(go->ComponentCount(), 1u);  // the Transform stays
    Object::DestroyImmediate(go->GetTransform());
    EXPECT_EQ(go->ComponentCount(), 1u) << "a Transform cannot be removed";
    EXPECT_EQ(m_Log.Take("[error] scene: the Transform of \"a\" cannot be destroyed"), 1u);
}

// Mirrors a component singleton: a second one destroys its own object while waking.
class Single : public engine::Component {
public:
    // Static, so it outlives the engine of a single test. OnDestroy has to reset it, or the next
    // user would find a dangling pointer.
    static inline Single* instance = nullptr;

protected:
    void Awake() override {
        if (instance)
            Object::DestroyImmediate(GetGameObject());
        else
            instance = this;
    }
    void OnDestroy() override {
        // The comparison matters for the rejected second component: its OnDestroy must not clear
        // the pointer to the first.
        if (instance == this) instance = nullptr;
    }
};

TEST_F(Lifecycle, ComponentThatDestroysItsObjectInAwakeYieldsNull) {
    Single* first = GameObject::Create("one")->AddComponent<Single>();
    GameObject* second = GameObject::Create("two");
    Handle<GameObject> weak(second);
    EXPECT_EQ(first, Single::instance);
    // The component is gone before AddComponent returns, so callers must expect null from it. The
    // raw pointer second dangles from here on, and weak is asked instead.
    EXPECT_EQ(second->AddComponent<Single>(), nullptr);
    EXPECT_FALSE(weak);
    EXPECT_EQ(Single::instance, first);
    Object::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(Single::instance, nullptr);
}

class Thrower : public engine::Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

// The thrower is created first, so its exception comes before the probe's Update. The probe still
// gets all its hooks, which shows that one failing hook ends neither the pass nor the frame.
TEST_F(Lifecycle, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("a")->AddComponent<Probe>();
    Take();
    m_Engine.Step(0.1);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    EXPECT_EQ(m_Log.Take("[error] component: Update of a component on \"t\" threw: boom"), 1u);
}

// A plain TEST, because the engine has to be destroyed inside the body, before the checks. Without
// the fixture's SetUp the event list must be cleared by hand. The probe has no tag and reads its
// object's name for each event, so the object must still be usable when OnDestroy runs.
TEST(LifecycleTeardown, EngineTeardownRunsDisableAndDestroy) {
    Events().clear();
    auto engine = std::make_unique<engine::Engine>();
    GameObject::Create("a")->AddComponent<Probe>();
    engine.reset();
    EXPECT_THAT(Events(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(engine::Engine::Instance(), nullptr);
    EXPECT_EQ(GameObject::Create("none"), nullptr) << "no engine, no objects";
}

class Pausable : public engine::Component {
protected:
    void OnApplicationPause(bool paused) override { Events().push_back(paused ? "paused" : "resumed"); }
};

TEST_F(Lifecycle, ApplicationPauseReachesActiveComponentsOnly) {
    GameObject::Create("on")->AddComponent<Pausable>();
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Pausable>();
    off->SetActive(false);
    m_Engine.SetApplicationPaused(true);
    m_Engine.SetApplicationPaused(false);
    // The events carry no object name, so their number is the proof: had the inactive object been
    // told too, there would be four.
    EXPECT_THAT(Take(), ElementsAre("paused", "resumed"));
}

}  // namespace
}  // namespace enginetest
