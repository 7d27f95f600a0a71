/*
 * Runs two separate effects on the cash button: a repeating scale pulse and a cash icon that flies
 * in. PlayEffect and StopEffect control the pulse through IsPlayIng and Corout. Each icon flight
 * is a coroutine of its own that StopEffect does not touch, so several flights can overlap.
 */
#include "cash/MakeMoneyButton.h"

#include "audio/AudioModule.h"
#include "cash/AddBalanceInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

void MakeMoneyButton::Start() {
    if (!Btn) Btn = Handle<ButtonTouchEffect>(GetGameObject()->GetComponent<ButtonTouchEffect>());
    EventManager& bus = EventManager::Instance();
    bus.RegisterEvent(EventName::UI_EVENT_BALANCE_ANIMATION,
                      EventDelegateCallback::Of(this, &MakeMoneyButton::AddBalanceAnimation));
    bus.RegisterEvent(EventName::GAME_PLAY_CAN_CLICK_BUTTON,
                      EventDelegateCallback::Of(this, &MakeMoneyButton::ControllerBtnEnable));
    m_Subscribed = true;
    StopEffect();
}

void MakeMoneyButton::OnDestroy() {
    // The flag covers an object destroyed before Start, which has no callbacks to remove. The
    // instance test avoids using the bus once it is gone.
    if (!m_Subscribed || !EventManager::CheckInstance()) return;
    EventManager& bus = EventManager::Instance();
    bus.RemoveEvent(EventName::UI_EVENT_BALANCE_ANIMATION,
                    EventDelegateCallback::Of(this, &MakeMoneyButton::AddBalanceAnimation));
    bus.RemoveEvent(EventName::GAME_PLAY_CAN_CLICK_BUTTON,
                    EventDelegateCallback::Of(this, &MakeMoneyButton::ControllerBtnEnable));
}

void MakeMoneyButton::AddListener(std::function<void()> Callback) {
    // Same lookup as in Start, because a caller may add its listener before Start has run.
    if (!Btn) Btn = Handle<ButtonTouchEffect>(GetGameObject()->GetComponent<ButtonTouchEffect>());
    if (Btn && Callback) Btn->AddListener(std::move(Callback));
}

void MakeMoneyButton::ControllerBtnEnable(const EventInfo& info) {
    const bool* state = std::any_cast<bool>(&info.Value);
    if (state && Btn) Btn->ControllerBtnEnable(*state);
}

void MakeMoneyButton::PlayEffect() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    // Ends a pulse already running, so two loops do not scale the button at the same time.
    StopEffect();
    IsPlayIng = true;
    Corout = StartCoroutine(Pulse());
}

void MakeMoneyButton::StopEffect() {
    // Ends only the loop. A beat already begun is not cancelled here and needs at most 0.18 + 0.32
    // = 0.5 s to bring the scale back to 1.
    StopCoroutine(Corout);
    Corout = {};
    IsPlayIng = false;
}

Routine MakeMoneyButton::Pulse() {
    Handle<Transform> self(GetTransform());
    while (IsPlayIng) {
        // A short heartbeat draws the eye without moving the button off its place.
        Sequence beat = Sequence::Create();
        beat.Append(DOScale(self, 1.12f, 0.18f).SetEase(Ease::OutQuad))
            .Append(DOScale(self, 1.f, 0.32f).SetEase(Ease::OutBack));
        // The wait starts with the beat, not after it: 0.5 s of movement, then 4.5 s of rest.
        co_await WaitForSeconds(kPulseSeconds);
    }
    Corout = {};
}

void MakeMoneyButton::AddBalanceAnimation(const EventInfo& info) {
    const auto* balance = std::any_cast<AddBalanceInfo>(&info.Value);
    if (balance) StartFlyBalanceAnimation(balance->vector3, nullptr);
}

void MakeMoneyButton::StartFlyBalanceAnimation(std::optional<Vec3> startPosition,
                                               std::function<void()> completeCallback) {
    // The callback still runs when there is nothing to fly, so a caller waiting on it is not left
    // hanging.
    if (!startPosition || !GetGameObject()->ActiveInHierarchy()) {
        if (completeCallback) completeCallback();
        return;
    }
    GameObject* icon = MakeRect("FlyCash", GetGameObject(), {0.5f, 0.5f}, {0, 0}, {96, 96});
    if (Image* image = AddImage(icon, "Textures/icons/cash.png")) {
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
    }
    // Scales the whole world position, so icons scatter more the farther they start from the
    // origin: a factor of 1.05 turns (200, 400) into (210, 420).
    icon->GetTransform()->SetPosition(*startPosition * Random::Range(0.9f, 1.1f));
    StartCoroutine(FlyBalance(Handle<GameObject>(icon), std::move(completeCallback)));
}

Routine MakeMoneyButton::FlyBalance(Handle<GameObject> icon, std::function<void()> completeCallback) {
    co_await WaitForSeconds(0.05f);
    if (icon) {
        Handle<Transform> t(icon->GetTransform());
        const Vec3 q = t->Position();
        const Vec3 b = GetTransform()->Position();
        const Vec3 drift{q.x + float(Random::Range(-100, 100)), q.y + float(Random::Range(-100, 100)), q.z};
        Sequence flight = Sequence::Create();
        // A drift of 0.4 s, then a curve of 0.5 s. With q at (0, 0) and b at (300, 600) the middle
        // points are (0, 200) and (200, 600), so the icon climbs first and then swings sideways.
        flight.Append(DOMove(t, drift, 0.4f))
            .Append(DOPath(t, Vec3{q.x, q.y + (b.y - q.y) / 3, -1}, Vec3{b.x - (b.x - q.x) / 3, b.y, -1}, b,
                           0.5f))
            .AppendCallback([t] {
                AudioModule::Instance().PlayAudioEffect("coin_collect");
                if (t) GameObject::Destroy(t->GetGameObject());
            });
    }
    // 0.05 + 0.75 = 0.8 s in all, timed apart from the flight, which lands at about 0.95 s. The
    // callback also runs when the icon was already gone.
    co_await WaitForSeconds(0.75f);
    if (completeCallback) completeCallback();
}

}  // namespace ws
