#pragma once
// ScrollRect: drags its content inside a viewport (the object's own rect unless set), vertically,
// horizontally or both. Released content keeps gliding with its velocity, slowed by the
// deceleration rate (the share of speed left after one second); content pulled past an edge springs
// back (Elastic), stops at the edge (Clamped) or stays (Unrestricted). Positions are normalised 0..1:
// x 0 shows the left edge, y 0 the bottom edge.
#include "engine/core/Handle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "engine/core/UIRect.h"

namespace engine {

class RectTransform;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    // Called with the normalised position whenever the content moves.
    UIEvent<Vec2> onValueChanged;

    RectTransform* Content() const { return m_Content.Get(); }
    void SetContent(RectTransform* content);
    // The rect that shows the content (default: this object's rect).
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool on) { m_Horizontal = on; }
    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool on) { m_Vertical = on; }
    MovementType GetMovementType() const { return m_MovementType; }
    void SetMovementType(MovementType t) { m_MovementType = t; }
    // Seconds an elastic overshoot takes to settle.
    float Elasticity() const { return m_Elasticity; }
    void SetElasticity(float e) { m_Elasticity = e; }
    bool Inertia() const { return m_Inertia; }
    void SetInertia(bool on) { m_Inertia = on; }
    float DecelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float r) { m_DecelerationRate = r < 0 ? 0 : r; }

    // Content speed in canvas units per second.
    Vec2 Velocity() const { return m_Velocity; }
    void SetVelocity(Vec2 v) { m_Velocity = v; }
    void StopMovement() { m_Velocity = {}; }
    bool IsDragging() const { return m_Dragging; }

    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnUIDisable() override;

private:
    // Content and view rects in viewport space; the content is at least as large as the view.
    bool Bounds(UIRect& content, UIRect& view);
    Vec2 CalculateOffset(Vec2 delta);
    void SetContentAnchoredPosition(Vec2 p);
    void SetNormalizedAxis(float value, int axis);
    bool PointerInViewport(const PointerEventData& data, Vec2& local) const;

    Handle<RectTransform> m_Content;
    Handle<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;

    Vec2 m_Velocity;
    bool m_Dragging = false;
    Vec2 m_PointerStart;
    Vec2 m_ContentStart;
    Vec2 m_PrevPosition;
    bool m_HasPrev = false;
};

}  // namespace engine
