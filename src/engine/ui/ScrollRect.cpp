/*
 * Scrolls a content rect behind a viewport by writing the content's anchored position. Bounds
 * measures both rects in the viewport's local space, and CalculateOffset turns them into the shift
 * that would close a gap at an edge. While dragging, OnDrag places the content and LateUpdate
 * samples its speed; after release LateUpdate uses that speed to glide, spring back or stop at the
 * edge. The previous position is what LateUpdate compares with to measure speed and to decide
 * whether to call onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float Axis(Vec2 v, int a) {
    return a == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int a, float value) {
    (a == 0 ? v.x : v.y) = value;
}

// How far content pulled `overStretch` past an edge moves: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    // An empty view would divide by zero below.
    if (viewSize <= 0) return 0;
    // In a view of 400, a pull of 100 shows as about 48 and one of 1000 as about 232; the result
    // approaches the view size but never passes it.
    float s = (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize;
    return overStretch < 0 ? -s : s;
}

// Critically damped spring towards `target`, settling in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // never overshoot
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    m_Content = Handle<RectTransform>(content);
    // The next LateUpdate then only records where the new content stands, instead of reporting the
    // switch as a scroll.
    m_HasPrev = false;
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = m_Viewport.Get()) return v;
    return rectTransform();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    m_Viewport = Handle<RectTransform>(viewport);
}

bool ScrollRect::Bounds(UIRect& content, UIRect& view) {
    RectTransform* c = m_Content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return false;
    view = v->Rect();
    auto corners = c->WorldCorners();
    // Starts inverted so the first corner sets both ends. The box around all four corners also
    // covers scaled or rotated content.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vec3& w : corners) {
        Vec2 p = v->WorldToLocal(w).xy();
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    content = UIRect::MinMax(x0, y0, x1, y1);
    // Content smaller than the view behaves as if it filled the view, grown about its pivot.
    Vec2 pivot = c->Pivot();
    if (content.width < view.width) {
        float grow = view.width - content.width;
        content.x -= grow * pivot.x;
        content.width = view.width;
    }
    if (content.height < view.height) {
        // Content 100 high in a view of 300 with pivot y 1 grows by 200 downwards, so it comes to
        // rest against the top; with pivot y 0 it rests at the bottom.
        float grow = view.height - content.height;
        content.y -= grow * pivot.y;
        content.height = view.height;
    }
    return true;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) {
    Vec2 offset;
    UIRect content, view;
    if (m_MovementType == MovementType::Unrestricted || !Bounds(content, view)) return offset;
    // `delta` tests a move before it is made. With a view of 0 to 300 and content of 0 to 500, a
    // delta of -250 leaves the right edge at 250, so the offset is +50.
    Vec2 min = content.Min() + delta, max = content.Max() + delta;
    if (m_Horizontal) {
        if (min.x > view.XMin())
            offset.x = view.XMin() - min.x;
        else if (max.x < view.XMax())
            offset.x = view.XMax() - max.x;
    }
    if (m_Vertical) {
        if (max.y < view.YMax())
            offset.y = view.YMax() - max.y;
        else if (min.y > view.YMin())
            offset.y = view.YMin() - min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = m_Content.Get();
    if (!c) return;
    Vec2 cur = c->AnchoredPosition();
    // An axis that may not scroll keeps its present place.
    if (!m_Horizontal) p.x = cur.x;
    if (!m_Vertical) p.y = cur.y;
    c->SetAnchoredPosition(p);
}

Vec2 ScrollRect::NormalizedPosition() {
    UIRect content, view;
    if (!Bounds(content, view)) return {};
    Vec2 out;
    for (int a = 0; a < 2; ++a) {
        float hidden = Axis(content.Size(), a) - Axis(view.Size(), a);
        float shown = Axis(view.Min(), a) - Axis(content.Min(), a);
        // Content 500 wide starting 50 left of a 300 wide view gives 50 / 200 = 0.25. With nothing
        // hidden there is no range to divide by, so the result is 0 or 1.
        SetAxis(out, a, hidden > 0 ? shown / hidden : (shown > 0 ? 1.f : 0.f));
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    // The axes are applied in turn, so a change of both calls onValueChanged twice, the first time
    // with only x moved.
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    UIRect content, view;
    RectTransform* c = m_Content.Get();
    if (!Bounds(content, view) || !c) return;
    float hidden = Axis(content.Size(), axis) - Axis(view.Size(), axis);
    // NormalizedPosition turned round: 0.25 of 200 hidden puts the content's minimum 50 before the
    // view's.
    float wantMin = Axis(view.Min(), axis) - value * hidden;
    Vec2 pos = c->AnchoredPosition();
    float next = Axis(pos, axis) + wantMin - Axis(content.Min(), axis);
    if (std::fabs(next - Axis(pos, axis)) <= 0.001f) return;
    SetAxis(pos, axis, next);
    c->SetAnchoredPosition(pos);
    // Otherwise leftover glide would carry the content away from the place just set.
    SetAxis(m_Velocity, axis, 0);
    onValueChanged.Invoke(NormalizedPosition());
    // Tells LateUpdate this move has been reported, so it does not call onValueChanged for it
    // again.
    m_PrevPosition = pos;
    m_HasPrev = true;
}

bool ScrollRect::PointerInViewport(const PointerEventData& data, Vec2& local) const {
    RectTransform* v = Viewport();
    // The point may lie outside the viewport, so a drag goes on when the pointer leaves it; only a
    // missing or non-invertible viewport fails.
    return v && v->ScreenPointToLocal(data.position, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    m_Velocity = {};  // a finger on gliding content stops it
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !m_Content) return;
    if (!PointerInViewport(data, m_PointerStart)) return;
    m_ContentStart = m_Content->AnchoredPosition();
    // Set last, so a start that failed above leaves OnDrag ignoring the gesture.
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!m_Dragging || !m_Content) return;
    Vec2 local;
    if (!PointerInViewport(data, local)) return;
    // Measured from the start of the drag rather than the last event, so edge corrections do not
    // add up and the content stays under the pointer.
    Vec2 pos = m_ContentStart + (local - m_PointerStart);
    Vec2 offset = CalculateOffset(pos - m_Content->AnchoredPosition());
    pos += offset;
    if (m_MovementType == MovementType::Elastic) {
        UIRect content, view;
        Bounds(content, view);
        // `pos` now sits exactly at the edge, and this lets part of the pull back in: 100 too far
        // right in a view of 400 has offset -100 and ends about 48 past the edge.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept: LateUpdate takes over from here with the speed the drag had.
    m_Dragging = false;
}

void ScrollRect::OnUIDisable() {
    m_Dragging = false;
    m_Velocity = {};
    m_HasPrev = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = m_Content.Get();
    if (!c) return;
    float dt = Time::UnscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (!m_Dragging && dt > 0 && (offset != Vec2{} || m_Velocity != Vec2{})) {
        Vec2 pos = c->AnchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float v = Axis(m_Velocity, a);
            if (m_MovementType == MovementType::Elastic && Axis(offset, a) != 0) {
                float p = SmoothDamp(Axis(pos, a), Axis(pos, a) + Axis(offset, a), v, m_Elasticity, dt);
                SetAxis(pos, a, p);
                // Below one unit a second the motion counts as finished, so it does not creep on
                // for many frames.
                if (std::fabs(v) < 1) v = 0;
            } else if (m_Inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: a rate of
                // 0.1 leaves a tenth of the speed after one second, however many frames that took.
                v *= std::pow(m_DecelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                SetAxis(pos, a, Axis(pos, a) + v * dt);
            } else {
                v = 0;
            }
            SetAxis(m_Velocity, a, v);
        }
        // The glide may have run past an edge this frame; this puts it back before the position is
        // written.
        if (m_MovementType == MovementType::Clamped) pos += CalculateOffset(pos - c->AnchoredPosition());
        SetContentAnchoredPosition(pos);
    }
    Vec2 now = c->AnchoredPosition();
    if (m_Dragging && m_Inertia && dt > 0 && m_HasPrev) {
        Vec2 fresh = (now - m_PrevPosition) / dt;
        // Blends in the newest speed, 20% of the way for a 0.02 s frame, so one jerky frame does
        // not decide the release speed. From 0.1 s on the new value is taken whole.
        m_Velocity = Lerp(m_Velocity, fresh, std::min(1.f, dt * 10));
    }
    if (!m_Horizontal) m_Velocity.x = 0;
    if (!m_Vertical) m_Velocity.y = 0;
    // Must follow the speed sample above, which needs the old position. The first pass after a
    // reset records without calling onValueChanged.
    if (!m_HasPrev || now != m_PrevPosition) {
        if (m_HasPrev) onValueChanged.Invoke(NormalizedPosition());
        m_PrevPosition = now;
        m_HasPrev = true;
    }
}

}  // namespace engine
