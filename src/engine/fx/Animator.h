#pragma once
// Animator: plays the clips of an AnimatorController on the object's tree. Entering a state builds
// one tween Sequence for its clip (a tween per keyframe segment, a callback per event), so clips run
// in the tween stage and die with the object. SetTrigger follows the first matching transition at
// once; a trigger that no transition takes stays set until one does or ResetTrigger clears it.
// A clip of no length only sets its pose (an idle state), and neither plays nor completes.
//
//   auto* anim = go->AddComponent<engine::Animator>();
//   anim->SetController(controller);   // enters the default state
//   anim->SetTrigger("Go");
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/AnimatorController.h"
#include "engine/tween/Sequence.h"

namespace engine {

// Implemented by components that relay an animator's events (on the animator's object).
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // A clip reached one of its events.
    virtual void OnAnimationEvent(const std::string& /*name*/) {}
    // A non-looping clip played to its end (before the state moves on).
    virtual void OnAnimationCompleted(const std::string& /*state*/) {}
};

class Animator : public Component {
public:
    // Shares the controller; on an active object the default state starts now.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return m_Controller.get(); }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // Starts a state from its beginning (restarting it when current). False (logged) for an unknown
    // state. On an inactive object the state starts when the object is shown.
    bool Play(const std::string& state);

    // Playback rate of every clip (0 holds the current pose). Takes effect at once.
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed);
    // True: clips ignore the time scale.
    void SetUnscaledTime(bool unscaled) { m_Unscaled = unscaled; }

    // A clip is running (not finished, not held at speed 0).
    bool IsPlaying() const { return m_Sequence.IsPlaying(); }
    // Name of the current state ("" before any).
    const std::string& CurrentState() const;
    // Seconds into the current state's clip.
    float StateTime() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Enter(const AnimatorState& state);
    // (Re)builds the sequence of the current state starting `clipTime` seconds into the clip.
    void Build(float clipTime);
    bool TryTransitions();
    void Finished();
    void FireEvent(const AnimationEvent& event);
    float Rate() const;

    std::shared_ptr<const AnimatorController> m_Controller;
    const AnimatorState* m_State = nullptr;
    std::string m_PendingState;  // asked for while inactive
    std::vector<std::string> m_Triggers;
    Sequence m_Sequence;
    float m_HoldTime = 0;  // clip time while no sequence runs
    float m_Speed = 1;
    bool m_Unscaled = false;
};

}  // namespace engine
