/*
 * Loads scenes, builds objects from templates and looks objects up by path, then checks the
 * outcome through handles, the event list that Take() drains and the log messages that
 * m_Log.Take() counts. Builders are registered under a name, a load is asked for between frames or
 * from inside one, and m_Engine.Step() carries out what was put off. Between frames LoadScene acts
 * at once, while LoadSceneAsync leaves the switch to a known scene for the next step. Events from
 * the preparation must be drained before the part under test, because the lists are compared
 * whole.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

using engine::GameObject;
using engine::Handle;
using engine::Scene;
using engine::Templates;
using testing::ElementsAre;

namespace enginetest {
namespace {

class Scenes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The lambda copies name because the builder runs long after this loop variable has gone.
        // Each scene gets one root, "HomeRoot" or "GameRoot", whose Probe reports its callbacks
        // under that name.
        for (std::string name : {"Home", "Game"})
            m_Engine.Scenes().RegisterScene(
                name, [name](Scene&) { GameObject::Create(name + "Root")->AddComponent<Probe>(); });
    }
    engine::SceneManager& sm() { return m_Engine.Scenes(); }
};

// Switches scenes from a persistent object and records when the load is done.
class Switcher : public engine::Component {
public:
    std::vector<std::string> log;
    // The name is taken by value so that it lives in the coroutine frame: a reference to the
    // caller's temporary string would dangle once co_await suspends.
    engine::Routine Go(std::string name) {
        engine::AsyncOperation op = engine::Engine::Instance()->Scenes().LoadSceneAsync(name);
        co_await op;
        // Runs only after the wait has ended, so the frame number tells in which frame the load
        // was finished.
        log.push_back(name + (op.Failed() ? " failed" : " loaded") + " in frame " +
                      std::to_string(engine::Time::FrameCount()));
    }
};

TEST_F(Scenes, AsyncLoadReplacesTheSceneOnALaterFrameAndKeepsPersistentObjects) {
    ASSERT_TRUE(sm().LoadScene("Home"));
    Handle<GameObject> home(sm().ActiveScene().FindByName("HomeRoot"));
    ASSERT_TRUE(home);
    GameObject* keeper = GameObject::Create("Keeper");
    auto* sw = keeper->AddComponent<Switcher>();
    // Must come before the load, or the keeper would go down with "Home" and take the waiting
    // coroutine with it.
    GameObject::DontDestroyOnLoad(keeper);
    std::vector<std::string> loaded;
    sm().AddSceneLoaded([&](Scene& s) { loaded.push_back(s.Name()); });
    m_Engine.Step(0.1);
    // Drops what HomeRoot reported while waking and in frame 1, so that the last check sees the
    // switch alone.
    Take();

    sw->StartCoroutine(sw->Go("Game"));
    EXPECT_TRUE(home) << "nothing changes in the frame that asked";
    m_Engine.Step(0.1);
    EXPECT_FALSE(home);
    EXPECT_EQ(sm().ActiveScene().Name(), "Game");
    EXPECT_NE(GameObject::FindByPath("GameRoot"), nullptr);
    EXPECT_EQ(GameObject::FindByPath("Keeper"), keeper) << "persistent objects are still found";
    // Frame 1 was the step before the request, so the very next frame finishes the load and also
    // resumes the waiting coroutine.
    EXPECT_THAT(sw->log, ElementsAre("Game loaded in frame 2"));
    EXPECT_THAT(loaded, ElementsAre("Game"));
    // The old scene is fully destroyed before the new one wakes, and the new objects still get
    // Start, Update and LateUpdate in that same frame.
    EXPECT_THAT(Take(),
                ElementsAre("HomeRoot.OnDisable", "HomeRoot.OnDestroy", "GameRoot.Awake", "GameRoot.OnEnable",
                            "GameRoot.Start", "GameRoot.Update", "GameRoot.LateUpdate"));
}

TEST_F(Scenes, UnknownSceneFailsAtOnce) {
    engine::AsyncOperation op = sm().LoadSceneAsync("Nowhere");
    // No frame has been stepped: a name without a builder is settled at the request, so a caller
    // that waits on the operation is not left hanging.
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(op.Failed());
    EXPECT_FALSE(sm().LoadScene("Nowhere"));
    EXPECT_EQ(sm().ActiveScene().Name(), "Untitled");
    // One message from the async request and one from the direct one; the active scene stays as it
    // was.
    EXPECT_EQ(m_Log.Take("[error] scene: cannot load scene \"Nowhere\": no such scene is registered"), 2u);
}

// A builder that fails part way shows nothing of what it built, and the load reports the failure.
TEST_F(Scenes, BuilderThatThrowsLeavesNoHalfBuiltScene) {
    sm().RegisterScene("Broken", [](Scene&) {
        // Created before the throw, so there is something to clean up.
        GameObject::Create("Header")->AddComponent<Probe>();
        throw std::runtime_error("type_error: left must be a number");
    });
    std::vector<std::string> loaded;
    sm().AddSceneLoaded([&](Scene& s) { loaded.push_back(s.Name()); });
    ASSERT_TRUE(sm().LoadScene("Home"));
    Take();

    EXPECT_FALSE(sm().LoadScene("Broken"));
    // "Home" is gone as well: a failed build leaves an empty scene and does not bring the previous
    // one back.
    EXPECT_EQ(sm().ActiveScene().RootCount(), 0u);
    EXPECT_EQ(GameObject::FindByPath("Header"), nullptr);
    // A frame is run in case a leftover Header would wake late; its Probe would then show up in
    // the events.
    m_Engine.Step(0.1);
    for (const std::string& e : Take()) EXPECT_EQ(e.find("Header."), std::string::npos) << e;

    engine::AsyncOperation op = sm().LoadSceneAsync("Broken");
    m_Engine.Step(0.1);
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(op.Failed());
    EXPECT_EQ(sm().ActiveScene().RootCount(), 0u);
    // The loaded callback is told of "Home" but of neither failed attempt.
    EXPECT_THAT(loaded, ElementsAre("Home"));
    EXPECT_TRUE(sm().LoadScene("Game"));  // the caller's fallback
    EXPECT_NE(GameObject::FindByPath("GameRoot"), nullptr);
    EXPECT_EQ(
        m_Log.Take("[error] scene: scene \"Broken\" not shown: its builder threw type_error: left must be "
                   "a number"),
        2u);
}

TEST_F(Scenes, HandleReadsNullAfterSceneChange) {
    sm().LoadScene("Home");
    // The handle points at a component, not at its object, and has to notice the destruction all
    // the same.
    Handle<Probe> probe(sm().ActiveScene().FindByName("HomeRoot")->GetComponent<Probe>());
    auto op = sm().LoadSceneAsync("Game");
    EXPECT_FALSE(op.IsDone());
    // The switch waits for the step, so progress is still 0 here and is 1 once the frame has run.
    EXPECT_EQ(op.Progress(), 0.f);
    m_Engine.Step(0.1);
    EXPECT_TRUE(op.IsDone());
    EXPECT_EQ(op.Progress(), 1.f);
    EXPECT_FALSE(probe);
}

TEST_F(Scenes, ObjectsBuiltForASceneWakeOnlyOnceTheSceneIsComplete) {
    // The first object's Awake must already see the second one.
    struct Seeker : engine::Component {
        bool sawOther = false;
        void Awake() override { sawOther = GameObject::FindByPath("Second") != nullptr; }
    };
    Seeker* seeker = nullptr;
    sm().RegisterScene("Pair", [&](Scene&) {
        // The builder hands the pointer out through a captured reference, which holds because
        // LoadScene runs the builder before it returns.
        seeker = GameObject::Create("First")->AddComponent<Seeker>();
        GameObject::Create("Second");
    });
    sm().LoadScene("Pair");
    ASSERT_NE(seeker, nullptr);
    EXPECT_TRUE(seeker->sawOther);
}

TEST_F(Scenes, FindResolvesPaths) {
    GameObject* root = GameObject::Create("Root");
    GameObject* b = GameObject::Create("b", GameObject::Create("a", root));
    struct Case {
        const char* path;
        GameObject* want;
    };
    // A path starts at a root, with or without a leading slash. "a/b" gives null because "a" is a
    // child of Root, and an empty path matches nothing.
    for (const Case& c : {Case{"Root/a/b", b}, Case{"/Root/a/b", b}, Case{"Root", root},
                          Case{"Root/a/x", nullptr}, Case{"a/b", nullptr}, Case{"", nullptr}})
        EXPECT_EQ(GameObject::FindByPath(c.path), c.want) << c.path;
    EXPECT_EQ(root->Find("a/b"), b);
    // Find goes down from the object's direct children, so the grandchild needs "a/b"; FindByName
    // on the scene finds it at any depth by its bare name.
    EXPECT_EQ(root->Find("b"), nullptr);
    EXPECT_EQ(m_Engine.Scenes().ActiveScene().FindByName("b"), b);
}

TEST_F(Scenes, SiblingOrderCanBeChanged) {
    GameObject* p = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", p);
    GameObject* b = GameObject::Create("b", p);
    GameObject* c = GameObject::Create("c", p);
    // The order goes from a, b, c to b, c, a, and moving c to index 0 then gives c, b, a. An index
    // past the end reads as null.
    a->SetAsLastSibling();
    EXPECT_EQ(p->Child(0), b);
    EXPECT_EQ(p->Child(2), a);
    c->SetSiblingIndex(0);
    EXPECT_EQ(c->SiblingIndex(), 0u);
    EXPECT_EQ(p->Child(1), b);
    EXPECT_EQ(p->Child(3), nullptr);
}

// A view whose field the template wires before it wakes.
class Panel : public engine::Component {
public:
    GameObject* label = nullptr;
    bool labelSetInAwake = false;

protected:
    // Records the state at the moment of waking, since checking label afterwards could not tell
    // whether it was set in time.
    void Awake() override { labelSetInAwake = label != nullptr; }
};

class TemplatesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Templates::Register("Prefabs/Panel", [](GameObject& root) {
            auto* panel = root.AddComponent<Panel>();
            panel->label = GameObject::Create("Label", &root);
        });
    }
    void TearDown() override {
        // The registry is reached through static calls and not through m_Engine, so it is emptied
        // here to keep the entry out of other tests.
        Templates::Clear();
        EngineTest::TearDown();
    }
};

TEST_F(TemplatesTest, InstanceIsNamedAfterThePathAndWakesWiredUp) {
    GameObject* parent = GameObject::Create("Canvas");
    // The offset tells local from world placement: had the world position been kept, the instance
    // would have local x -100 instead of 0.
    parent->GetTransform()->SetLocalPosition({100, 0, 0});
    GameObject* go = Templates::Instantiate("Prefabs/Panel", parent);
    ASSERT_NE(go, nullptr);
    // The name is the last part of the path plus "(Clone)".
    EXPECT_EQ(go->Name(), "Panel(Clone)");
    EXPECT_EQ(go->Parent(), parent);
    EXPECT_EQ(go->GetTransform()->LocalPosition(), engine::Vec3(0, 0, 0)) << "local placement kept";
    EXPECT_TRUE(go->GetComponent<Panel>()->labelSetInAwake);
    EXPECT_EQ(go->Find("Label"), go->GetComponent<Panel>()->label);
    GameObject* second = Templates::Instantiate("Prefabs/Panel");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, go);
    EXPECT_EQ(second->Parent(), nullptr);
    // Without a parent the instance becomes a root of the active scene.
    EXPECT_EQ(second->GetScene(), &m_Engine.Scenes().ActiveScene());
}

TEST_F(TemplatesTest, UnknownPathGivesNull) {
    EXPECT_EQ(Templates::Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_EQ(m_Log.Take("[error] templates: no template \"Prefabs/Missing\""), 1u);
}

TEST_F(TemplatesTest, BuilderWithoutPathAndInactiveRoot) {
    GameObject* go = Templates::Instantiate([](GameObject& root) {
        root.AddComponent<Probe>("p");
        // Switched off inside the builder, before the instance wakes, so Awake is put off until
        // the first SetActive(true).
        root.SetActive(false);
    });
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Name(), "GameObject(Clone)");
    EXPECT_TRUE(Take().empty()) << "an inactive template root stays asleep";
    go->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("p.Awake", "p.OnEnable"));
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// Asks for an immediate load from inside Update: the scene must not be torn down under it.
class ImpatientLoader : public engine::Component {
protected:
    void Update() override {
        // Asks once; the flag keeps later updates from queuing further loads.
        if (!m_Asked) engine::Engine::Instance()->Scenes().LoadScene("Home");
        m_Asked = true;
        // Runs after the request on the same object, so it relies on LoadScene not having
        // destroyed the loader.
        Events().push_back("loader still alive");
    }
    bool m_Asked = false;
};

TEST_F(Scenes, LoadSceneInsideAFrameWaitsForTheNextFrame) {
    Handle<GameObject> loader(GameObject::Create("loader"));
    loader->AddComponent<ImpatientLoader>();
    m_Engine.Step(0.1);
    // The frame that asked ends in the old scene, and the handle turns null only in the following
    // step.
    EXPECT_EQ(sm().ActiveScene().Name(), "Untitled");
    EXPECT_THAT(Take(), ElementsAre("loader still alive"));
    m_Engine.Step(0.1);
    EXPECT_EQ(sm().ActiveScene().Name(), "Home");
    EXPECT_FALSE(loader);
    EXPECT_EQ(m_Log.Take("[warning] scene: LoadScene(\"Home\") inside a frame runs on the next frame"), 1u);
}

}  // namespace
}  // namespace enginetest
