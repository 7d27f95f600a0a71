/*
 * Checks how local position, rotation and scale combine through parents into world placement, and
 * what reparenting does to both. Each test builds a small hierarchy, changes one link and reads
 * the result from a descendant, so a stale cached value would show. World values are compared with
 * a tolerance because rotations go through float trigonometry. The last two tests cover the
 * hierarchy rules: no cycles, and activity taken over from the new parent.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "engine/core/Transform.h"

using engine::GameObject;
using engine::Vec3;

namespace enginetest {
namespace {

void ExpectNear(Vec3 got, Vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

using Transforms = EngineTest;

TEST_F(Transforms, WorldPlacementComposesThroughParents) {
    struct Case {
        const char* what;
        Vec3 parentPos, parentEuler, parentScale, childLocal, wantWorld;
    };
    // A point is scaled, then rotated, then moved. For "rotate and scale", (1, 1, 0) becomes (2,
    // 2, 0), then (-2, -2, 0) after 180 degrees, then (3, 3, 0) with the offset of 5.
    const Case cases[] = {
        {"translate", {10, 20, 0}, {}, {1, 1, 1}, {1, 2, 3}, {11, 22, 3}},
        {"scale", {10, 0, 0}, {}, {2, 3, 1}, {1, 1, 0}, {12, 3, 0}},
        {"rotate z 90", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"rotate and scale", {5, 5, 0}, {0, 0, 180}, {2, 2, 1}, {1, 1, 0}, {3, 3, 0}},
        {"rotate x 90", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("p");
        GameObject* child = GameObject::Create("c", parent);
        parent->GetTransform()->SetLocalPosition(c.parentPos);
        parent->GetTransform()->SetLocalEulerAngles(c.parentEuler);
        parent->GetTransform()->SetLocalScale(c.parentScale);
        child->GetTransform()->SetLocalPosition(c.childLocal);
        ExpectNear(child->GetTransform()->Position(), c.wantWorld, c.what);
        // The way back must undo the steps in reverse order, so it has to return the child's local
        // position.
        ExpectNear(parent->GetTransform()->WorldToLocal(c.wantWorld), c.childLocal,
                   std::string(c.what) + " inverse");
        // Removes the child too, so the cases do not pile up in the scene.
        engine::Object::DestroyImmediate(parent);
    }
}

TEST_F(Transforms, MovingAParentMovesCachedChildren) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    GameObject* c = GameObject::Create("c", b);
    c->GetTransform()->SetLocalPosition({1, 0, 0});
    // This read comes before the move on purpose: it lets the world position be computed once, so
    // the next reads fail if a change two levels up does not reach c.
    ExpectNear(c->GetTransform()->Position(), {1, 0, 0}, "before");
    a->GetTransform()->SetLocalPosition({0, 5, 0});
    ExpectNear(c->GetTransform()->Position(), {1, 5, 0}, "after moving the grandparent");
    b->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    // b turns c's offset (1, 0, 0) into (0, 1, 0), and a adds (0, 5, 0).
    ExpectNear(c->GetTransform()->Position(), {0, 6, 0}, "after rotating the parent");
    EXPECT_FLOAT_EQ(c->GetTransform()->EulerAngles().z, 90.f);
    // c sits under a rotated parent, so the world target has to be converted into local values to
    // read back the same.
    c->GetTransform()->SetPosition({10, 10, 0});
    ExpectNear(c->GetTransform()->Position(), {10, 10, 0}, "set world position");
}

TEST_F(Transforms, SetParentKeepsWorldOrLocalPlacement) {
    GameObject* parent = GameObject::Create("p");
    parent->GetTransform()->SetLocalPosition({100, 0, 0});
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 30});
    parent->GetTransform()->SetLocalScale({2, 2, 1});
    GameObject* stays = GameObject::Create("s");
    stays->GetTransform()->SetLocalPosition({10, 20, 0});
    stays->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    // By default the world placement is kept and the local values are worked out anew: 45 degrees
    // under a parent at 30 leaves 15, and a parent scale of 2 needs a local 0.5.
    ASSERT_TRUE(stays->SetParent(parent));
    ExpectNear(stays->GetTransform()->Position(), {10, 20, 0}, "world position kept");
    EXPECT_NEAR(stays->GetTransform()->EulerAngles().z, 45.f, 1e-4f);
    EXPECT_NEAR(stays->GetTransform()->LocalEulerAngles().z, 15.f, 1e-4f);
    ExpectNear(stays->GetTransform()->LossyScale(), {1, 1, 1}, "world scale kept");

    GameObject* local = GameObject::Create("l");
    local->GetTransform()->SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world ones change: x becomes 100 + 2 * cos(30°),
    // about 101.73.
    ASSERT_TRUE(local->SetParent(parent, false));
    ExpectNear(local->GetTransform()->LocalPosition(), {1, 0, 0}, "local kept");
    EXPECT_NEAR(local->GetTransform()->Position().x, 100 + 2 * std::cos(30 * engine::kDeg2Rad), 1e-3f);

    ASSERT_TRUE(stays->SetParent(nullptr));
    ExpectNear(stays->GetTransform()->Position(), {10, 20, 0}, "back to a root");
}

TEST_F(Transforms, SetParentRefusesCycles) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    // Both the descendant and the object itself are refused, each with one error, and the
    // hierarchy stays as it was.
    EXPECT_FALSE(a->SetParent(b));
    EXPECT_FALSE(a->SetParent(a));
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(m_Log.Take("[error] scene: cannot put \"a\" under itself or one of its descendants"), 2u);
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentHidesTheObject) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Probe>();
    Take();
    go->SetParent(hidden);
    EXPECT_FALSE(go->ActiveInHierarchy());
    // The object is disabled but not destroyed; the wake-up events were drained before the move.
    EXPECT_EQ(Take(), std::vector<std::string>{"go.OnDisable"});
}

}  // namespace
}  // namespace enginetest
