/*
 * Animates the small token wheel with two parts running side by side: a tween sequence for
 * position and scale, and a coroutine for the turning. Timing splits the given time into thirds
 * that both follow, so growing matches speeding up and shrinking matches slowing down. Show and
 * Find each replace whatever still runs, and Init returns the wheel to rest.
 */
#include "rewards/Turntable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
void BuildTurntable(GameObject& root) {
    auto* rt = RectOf(&root);
    rt->SetSizeDelta({Turntable::kSide, Turntable::kSide});
    if (Image* icon = AddImage(&root, "Textures/icons/wheel_token.png")) {
        icon->SetPreserveAspect(true);
        icon->SetRaycastTarget(false);
    }
    auto* wheel = root.AddComponent<Turntable>();
    wheel->m_TurntableRect = Handle<RectTransform>(rt);
}
}  // namespace

void Turntable::RegisterTemplate() {
    Templates::Register<RectTransform>(kTemplatePath, BuildTurntable);
}

Turntable* Turntable::Create(GameObject* parent) {
    GameObject* go = InstantiateUi(kTemplatePath, parent, BuildTurntable);
    return go ? go->GetComponent<Turntable>() : nullptr;
}

void Turntable::OnDestroy() {
    m_Sequence.Kill();
}

void Turntable::Init(float scale) {
    // Avoids dividing by zero. The multipliers cancel the board's scale: at 0.5 they are 6 and 3,
    // which appear as 3 and 1.5.
    if (scale <= 0) scale = 1;
    m_ShowMul = 3 / scale;
    m_TargetMul = 1.5f / scale;
    m_Sequence.Kill();
    StopCoroutine(m_TurnRoutine);
    if (!m_TurntableRect) return;
    m_TurntableRect->SetLocalScale(Vec3::One());
    m_TurntableRect->SetLocalEulerAngles({0, 0, 0});
    m_TurntableRect->SetAnchoredPosition({0, 0});
}

// Both marks are moments, not lengths. For 1 s they are 0.33 and 0.67, and the full speed is 540
// degrees per second; the ramps count half, so 540 * 2/3 s makes one turn of 360.
void Turntable::Timing(float time) {
    m_Time = time;
    m_SpeedUpTime = time / 3;
    m_SpeedDownTime = time - time / 3;
    m_TurnSpeed = m_SpeedDownTime > 0 ? 360 / m_SpeedDownTime : 0;
}

void Turntable::Show(float time) {
    if (!m_TurntableRect) return;
    Timing(time);
    m_Sequence.Kill();
    m_Sequence = Sequence::Create();
    m_Sequence.Append(DOScale(m_TurntableRect, 2.f, m_SpeedUpTime))
        .AppendInterval(m_SpeedDownTime - m_SpeedUpTime)
        .Append(DOScale(m_TurntableRect, 1.f, time - m_SpeedDownTime));
    // Two turning loops at once would add their steps and turn the wheel too far.
    StopCoroutine(m_TurnRoutine);
    m_TurnRoutine = StartCoroutine(Turn());
}

void Turntable::Find(Vec3 centerPos, Vec3 endPos, float time, std::function<void()> onComplete) {
    if (!m_TurntableRect) {
        // Without a picture there is no flight, but the caller still gets its completion call.
        if (onComplete) onComplete();
        return;
    }
    Timing(time);
    m_Sequence.Kill();
    m_Sequence = Sequence::Create();
    m_Sequence.Append(DOMove(m_TurntableRect, centerPos, m_SpeedUpTime))
        .Join(DOScale(m_TurntableRect, m_ShowMul, m_SpeedUpTime))
        .AppendInterval(m_SpeedDownTime - m_SpeedUpTime)
        .Append(DOMove(m_TurntableRect, endPos, time - m_SpeedDownTime))
        .Join(DOScale(m_TurntableRect, m_TargetMul, time - m_SpeedDownTime));
    if (onComplete) m_Sequence.AppendCallback(std::move(onComplete));
    StopCoroutine(m_TurnRoutine);
    m_TurnRoutine = StartCoroutine(Turn());
}

Routine Turntable::Turn() {
    // Speeds up over the first third, turns at full speed, slows to a stop at the end: one turn.
    float t = 0;
    while (t < m_Time) {
        co_await NextFrame();
        const float dt = Time::DeltaTime();
        t += dt;
        float k = 1;
        if (t < m_SpeedUpTime)
            k = m_SpeedUpTime > 0 ? t / m_SpeedUpTime : 1;
        else if (t >= m_SpeedDownTime)
            k = m_Time > m_SpeedDownTime ? std::max(0.f, (m_Time - t) / (m_Time - m_SpeedDownTime)) : 0;
        // Tested again after each wait, since the picture may be gone by the next frame.
        if (!m_TurntableRect) co_return;
        Vec3 e = m_TurntableRect->LocalEulerAngles();
        e.z -= k * m_TurnSpeed * dt;
        m_TurntableRect->SetLocalEulerAngles(e);
    }
    // The steps depend on frame lengths and rarely add up to exactly 360, so the end angle is set
    // outright.
    if (m_TurntableRect) m_TurntableRect->SetLocalEulerAngles({0, 0, 0});
}

}  // namespace ws
