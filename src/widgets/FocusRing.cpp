/*
 * Keeps two hidden ring images on a separate canvas and fits one of them around the focused
 * control. Awake builds the canvas and both rings; LateUpdate then picks the target, measures it
 * in canvas units, chooses the ring by its proportions and sizes and places it. m_Round must be
 * set before RingRect is called, because RingRect reads it. OnDestroy removes the canvas, which is
 * kept across scene loads.
 */
#include "widgets/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MotionPreference.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
RectTransform* MakeRing(GameObject* canvas, const char* name, const char* sprite) {
    GameObject* go = MakeRect(name, canvas, {0.5f, 0.5f}, {0, 0}, {100, 100});
    if (!go) return nullptr;
    // The ring lies over the control, so it must not take the pointer events meant for it.
    if (Image* image = AddImage(go, sprite)) image->SetRaycastTarget(false);
    go->SetActive(false);
    return RectOf(go);
}
}  // namespace

void FocusRing::Awake() {
    GameObject* canvas = MakeCanvas("FocusRingCanvas");
    if (!canvas) return;
    GameObject::DontDestroyOnLoad(canvas);
    if (auto* c = canvas->GetComponent<Canvas>()) {
        c->SetSortingLayer(SortingLayer::UpDialog);
        c->SetSortingOrder(1000);
    }
    m_Canvas = Handle<GameObject>(canvas);
    m_RoundRing = Handle<RectTransform>(MakeRing(canvas, "RoundRing", "Textures/ui/focus_ring_round.png"));
    m_SlicedRing = Handle<RectTransform>(MakeRing(canvas, "Ring", "Textures/ui/focus_ring.png"));
}

RectTransform* FocusRing::RingRect() const {
    return m_Round ? m_RoundRing.Get() : m_SlicedRing.Get();
}

void FocusRing::LateUpdate() {
    EventSystem& events = EventSystem::Instance();
    GameObject* target = events.FocusedGameObject();
    bool own = false;
    // One component that draws its own focus is enough to hide the ring.
    for (size_t i = 0; target && i < target->ComponentCount(); ++i)
        if (auto* nav = dynamic_cast<IKeyNavigationHandler*>(target->ComponentAt(i)))
            own = own || nav->DrawsOwnFocus();
    const bool shown = target && !own && events.IsFocusable(target);
    auto* rt = shown ? target->TransformAs<RectTransform>() : nullptr;
    auto* canvas = m_Canvas ? m_Canvas->TransformAs<RectTransform>() : nullptr;
    if (!rt || !canvas) {
        m_Shown = false;
        if (m_RoundRing) m_RoundRing->GetGameObject()->SetActive(false);
        if (m_SlicedRing) m_SlicedRing->GetGameObject()->SetActive(false);
        return;
    }
    // Compared before m_Target is overwritten. Coming back from hidden also restarts the settling,
    // even on the same control.
    if (!m_Shown || m_Target.Get() != target) m_Settle = 0;
    m_Shown = true;
    m_Target = Handle<GameObject>(target);
    m_Settle += Time::UnscaledDeltaTime();

    const auto c = rt->WorldCorners();
    // World sizes are divided by the canvas scale to get canvas units; the floor prevents a
    // division by zero.
    const float scale = std::max(1e-6f, std::fabs(canvas->LossyScale().x));
    const float w = std::fabs(c[2].x - c[0].x) / scale, h = std::fabs(c[2].y - c[0].y) / scale;
    // The sides may differ by up to 15% of the longer one: 100 by 86 gets the round ring, 100 by
    // 80 the sliced one.
    m_Round = std::fabs(w - h) <= 0.15f * std::max(w, h);
    // With reduced motion the ring stands on the control at once.
    const float t = MotionPreference::Reduced() ? 1.f : std::clamp(m_Settle / kSettleSeconds, 0.f, 1.f);
    // The extra margin goes from 18 through 4.5 at half time to 0, so pad, which covers both
    // sides, shrinks from 76 to 40.
    const float grow = kSettleGrow * (1 - t) * (1 - t);  // eases out onto the control
    const float pad = 2 * (kPadding + grow);
    RectTransform* ring = RingRect();
    RectTransform* other = m_Round ? m_SlicedRing.Get() : m_RoundRing.Get();
    if (other) other->GetGameObject()->SetActive(false);
    if (!ring) return;
    ring->GetGameObject()->SetActive(true);
    const float side = std::max(w, h);
    ring->SetSizeDelta(m_Round ? Vec2{side + pad, side + pad} : Vec2{w + pad, h + pad});
    const Vec2 centre = (c[0].xy() + c[2].xy()) * 0.5f;
    ring->SetPosition({centre.x, centre.y, 0});
}

void FocusRing::OnDestroy() {
    if (GameObject* canvas = m_Canvas.Get()) Object::Destroy(canvas);
}

}  // namespace ws
