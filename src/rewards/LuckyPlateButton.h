#pragma once
// LuckyPlateButton: the lucky-wheel button of the level screen. For now it carries only what the
// answer board needs when a wheel token lands on it (a short spin of its picture); the token badge,
// the idle spin loop and opening the wheel dialog come with the lucky wheel itself.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace ws {

class LuckyPlateButton : public engine::Component {
public:
    static constexpr float kSpinSeconds = 0.8f;

    // A token arrived: the picture turns once. `isWaitFirst` is the idle loop's start delay, which
    // this first version does not run.
    void PlayLuckyAni(bool isWaitFirst);
    // Times a token landed (tests).
    int LandCount() const { return m_LandCount; }

    // The wheel picture that spins; set by the template (null: the button's own object).
    engine::Handle<engine::RectTransform> m_LuckyRect;

private:
    int m_LandCount = 0;
};

}  // namespace ws
