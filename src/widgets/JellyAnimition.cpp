/*
 * Runs an endless scale shake on the object's transform and ends it on request.
 */
#include "widgets/JellyAnimition.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"

namespace ws {
using namespace engine;

void JellyAnimition::OnAnimition(bool play) {
    if (play) {
        Handle<Transform> t(GetTransform());
        DOShakeScale(t, ShakeSeconds, Vec3{ShakeStrength, ShakeStrength, ShakeStrength}, 2, 20, true)
            .SetLoops(-1, LoopType::Yoyo);
    } else {
        TweenManager::Instance().Kill(static_cast<const void*>(GetTransform()));
        // Reset after the kill, since a shake cut off midway leaves its last scale behind.
        GetTransform()->SetLocalScale({1, 1, 1});
    }
}

}  // namespace ws
