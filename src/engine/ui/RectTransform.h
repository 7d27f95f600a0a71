#pragma once
// RectTransform: the placement of a UI object as a rectangle inside its parent's rectangle.
// Anchors (0..1 of the parent's rect) fix a reference point or stretch; the pivot (0..1 of this rect)
// is the point that sits at anchored position from that reference. Canvas units have y pointing up.
// World space under a screen canvas is screen pixels with the origin at the bottom-left and y up;
// screen pixels as the platform reports them (origin top-left, y down) convert with ScreenToWorld.
#include <array>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/UIRect.h"

namespace engine {

class UIBehaviour;

class RectTransform : public Transform {
public:
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };

    Vec2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vec2 v);
    Vec2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return m_Pivot; }
    void SetPivot(Vec2 v);
    // Position of the pivot relative to the anchor reference point.
    Vec2 AnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vec2 v);
    // Size minus the part the anchors stretch over; equals the size when both anchors coincide.
    Vec2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vec2 v);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space (pivot at the origin); cached until something it depends on changes.
    const UIRect& Rect() const;
    Vec2 Size() const { return Rect().Size(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> WorldCorners() const;

    Vec3 LocalPosition() const override;
    void SetLocalPosition(Vec3 p) override;
    void SetLocalScale(Vec3 s) override;
    void SetLocalEulerAngles(Vec3 degrees) override;

    // The parent's RectTransform, or null.
    RectTransform* ParentRect() const;

    // Screen pixel (top-left origin, y down) to world (bottom-left origin, y up) and back.
    static Vec2 ScreenToWorld(Vec2 pixel);
    static Vec2 WorldToScreen(Vec2 world);
    // A screen pixel in this rect's local space (false when the placement cannot be inverted).
    bool ScreenPointToLocal(Vec2 pixel, Vec2& local) const;
    // A local point of this rect in screen pixels.
    Vec2 LocalToScreen(Vec2 local) const;
    // Whether a screen pixel falls inside this rect (any rotation or scale).
    bool ContainsScreenPoint(Vec2 pixel) const;

    // UI components enabled on this object (kept by UIBehaviour).
    const std::vector<UIBehaviour*>& Behaviours() const { return m_Behaviours; }

protected:
    void OnParentChanged() override;

private:
    friend class UIBehaviour;
    // Rect of this object and every RectTransform below it must be recomputed.
    void InvalidateRect(bool force = false);
    void Changed();

    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_Pivot{0.5f, 0.5f};
    Vec2 m_AnchoredPosition;
    Vec2 m_SizeDelta{100, 100};
    mutable UIRect m_Rect;
    mutable Vec2 m_AnchorRef;  // anchor reference point in the parent's local space
    mutable bool m_RectDirty = true;
    mutable bool m_ParentResolved = false;
    mutable RectTransform* m_Parent = nullptr;  // refreshed whenever the object is moved
    std::vector<UIBehaviour*> m_Behaviours;
};

}  // namespace engine
