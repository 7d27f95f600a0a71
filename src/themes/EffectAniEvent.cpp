/*
 * Forwards the particle-stop and animation-end notices to whichever callback is set, passing this
 * component's own object.
 */
#include "themes/EffectAniEvent.h"

namespace ws {

void EffectAniEvent::OnParticleSystemStopped() {
    if (HandleParticleSystemStoppedEvent) HandleParticleSystemStoppedEvent(GetGameObject());
}

void EffectAniEvent::OnAnimationCompleted() {
    if (HandleAnimatonCompletedEvent) HandleAnimatonCompletedEvent(GetGameObject());
}

}  // namespace ws
