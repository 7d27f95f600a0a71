/*
 * Runs a button that shows the player's token count and spins its picture now and then while
 * tokens remain. The count is read from PlayerDataModule whenever it is needed, and events prompt
 * a refresh. UpdateLuckyPlateNum decides whether the button is visible, so it runs before
 * PlayLuckyAni checks that the object is active. m_IsPlayAni and m_Loop together describe the one
 * idle loop, which StopLuckyAni ends.
 */
#include "rewards/LuckyPlateButton.h"

#include <algorithm>

#include "analytics/AnalyticsManager.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "player/PlayerDataModule.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

// Creates only the parts whose handles are still empty, so parts assigned beforehand are kept and
// a second call adds nothing.
void LuckyPlateButton::BuildMissingParts() {
    GameObject* go = GetGameObject();
    if (!m_Btn) {
        if (!go->GetComponent<Button>()) go->AddComponent<Button>();
        auto* effect = go->GetComponent<ButtonTouchEffect>();
        m_Btn = Handle<ButtonTouchEffect>(effect ? effect : go->AddComponent<ButtonTouchEffect>());
    }
    if (!m_LuckyPlateNum) {
        GameObject* badge = MakeRect("LuckyPlateNum", go, {1, 1}, {-10, -12}, {58, 58});
        AddImage(badge, "Textures/skins/theme_3/CommonCircleBtn.png")->SetRaycastTarget(false);
        GameObject* label = MakeStretch("Text", badge, 0, 0, 0, 6);
        m_LuckyPlateText = Handle<Text>(AddText(label, "1", 34, Color::White()));
        m_LuckyPlateText->SetRaycastTarget(false);
        m_LuckyPlateNum = Handle<GameObject>(badge);
    }
    if (!m_LuckyPlateFull) {
        GameObject* full = MakeRect("LuckyPlateFull", go, {0.5f, 0}, {0, 6}, {112, 44});
        AddImage(full, "Textures/skins/theme_5/CommonFilletBtn.png")->SetRaycastTarget(false);
        GameObject* label = MakeStretch("Text", full, 0, 0, 0, 5);
        AddText(label, "FULL", 28, Color::White())->SetRaycastTarget(false);
        m_LuckyPlateFull = Handle<GameObject>(full);
    }
}

void LuckyPlateButton::Start() {
    // Has to come first: the listener and the first count refresh below both use the parts made
    // here.
    BuildMissingParts();
    Handle<LuckyPlateButton> self(this);
    if (m_Btn)
        m_Btn->AddListener([self] {
            if (self) self->ClickLucky();
        });
    EventManager& bus = EventManager::Instance();
    // These callbacks are bound to this object, so OnDestroy must remove them with the same object
    // and method pairs.
    bus.RegisterEvent(EventName::LUCKYPLATE_UPDATE_NUM,
                      EventDelegateCallback::Of(this, &LuckyPlateButton::UpdateLuckyPlateNum));
    bus.RegisterEvent(EventName::GAME_TRUNTABLE_CLOSE,
                      EventDelegateCallback::Of(this, &LuckyPlateButton::OnTurntableClose));
    m_Subscribed = true;
    UpdateLuckyPlateNum();
}

void LuckyPlateButton::OnDestroy() {
    // Start may never have run, in which case there is nothing to remove. The manager can also be
    // gone already, and the check avoids asking for its instance then.
    if (!m_Subscribed || !EventManager::CheckInstance()) return;
    EventManager& bus = EventManager::Instance();
    bus.RemoveEvent(EventName::LUCKYPLATE_UPDATE_NUM,
                    EventDelegateCallback::Of(this, &LuckyPlateButton::UpdateLuckyPlateNum));
    bus.RemoveEvent(EventName::GAME_TRUNTABLE_CLOSE,
                    EventDelegateCallback::Of(this, &LuckyPlateButton::OnTurntableClose));
}

Transform* LuckyPlateButton::Picture() {
    // Without a separate picture the whole button turns, badge included.
    return m_LuckyRect ? static_cast<Transform*>(m_LuckyRect.Get()) : GetTransform();
}

void LuckyPlateButton::UpdateLuckyPlateNum(const EventInfo&) {
    const int tokens = PlayerDataModule::Instance().LuckyPlateNum();
    if (tokens <= 0) {
        // The loop is stopped before hiding, so the picture is upright when the button next
        // appears.
        StopLuckyAni();
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    // From three tokens on, the FULL label replaces the number badge: 2 shows "2", 3 shows FULL.
    const bool full = tokens >= 3;
    if (m_LuckyPlateFull) m_LuckyPlateFull->SetActive(full);
    if (m_LuckyPlateNum) m_LuckyPlateNum->SetActive(!full);
    if (m_LuckyPlateText) m_LuckyPlateText->SetText(std::to_string(tokens));
}

void LuckyPlateButton::PlayLuckyAni(bool isWaitFirst) {
    // Counted before the early returns, so it goes up even with no tokens or with a loop already
    // running.
    if (!isWaitFirst) ++m_LandCount;
    if (PlayerDataModule::Instance().LuckyPlateNum() <= 0) return;
    // Can reactivate a hidden button, which the active check on the next line depends on.
    if (!isWaitFirst) UpdateLuckyPlateNum();
    if (m_IsPlayAni || !GetGameObject()->ActiveInHierarchy()) return;
    // Set before the coroutine starts, because IdleLoop tests it on entry and would end at once if
    // it were false.
    m_IsPlayAni = true;
    m_Loop = StartCoroutine(IdleLoop(isWaitFirst));
}

void LuckyPlateButton::StopLuckyAni() {
    StopCoroutine(m_Loop);
    m_Loop = {};
    m_IsPlayAni = false;
    // The loop can be stopped in the middle of a spin, which would leave the picture tilted.
    if (Transform* picture = Picture()) picture->SetLocalEulerAngles({0, 0, 0});
}

Routine LuckyPlateButton::IdleLoop(bool isWaitFirst) {
    while (m_IsPlayAni) {
        // Both modes alternate a spin and a pause; the flag only picks which comes first. A false
        // value spins at once, a true one waits kIdleSeconds before the first spin.
        if (isWaitFirst) co_await WaitForSeconds(kIdleSeconds);
        co_await Spin();
        if (!isWaitFirst) co_await WaitForSeconds(kIdleSeconds);
    }
}

Routine LuckyPlateButton::Spin() {
    // Speeds up over 0.8 s, turns at full speed until 2.2 s, slows to a stop at 3 s: two turns.
    float t = 0;
    while (t < kSpinSeconds) {
        co_await NextFrame();
        const float dt = Time::DeltaTime();
        t += dt;
        // The speed factor k is 0.5 at 0.4 s, 1 in the middle and 0.5 again at 2.6 s. The last
        // frame usually lands past the end, where the slope would go negative and turn the picture
        // back, so it is held at 0.
        float k = 1;
        if (t < 0.8f)
            k = t / 0.8f;
        else if (t > 2.2f)
            k = std::max(0.f, (kSpinSeconds - t) / 0.8f);
        if (Transform* picture = Picture()) {
            Vec3 e = picture->LocalEulerAngles();
            e.z -= k * kSpinSpeed * dt;
            picture->SetLocalEulerAngles(e);
        }
    }
    // Frame times vary, so the summed steps rarely end exactly upright; this removes the remainder
    // before the next spin.
    if (Transform* picture = Picture()) picture->SetLocalEulerAngles({0, 0, 0});
}

void LuckyPlateButton::ClickLucky() {
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_Game_LuckyPlate);
    if (PlayerDataModule::Instance().LuckyPlateNum() <= 0) {
        UIManager::Instance().ShowMessage(kNeedTokenText);
        return;
    }
    UIManager::Instance().ShowUI(UIPath::TurnTablePanel);
    StopLuckyAni();
}

void LuckyPlateButton::OnTurntableClose(const EventInfo&) {
    // Runs first so that a button hidden at zero tokens is active again if some were gained, since
    // PlayLuckyAni ignores an inactive one.
    UpdateLuckyPlateNum();
    if (PlayerDataModule::Instance().LuckyPlateNum() > 0) PlayLuckyAni(true);
}

}  // namespace ws
