#pragma once
// A relay on effect objects: tells the two callbacks (when set) that the object's particle system
// stopped or that its animation completed.
#include <functional>

#include "engine/core/Component.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace ws {

class EffectAniEvent : public engine::Component, public engine::ParticleSystemStoppedReceiver {
public:
    std::function<void(engine::GameObject*)> HandleParticleSystemStoppedEvent;
    std::function<void(engine::GameObject*)> HandleAnimatonCompletedEvent;

    void OnParticleSystemStopped() override;
    // Called by an animation's last frame.
    void OnAnimationCompleted();
};

}  // namespace ws
