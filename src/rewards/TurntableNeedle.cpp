/*
 * Turns the wheel's angle into a peg number and, when that number differs from the last call's,
 * plays one tick and tips the needle to 14 degrees, from where it eases back to 0. Calls that skip
 * several pegs still give a single tick.
 */
#include "rewards/TurntableNeedle.h"

#include <cmath>

#include "audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"

namespace ws {
using namespace engine;

void TurntableNeedle::Track(float wheelAngle) {
    // The pegs sit half-way between segment centres: at 22.5 + 45 k degrees.
    const int peg = int(std::floor((wheelAngle - 22.5f) / 45.f));
    // The first call only records where the wheel stands. For example 22 degrees gives peg -1 and
    // 23 gives peg 0, so moving from one to the other ticks.
    if (!m_HasPeg || peg == m_LastPeg) {
        m_HasPeg = true;
        m_LastPeg = peg;
        return;
    }
    m_LastPeg = peg;
    // The peg is already stored, so pegs passed in silence cause no late tick once the sound is
    // turned on.
    if (!IsCanAudio) return;
    ++m_Ticks;
    AudioModule::Instance().PlayAudioEffect("luckyplaterotate");
    Handle<Transform> self(GetTransform());
    self->SetLocalEulerAngles({0, 0, 14});
    DOLocalRotate(self, {0, 0, 0}, 0.12f).SetEase(Ease::OutQuad);
}

}  // namespace ws
