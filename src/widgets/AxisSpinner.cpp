/*
 * Adds up the flagged directions into one step per axis and writes it onto the local Euler angles,
 * scaled by frame time: at speed 90, a 0.02 s frame turns a flagged axis by 1.8 degrees.
 */
#include "widgets/AxisSpinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace ws {

void AxisSpinner::Update() {
    const float step = speed * engine::Time::DeltaTime();
    engine::Vec3 turn{0, 0, 0};
    if (ForwardX) turn.x += step;
    if (ForwardY) turn.y += step;
    if (ForwardZ) turn.z += step;
    if (ReverseX) turn.x -= step;
    if (ReverseY) turn.y -= step;
    if (ReverseZ) turn.z -= step;
    // Opposite steps subtract to exactly 0, so a cancelled or unflagged spinner leaves the
    // transform untouched.
    if (turn.x == 0 && turn.y == 0 && turn.z == 0) return;
    engine::Transform* t = GetTransform();
    const engine::Vec3 e = t->LocalEulerAngles();
    t->SetLocalEulerAngles({e.x + turn.x, e.y + turn.y, e.z + turn.z});
}

}  // namespace ws
