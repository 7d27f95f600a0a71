#include "themes/EffectAniEvent.h"

namespace ws {

void EffectAniEvent::OnParticleSystemStopped() {
    if (HandleParticleSystemStoppedEvent) HandleParticleSystemStoppedEvent(gameObject());
}

void EffectAniEvent::OnAnimationCompleted() {
    if (HandleAnimatonCompletedEvent) HandleAnimatonCompletedEvent(gameObject());
}

}  // namespace ws
