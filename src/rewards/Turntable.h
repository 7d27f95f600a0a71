#pragma once
// Turntable: the small wheel beside the answer that carries a lucky-wheel token. It presents itself
// with a grow and a spin, and when its answer is found flies (spinning) to the screen's middle, grows
// there, and then flies into the lucky-wheel button.
//
//   wheel->Init(boardScale);                       // at rest in its holder
//   wheel->Show(1);                                // presented at the start of play
//   wheel->Find(centre, buttonPos, 1, [] { ... }); // the answer was found
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace ws {

class Turntable : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Turntable";
    static constexpr float kSide = 88;  // the icon's size in its holder

    static void RegisterTemplate();
    // A new wheel from the template under `parent`; null when that fails.
    static Turntable* Create(engine::GameObject* parent);

    // At rest in its holder (scale 1, angle 0, centred); `scale` is the board's scale, so the flight
    // reaches the same on-screen sizes on any board.
    void Init(float scale);
    // Grows to twice its size and back over `time` seconds while turning once.
    void Show(float time);
    // Flies to `centerPos` (world) growing, holds, then flies to `endPos` (world), over `time`
    // seconds while turning once; `onComplete` runs on arrival.
    void Find(engine::Vec3 centerPos, engine::Vec3 endPos, float time, std::function<void()> onComplete);

    // Set by the template.
    engine::Handle<engine::RectTransform> m_TurntableRect;

    float m_ShowMul = 3;       // scale at the middle of the screen
    float m_TargetMul = 1.5f;  // scale on arrival at the button
    float m_Time = 1;
    float m_SpeedUpTime = 0;
    float m_SpeedDownTime = 0;
    float m_TurnSpeed = 0;  // degrees per second at full speed

protected:
    void OnDestroy() override;

private:
    void Timing(float time);
    engine::Routine Turn();
    engine::Sequence m_Sequence;
    engine::RoutineHandle m_TurnRoutine;
};

}  // namespace ws
