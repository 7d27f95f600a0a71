#pragma once
// FocusRing: shows where the keyboard focus is. A gold rounded ring with a white inner line and a
// soft ink edge, so it reads over light cards, coloured buttons and dark backgrounds alike: a circle
// around round buttons, a rounded rectangle around the rest. It is drawn on a canvas of its own above
// every dialog and follows the focused control each frame (its squeeze and tweens included); it hides
// when nothing has the focus, when the focused control cannot be reached (a dialog opened over it) and
// for controls that show their own focus (the grid's cursor). Moving to a new control, it closes in
// on it over kSettleSeconds (at once with reduced motion).
//
// One is enough for the whole game: the app puts it on its persistent object.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace ws {

class FocusRing : public engine::Component {
public:
    static constexpr float kPadding = 20;     // canvas units between the control and the ring
    static constexpr float kSettleGrow = 18;  // how much larger the ring starts on a new control
    static constexpr float kSettleSeconds = 0.16f;

    // The control the ring is drawn around now, or null when it is hidden.
    engine::GameObject* Target() const { return m_Shown ? m_Target.Get() : nullptr; }
    // Whether it uses the round ring (a control about as wide as it is high).
    bool IsRound() const { return m_Round; }
    engine::RectTransform* RingRect() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::GameObject> m_Canvas;
    engine::Handle<engine::RectTransform> m_RoundRing, m_SlicedRing;
    engine::Handle<engine::GameObject> m_Target;
    float m_Settle = 0;  // seconds since the ring moved to its target
    bool m_Shown = false;
    bool m_Round = false;
};

}  // namespace ws
