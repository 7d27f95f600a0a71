#pragma once
// The needle over the lucky wheel: ticks ("luckyplaterotate") and nods each time a peg between two
// segments passes under it, while its tick is on.
#include "engine/core/Component.h"

namespace ws {

class TurntableNeedle : public engine::Component {
public:
    bool IsCanAudio = false;

    void SetAudioState(bool State) { IsCanAudio = State; }
    // The wheel's angle now (degrees); a peg passing since the last call ticks.
    void Track(float wheelAngle);
    int TickCount() const { return m_Ticks; }

private:
    int m_LastPeg = 0;
    bool m_HasPeg = false;
    int m_Ticks = 0;
};

}  // namespace ws
