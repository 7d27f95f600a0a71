/*
 * Checks that a handle follows the life of its object: it reads null once the object is freed and
 * stays null when a new object takes the slot. Destroy only marks an object and leaves the freeing
 * to the end of Step, while DestroyImmediate frees before it returns, so the tests differ in when
 * they expect the null. Raw pointers are kept beside the handles for comparison while the objects
 * live.
 */
#include <gmock/gmock.h>

#include <unordered_set>

#include "EngineFixture.h"

using engine::GameObject;
using engine::Handle;
using engine::Object;

namespace enginetest {
namespace {

using Handles = EngineTest;

TEST_F(Handles, ReadNullOnceTheObjectIsFreed) {
    GameObject* go = GameObject::Create("a");
    GameObject* child = GameObject::Create("b", go);
    Probe* probe = child->AddComponent<Probe>();
    Handle<GameObject> hGo = go->GetHandle();
    Handle<Probe> hProbe(probe);
    Handle<engine::Component> hBase = hProbe;  // derived to base
    EXPECT_EQ(hGo.Get(), go);
    EXPECT_EQ(hBase.Get(), probe);
    EXPECT_EQ(probe->GetHandle<Probe>(), hProbe);

    Object::Destroy(go);
    EXPECT_TRUE(hGo) << "deferred: alive until the end of the frame";
    EXPECT_TRUE(go->IsMarkedForDestroy());
    EXPECT_TRUE(probe->IsMarkedForDestroy()) << "the mark covers the subtree";
    m_Engine.Step(0.1);
    EXPECT_FALSE(hGo);
    EXPECT_FALSE(hProbe);
    EXPECT_FALSE(hBase);
    // After the step go, child and probe all dangle, so only the handles may be asked. Calling
    // operator-> by name shows its raw result, which is null.
    EXPECT_EQ(hProbe.operator->(), nullptr);
}

TEST_F(Handles, DestroyImmediateNullsAtOnceAndReusedSlotsStayNull) {
    GameObject* go = GameObject::Create("a");
    Handle<GameObject> old(go);
    Object::DestroyImmediate(go);
    EXPECT_FALSE(old);
    GameObject* next = GameObject::Create("b");  // likely reuses the freed slot
    EXPECT_FALSE(old) << "a new generation, not the old object";
    EXPECT_TRUE(next->GetHandle());
    EXPECT_FALSE(old == next->GetHandle());
}

// Dereferencing a handle whose object is gone stops the program with a line that says so, in every
// build, instead of reading through null.
TEST_F(Handles, DereferencingADeadHandleStopsWithAClearLine) {
    GameObject* go = GameObject::Create("a");
    Handle<GameObject> h(go);
    EXPECT_EQ(&*h, go);
    Object::DestroyImmediate(go);
    EXPECT_DEATH((void)*h, "dereferenced after its object was destroyed");
}

TEST_F(Handles, NullAndHashing) {
    Handle<GameObject> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none, Handle<GameObject>(nullptr));
    EXPECT_EQ(Handle<GameObject>(static_cast<GameObject*>(nullptr)), none);
    // The null handle is a key like another, so the set keeps two entries: the one for "a" and the
    // null one.
    std::unordered_set<Handle<GameObject>> set{GameObject::Create("a")->GetHandle(), none};
    EXPECT_EQ(set.size(), 2u);
}

TEST_F(Handles, ChildMovedOutOfADestroyedTreeSurvives) {
    GameObject* doomed = GameObject::Create("doomed");
    GameObject* child = GameObject::Create("child", doomed);
    Handle<GameObject> hChild(child);
    Object::Destroy(doomed);
    EXPECT_TRUE(child->IsMarkedForDestroy());
    // Leaving the marked tree clears the child's mark, so the freeing at the end of Step takes
    // doomed alone. With the mark still set, hChild would read null below.
    child->SetParent(nullptr);
    EXPECT_FALSE(child->IsMarkedForDestroy());
    m_Engine.Step(0.1);
    EXPECT_TRUE(hChild);
}

}  // namespace
}  // namespace enginetest
