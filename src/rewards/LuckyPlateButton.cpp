#include "rewards/LuckyPlateButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"

namespace ws {
using namespace engine;

void LuckyPlateButton::PlayLuckyAni(bool) {
    ++m_LandCount;
    Handle<Transform> picture = m_LuckyRect ? Handle<Transform>(m_LuckyRect) : Handle<Transform>(transform());
    TweenManager::Instance().Kill(static_cast<const void*>(picture.Get()));
    picture->SetLocalEulerAngles({0, 0, 0});
    DOLocalRotate(picture, {0, 0, -360}, kSpinSeconds, RotateMode::FastBeyond360).SetEase(Ease::OutCubic);
}

}  // namespace ws
