/*
 * Gives a clip's playing length and finds states by name; the search is linear, so the first of
 * two equal names wins, and an unknown name gives null.
 */
#include "engine/fx/AnimatorController.h"

#include <algorithm>

namespace engine {

float AnimationClip::Length() const {
    // A set length wins even when keys or events lie later; otherwise keys ending at 0.3 and an
    // event at 0.5 give 0.5.
    if (length > 0) return length;
    float end = 0;
    for (const AnimationTrack& t : tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    for (const AnimationEvent& e : events) end = std::max(end, e.time);
    return end;
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace engine
