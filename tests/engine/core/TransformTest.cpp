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
        parent->transform()->SetLocalPosition(c.parentPos);
        parent->transform()->SetLocalEulerAngles(c.parentEuler);
        parent->transform()->SetLocalScale(c.parentScale);
        child->transform()->SetLocalPosition(c.childLocal);
        ExpectNear(child->transform()->Position(), c.wantWorld, c.what);
        ExpectNear(parent->transform()->WorldToLocal(c.wantWorld), c.childLocal,
                   std::string(c.what) + " inverse");
        engine::Object::DestroyImmediate(parent);
    }
}

TEST_F(Transforms, MovingAParentMovesCachedChildren) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    GameObject* c = GameObject::Create("c", b);
    c->transform()->SetLocalPosition({1, 0, 0});
    ExpectNear(c->transform()->Position(), {1, 0, 0}, "before");
    a->transform()->SetLocalPosition({0, 5, 0});
    ExpectNear(c->transform()->Position(), {1, 5, 0}, "after moving the grandparent");
    b->transform()->SetLocalEulerAngles({0, 0, 90});
    ExpectNear(c->transform()->Position(), {0, 6, 0}, "after rotating the parent");
    EXPECT_FLOAT_EQ(c->transform()->EulerAngles().z, 90.f);
    c->transform()->SetPosition({10, 10, 0});
    ExpectNear(c->transform()->Position(), {10, 10, 0}, "set world position");
}

TEST_F(Transforms, SetParentKeepsWorldOrLocalPlacement) {
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetLocalPosition({100, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 30});
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* stays = GameObject::Create("s");
    stays->transform()->SetLocalPosition({10, 20, 0});
    stays->transform()->SetLocalEulerAngles({0, 0, 45});
    ASSERT_TRUE(stays->SetParent(parent));
    ExpectNear(stays->transform()->Position(), {10, 20, 0}, "world position kept");
    EXPECT_NEAR(stays->transform()->EulerAngles().z, 45.f, 1e-4f);
    EXPECT_NEAR(stays->transform()->LocalEulerAngles().z, 15.f, 1e-4f);
    ExpectNear(stays->transform()->LossyScale(), {1, 1, 1}, "world scale kept");

    GameObject* local = GameObject::Create("l");
    local->transform()->SetLocalPosition({1, 0, 0});
    ASSERT_TRUE(local->SetParent(parent, false));
    ExpectNear(local->transform()->LocalPosition(), {1, 0, 0}, "local kept");
    EXPECT_NEAR(local->transform()->Position().x, 100 + 2 * std::cos(30 * engine::kDeg2Rad), 1e-3f);

    ASSERT_TRUE(stays->SetParent(nullptr));
    ExpectNear(stays->transform()->Position(), {10, 20, 0}, "back to a root");
}

TEST_F(Transforms, SetParentRefusesCycles) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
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
    EXPECT_EQ(Take(), std::vector<std::string>{"go.OnDisable"});
}

}  // namespace
}  // namespace enginetest
