/*
 * Computes a UI rectangle from its parent's rect, anchors, pivot and size, on demand. Setters that
 * affect the rect mark it and the rects below as dirty; the next Rect() call brings the parent up
 * to date first, then caches the rect and the anchor reference point. The local position is
 * derived from that point plus the anchored position, so both stay in step. Effective changes are
 * also reported to the UISystem through Changed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"

namespace engine {

void RectTransform::Changed() {
    UISystem::Instance().MarkChanged();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == m_AnchorMin) return;
    m_AnchorMin = v;
    InvalidateRect();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == m_AnchorMax) return;
    m_AnchorMax = v;
    InvalidateRect();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == m_AnchorMin && max == m_AnchorMax) return;
    m_AnchorMin = min;
    m_AnchorMax = max;
    InvalidateRect();
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == m_Pivot) return;
    m_Pivot = v;
    InvalidateRect();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (v == m_AnchoredPosition) return;
    m_AnchoredPosition = v;
    // Rects are relative to their own pivot, so a move leaves them valid here and below; only the
    // world placement is stale.
    MarkWorldDirty();
    Changed();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == m_SizeDelta) return;
    m_SizeDelta = v;
    InvalidateRect();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* p = ParentRect();
    Vec2 parentSize = p ? p->Size() : Vec2{};
    Vec2 d = m_SizeDelta;
    // Takes off what the anchors already stretch over: in a 400 wide parent, anchors 0.25 to 0.75
    // cover 200, so a wanted width of 300 stores 100. Without a parent rect the delta is the full
    // size.
    if (axis == Axis::Horizontal)
        d.x = size - parentSize.x * (m_AnchorMax.x - m_AnchorMin.x);
    else
        d.y = size - parentSize.y * (m_AnchorMax.y - m_AnchorMin.y);
    SetSizeDelta(d);
}

RectTransform* RectTransform::ParentRect() const {
    // A null result is cached too, so the flag, not the pointer, tells whether the lookup was
    // done.
    if (!m_ParentResolved) {
        m_Parent = dynamic_cast<RectTransform*>(Parent());
        m_ParentResolved = true;
    }
    return m_Parent;
}

const UIRect& RectTransform::Rect() const {
    if (m_RectDirty) {
        RectTransform* p = ParentRect();
        UIRect pr = p ? p->Rect() : UIRect{};
        Vec2 size{pr.width * (m_AnchorMax.x - m_AnchorMin.x) + m_SizeDelta.x,
                  pr.height * (m_AnchorMax.y - m_AnchorMin.y) + m_SizeDelta.y};
        // The pivot is the local origin: 200 x 100 with pivot (0.5, 0) starts at (-100, 0).
        m_Rect = {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
        // The reference point lies between the anchors at the pivot's fraction. A parent spanning
        // -200 to 200 with anchors 0 and 1 and pivot 0.5 gives -200 + 0.5 * 400 = 0.
        m_AnchorRef = {pr.x + Lerp(m_AnchorMin.x, m_AnchorMax.x, m_Pivot.x) * pr.width,
                       pr.y + Lerp(m_AnchorMin.y, m_AnchorMax.y, m_Pivot.y) * pr.height};
        m_RectDirty = false;
    }
    return m_Rect;
}

Vec3 RectTransform::LocalPosition() const {
    // Called for its side effect: it refreshes m_AnchorRef, which would otherwise be stale after a
    // change of anchors or parent size.
    Rect();
    return {m_AnchorRef.x + m_AnchoredPosition.x, m_AnchorRef.y + m_AnchoredPosition.y, m_LocalPosition.z};
}

void RectTransform::SetLocalPosition(Vec3 p) {
    Rect();
    // The inverse of LocalPosition: x and y are kept only as an offset from the anchors, so a
    // later resize of the parent still carries the object along.
    Vec2 anchored{p.x - m_AnchorRef.x, p.y - m_AnchorRef.y};
    if (anchored == m_AnchoredPosition && p.z == m_LocalPosition.z) return;
    m_AnchoredPosition = anchored;
    m_LocalPosition.z = p.z;
    MarkWorldDirty();
    Changed();
}

void RectTransform::SetLocalScale(Vec3 s) {
    if (s == m_LocalScale) return;
    Transform::SetLocalScale(s);
    Changed();
}

void RectTransform::SetLocalEulerAngles(Vec3 degrees) {
    if (degrees == m_LocalEuler) return;
    Transform::SetLocalEulerAngles(degrees);
    Changed();
}

void RectTransform::InvalidateRect(bool force) {
    MarkWorldDirty();
    Changed();
    // This holds because computing a child's rect first computes its parent's, so repeated setters
    // can stop here. With `force` the walk goes on to the bottom regardless.
    if (m_RectDirty && !force) return;  // a dirty rect always has dirty rects below it
    m_RectDirty = true;
    if (GameObject* go = GetGameObject())
        for (size_t i = 0; i < go->ChildCount(); ++i)
            if (auto* child = go->Child(i)->TransformAs<RectTransform>()) child->InvalidateRect(force);
}

void RectTransform::OnParentChanged() {
    // Without this, Rect() would go on measuring against the former parent.
    m_ParentResolved = false;
    InvalidateRect(true);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const UIRect& r = Rect();
    const Matrix4x4& m = LocalToWorldMatrix();
    return {m.MultiplyPoint({r.XMin(), r.YMin(), 0}), m.MultiplyPoint({r.XMin(), r.YMax(), 0}),
            m.MultiplyPoint({r.XMax(), r.YMax(), 0}), m.MultiplyPoint({r.XMax(), r.YMin(), 0})};
}

Vec2 RectTransform::ScreenToWorld(Vec2 pixel) {
    // Flips y about the screen height: at height 1080, pixel y 100 becomes 980. WorldToScreen is
    // the same flip.
    return {pixel.x, float(UISystem::Instance().ScreenHeight()) - pixel.y};
}

Vec2 RectTransform::WorldToScreen(Vec2 world) {
    return {world.x, float(UISystem::Instance().ScreenHeight()) - world.y};
}

bool RectTransform::ScreenPointToLocal(Vec2 pixel, Vec2& local) const {
    const Matrix4x4& m = LocalToWorldMatrix();
    // A zero scale collapses the rect: nothing maps back into it.
    float det = m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0];
    if (det == 0) return false;
    Vec2 w = ScreenToWorld(pixel);
    local = WorldToLocal({w.x, w.y, 0}).xy();
    return true;
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
    return WorldToScreen(LocalToWorld({local.x, local.y, 0}).xy());
}

bool RectTransform::ContainsScreenPoint(Vec2 pixel) const {
    Vec2 local;
    // The && matters: when the point cannot be mapped, `local` was never filled in and is not
    // tested.
    return ScreenPointToLocal(pixel, local) && Rect().Contains(local);
}

}  // namespace engine
