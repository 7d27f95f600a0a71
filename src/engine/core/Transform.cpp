/*
 * Keeps a local position, rotation and scale and derives world values from them through the parent
 * chain. Setters only mark the world matrix dirty; it is rebuilt when next read. Rotations purely
 * about z take a separate path that adds angles, which avoids converting through a matrix.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Transform::Transform() {
    m_Updates = false;
}

Transform* Transform::Parent() const {
    GameObject* go = GetGameObject();
    return go && go->Parent() ? go->Parent()->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
    m_LocalPosition = p;
    MarkWorldDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    m_LocalScale = s;
    MarkWorldDirty();
}

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    m_LocalEuler = degrees;
    MarkWorldDirty();
}

Matrix4x4 Transform::LocalMatrix() const {
    return Matrix4x4::TRS(LocalPosition(), m_LocalEuler, m_LocalScale);
}

void Transform::MarkWorldDirty() {
    // A dirty transform always has dirty descendants (a child recomputes through its parent).
    if (m_WorldDirty) return;
    // The flag is set before the descent into the children. Stopping early at a dirty node is
    // valid because reading a child's matrix cleans its parents first, so no clean child sits
    // below a dirty parent.
    m_WorldDirty = true;
    if (GameObject* go = GetGameObject())
        for (size_t i = 0; i < go->ChildCount(); ++i) go->Child(i)->GetTransform()->MarkWorldDirty();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (m_WorldDirty) {
        Transform* parent = Parent();
        // The parent's matrix goes on the left: a point is placed by the local matrix first, then
        // by the parent.
        m_World = parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        m_WorldDirty = false;
    }
    return m_World;
}

Vec3 Transform::Position() const {
    return LocalToWorldMatrix().Translation();
}

void Transform::SetPosition(Vec3 world) {
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->WorldToLocal(world) : world);
}

bool Transform::ChainRotatesOnlyAboutZ() const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t->m_LocalEuler.x != 0 || t->m_LocalEuler.y != 0) return false;
    return true;
}

Matrix4x4 Transform::WorldRotation() const {
    Transform* parent = Parent();
    Matrix4x4 local = Matrix4x4::Rotation(m_LocalEuler);
    return parent ? parent->WorldRotation() * local : local;
}

Vec3 Transform::EulerAngles() const {
    if (ChainRotatesOnlyAboutZ()) {
        float z = 0;
        // Sums are not wrapped: 200 under a parent at 200 reads as 400.
        for (const Transform* t = this; t; t = t->Parent()) z += t->m_LocalEuler.z;
        return {0, 0, z};
    }
    return Matrix4x4::EulerAngles(WorldRotation());
}

void Transform::SetEulerAngles(Vec3 world) {
    Transform* parent = Parent();
    if (!parent) {
        SetLocalEulerAngles(world);
    } else if (world.x == 0 && world.y == 0 && parent->ChainRotatesOnlyAboutZ()) {
        // With the parent at 30 and a wanted world angle of 90, the local angle becomes 60.
        SetLocalEulerAngles({0, 0, world.z - parent->EulerAngles().z});
    } else {
        // The transpose of a pure rotation is its inverse, so this removes the parent's rotation
        // from the wanted one. Scale must stay out of WorldRotation for that to hold.
        Matrix4x4 local = parent->WorldRotation().Transposed3x3() * Matrix4x4::Rotation(world);
        SetLocalEulerAngles(Matrix4x4::EulerAngles(local));
    }
}

Vec3 Transform::LossyScale() const {
    Vec3 product = m_LocalScale;
    bool rotated = m_LocalEuler != Vec3{};
    for (const Transform* t = Parent(); t; t = t->Parent()) {
        product = {product.x * t->m_LocalScale.x, product.y * t->m_LocalScale.y,
                   product.z * t->m_LocalScale.z};
        rotated = rotated || t->m_LocalEuler != Vec3{};
    }
    // Without rotation the componentwise product is exact. With it, axes can swap: a unit-scale
    // child turned 90 degrees about z under a parent scaled (2, 1, 1) measures (1, 2, 1), while
    // the product says (2, 1, 1).
    if (!rotated) return product;
    // Under rotation, measure the world length of each local axis; keep the sign of the chain.
    const Matrix4x4& w = LocalToWorldMatrix();
    auto axis = [&](int c, float sign) {
        float len = std::sqrt(w.m[0][c] * w.m[0][c] + w.m[1][c] * w.m[1][c] + w.m[2][c] * w.m[2][c]);
        return sign < 0 ? -len : len;
    };
    return {axis(0, product.x), axis(1, product.y), axis(2, product.z)};
}

}  // namespace engine
