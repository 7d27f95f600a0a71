/*
 * Two paths run side by side here. Pointer events drive the scale, through one tween that is
 * replaced at each press or release and aims at multiples of the rest scale stored in Awake.
 * Clicks arrive from the Button's own event, play the sound at once and start ClickRoutine, which
 * disables the button, runs the callback and enables it again. IsCanTouch links both paths to the
 * event bus: it picks tween or reset, and decides whether the guard may end by enabling the
 * button.
 */
#include "widgets/ButtonTouchEffect.h"

#include "audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace ws {
using namespace engine;

namespace {
// The cast picks the EventInfo overload, since the bare name is ambiguous. Awake and OnDestroy
// both build the delegate here, so removal names the same target as registration.
EventDelegateCallback Handler(ButtonTouchEffect* self) {
    return EventDelegateCallback::Of(self, static_cast<void (ButtonTouchEffect::*)(const EventInfo&)>(
                                               &ButtonTouchEffect::ControllerBtnEnable));
}
}  // namespace

void ButtonTouchEffect::Awake() {
    m_LocalScale = GetTransform()->LocalScale();
    // A rest scale near 0 would make each later tween and reset aim at an almost invisible size,
    // so full size is used instead. Only x is tested.
    if (m_LocalScale.x <= 0.1f) m_LocalScale = {1, 1, 1};
    IsCanTouch = true;
    GetButton();
    EventManager::Instance().RegisterEvent(EventName::GAME_PLAY_CAN_CLICK_BUTTON, Handler(this));
}

void ButtonTouchEffect::OnDestroy() {
    m_ScaleTween.Kill();
    if (EventManager::CheckInstance())
        EventManager::Instance().RemoveEvent(EventName::GAME_PLAY_CAN_CLICK_BUTTON, Handler(this));
}

void ButtonTouchEffect::OnEnable() {
    if (Button* b = GetButton()) b->SetEnabled(true);
}

void ButtonTouchEffect::OnDisable() {
    // A screen hidden mid-press must not come back squeezed.
    m_ScaleTween.Kill();
    GetTransform()->SetLocalScale(m_LocalScale);
}

Button* ButtonTouchEffect::GetButton() {
    // An empty handle leads to a new lookup, so a Button added after Awake is still found.
    if (!m_Btn) m_Btn = Handle<Button>(GetComponent<Button>());
    return m_Btn.Get();
}

void ButtonTouchEffect::AddListener(std::function<void()> callback, bool isDelayClick,
                                    const std::string& audioName) {
    IsDelayClick = isDelayClick;
    AudioName = audioName;
    Button* b = GetButton();
    if (!b) {
        Log::Warning("ButtonTouchEffect", "no Button on " + GetGameObject()->Name());
        return;
    }
    // The listener is held by the Button and may be called after this component is gone; the
    // handle is empty then and the click does nothing.
    Handle<ButtonTouchEffect> self(this);
    b->onClick.AddListener([self, callback = std::move(callback)] {
        if (self) self->OnClick(callback);
    });
}

void ButtonTouchEffect::OnClick(const std::function<void()>& callback) {
    AudioModule::Instance().PlayAudioEffect(AudioName.empty() ? "click" : AudioName);
    StartCoroutine(ClickRoutine(callback));
}

// The callback is taken by value so that the coroutine owns a copy across its waits.
Routine ButtonTouchEffect::ClickRoutine(std::function<void()> callback) {
    if (Button* b = GetButton()) b->SetEnabled(false);
    if (IsDelayClick) co_await WaitForSeconds(DelayClickSeconds);
    // Taken before the callback because the callback may destroy this object; no member may be
    // touched afterwards until the handle has been tested.
    Handle<ButtonTouchEffect> self(this);
    if (callback) callback();
    if (!self) co_return;  // the callback destroyed the button
    co_await WaitForSeconds(ClickGuardSeconds);
    // Read after the wait, so a switch-off that came during the guard stays in force.
    if (IsCanTouch)
        if (Button* b = GetButton()) b->SetEnabled(true);
}

void ButtonTouchEffect::ControllerBtnEnable(bool State) {
    if (!GetGameObject()) return;
    IsCanTouch = State;
    if (Button* b = GetButton()) b->SetEnabled(State);
}

void ButtonTouchEffect::ControllerBtnEnable(const EventInfo& info) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing; an int
    // payload is a mismatch too.
    if (const bool* state = std::any_cast<bool>(&info.Value)) ControllerBtnEnable(*state);
}

void ButtonTouchEffect::SetInteractable(bool interactable) {
    if (Button* b = GetButton()) b->SetInteractable(interactable);
}

bool ButtonTouchEffect::Interactable() {
    Button* b = GetButton();
    // Without a Button the object counts as interactable, so the press effect works alone.
    return !b || b->IsInteractable();
}

void ButtonTouchEffect::ScaleTo(Tween tween) {
    // A quick release would otherwise leave the press tween and the bounce writing the same scale.
    // An empty tween just stops the running one.
    m_ScaleTween.Kill();
    m_ScaleTween = tween;
}

void ButtonTouchEffect::OnPointerDown(PointerEventData&) {
    if (!Interactable()) return;
    Handle<Transform> t(GetTransform());
    if (IsCanTouch) {
        ScaleTo(DOScale(t, m_LocalScale * PressScale, PressSeconds));
    } else {
        ScaleTo({});
        GetTransform()->SetLocalScale(m_LocalScale);
    }
}

void ButtonTouchEffect::OnPointerUp(PointerEventData&) {
    if (!Interactable()) return;
    Handle<Transform> t(GetTransform());
    if (IsCanTouch) {
        Sequence seq = Sequence::Create();
        // Both targets come from the rest scale, not the current one: at rest scale 2 a press aims
        // at 1.92, and the release goes to 2.2 and then back to 2.
        seq.Append(DOScale(t, m_LocalScale * BounceScale, BounceSeconds))
            .Append(DOScale(t, m_LocalScale * 1.f, SettleSeconds));
        ScaleTo(seq);
    } else {
        // Touch may have been switched off between press and release; the reset keeps the button
        // from staying squeezed.
        ScaleTo({});
        GetTransform()->SetLocalScale(m_LocalScale);
    }
}

}  // namespace ws
