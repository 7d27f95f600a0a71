#pragma once
// Transform: placement of a GameObject relative to its parent (every object has exactly one).
// Euler angles are degrees and are kept as set (not wrapped). A subclass (RectTransform) may derive
// its local placement from other data: override LocalMatrix, or the local setters, and call
// MarkWorldDirty whenever what LocalMatrix returns changes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Matrix4x4.h"

namespace engine {

class Transform : public Component {
public:
    Transform();

    virtual Vec3 LocalPosition() const { return m_LocalPosition; }
    virtual void SetLocalPosition(Vec3 p);
    // World position, through the parent chain.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 LocalScale() const { return m_LocalScale; }
    virtual void SetLocalScale(Vec3 s);
    Vec3 LocalEulerAngles() const { return m_LocalEuler; }
    virtual void SetLocalEulerAngles(Vec3 degrees);
    // World rotation as Euler degrees (exact sums when every rotation in the chain is about z).
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 worldDegrees);
    // World scale along this object's own axes, approximate under rotated non-uniform parents.
    Vec3 LossyScale() const;

    // A point in this transform's local space, in world space.
    Vec3 LocalToWorld(Vec3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    // A world point, in this transform's local space.
    Vec3 WorldToLocal(Vec3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
    // Local-to-world matrix (cached until this transform or a parent changes).
    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    // The parent object's transform, or null for a root.
    Transform* Parent() const;

protected:
    // Local placement relative to the parent; the default is translate * rotate * scale.
    virtual Matrix4x4 LocalMatrix() const;
    // Runs after the object moved to another parent (or became a root).
    virtual void OnParentChanged() {}
    // Invalidates the cached world matrix of this transform and of every descendant.
    void MarkWorldDirty();

    Vec3 m_LocalPosition;
    Vec3 m_LocalEuler;
    Vec3 m_LocalScale = Vec3::One();

private:
    friend class GameObject;
    bool ChainRotatesOnlyAboutZ() const;
    Matrix4x4 WorldRotation() const;

    mutable Matrix4x4 m_World;
    mutable bool m_WorldDirty = true;
};

}  // namespace engine
