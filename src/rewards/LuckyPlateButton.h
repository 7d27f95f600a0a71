#pragma once
// LuckyPlateButton: the lucky-wheel button of the level screen. Shows the wheel tokens held (hidden
// with none, a badge with one or two, a "full" marker with three), spins its picture every 30 s
// while tokens wait, and opens the wheel dialog when pressed with a token. It builds its badge,
// marker and button itself when its template has none.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventInfo.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;

class LuckyPlateButton : public engine::Component {
public:
    static constexpr float kSpinSeconds = 3;
    static constexpr float kIdleSeconds = 30;
    static constexpr float kSpinSpeed = 327.2727f;  // degrees per second at full speed
    static constexpr const char* kNeedTokenText = "You need to collect spin item to open lucky box.";

    // "LUCKYPLATE_UPDATE_NUM", and when the level loads: shows the token count.
    void UpdateLuckyPlateNum(const EventInfo& info = {});
    // The idle loop: with `isWaitFirst` waits 30 s before each spin, otherwise spins first. Nothing
    // with no tokens, nor while the loop already runs.
    void PlayLuckyAni(bool isWaitFirst);
    void StopLuckyAni();
    void ClickLucky();
    // "GAME_TRUNTABLE_CLOSE": tokens left spin again after 30 s.
    void OnTurntableClose(const EventInfo& info);

    // Times a token landed (tests).
    int LandCount() const { return m_LandCount; }
    bool IsPlayAni() const { return m_IsPlayAni; }

    // Set by the template (built when missing).
    engine::Handle<ButtonTouchEffect> m_Btn;
    // The wheel picture that spins (null: the button's own object).
    engine::Handle<engine::RectTransform> m_LuckyRect;
    engine::Handle<engine::GameObject> m_LuckyPlateFull;
    engine::Handle<engine::GameObject> m_LuckyPlateNum;
    engine::Handle<engine::Text> m_LuckyPlateText;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void BuildMissingParts();
    engine::Transform* Picture();
    engine::Routine IdleLoop(bool isWaitFirst);
    engine::Routine Spin();

    bool m_IsPlayAni = false;
    bool m_Subscribed = false;
    int m_LandCount = 0;
    engine::RoutineHandle m_Loop;
};

}  // namespace ws
