#pragma once
// Small helpers on scene objects, lists, texts and tweens used across the game.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace ws {

class ExtensionMethod {
public:
    // Fisher-Yates: for n from the count down to 2, swap item n-1 with a uniform pick in [0, n).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int n = int(list.size()); n > 1; --n) {
            int k = engine::Random::Range(0, n);
            std::swap(list[size_t(k)], list[size_t(n - 1)]);
        }
    }

    // Shows or hides the object, touching the engine only when its own active flag differs (so no
    // OnEnable/OnDisable runs for nothing). Null is ignored.
    static void SafeSetActive(engine::GameObject* object, bool active);
    static void SafeSetActive(engine::Component* component, bool active);
    // Destroys every child of `parent`, last child first (freed at the end of the frame).
    static void ClearTransformChild(engine::Transform* parent);
    static void ClearTransformChild(engine::GameObject* parent);
    // Starts on `owner` a routine that waits `delaySeconds` of game time, then calls `action` if it is
    // set. Empty handle (logged) when the owner is null or inactive.
    static engine::RoutineHandle DelayToInvoke(engine::Component* owner, std::function<void()> action,
                                               float delaySeconds);

    // Sorts with Compare: shorter texts first, ascending when isForward, else descending.
    static void Sort(std::vector<std::string>& list, bool isForward);
    // The longer text (in UTF-16 code units) is greater; equal lengths compare by the first differing
    // UTF-16 code unit. -1, 0 or 1. Texts are UTF-8; a malformed byte counts as one U+FFFD.
    static int32_t Compare(std::string_view s1, std::string_view s2);
    // Sum of the lengths in UTF-16 code units, plus one blank between neighbours when addSpace; an empty
    // list has no neighbours and gives 0 either way.
    static int32_t Total(const std::vector<std::string>& list, bool addSpace);
    // Length of a UTF-8 text in UTF-16 code units.
    static int32_t Utf16Length(std::string_view text);

    // A damped horizontal shake of the local x around where the object is: out by `range`, back and
    // forth with each swing `weaken` times the last until it is within one unit, then home; calls
    // `callback` at the end. A range within one unit (0 < |range| <= 1) is one swing out and home; a range
    // of 0 holds still for `duration`. `weaken` must lie strictly between 0 and 1; otherwise (or for a
    // null object or a range or duration that is not finite) the shake is skipped with a log line and
    // `callback` runs at once.
    static engine::Sequence DoShakeLocalPosX(engine::Transform* object, float duration, float range,
                                             float weaken, std::function<void()> callback = nullptr);
};

}  // namespace ws
