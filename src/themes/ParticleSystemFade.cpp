/*
 * Starts one alpha tween per active drawable and returns at once with their number; the handles
 * let a drawable disappear before its tween ends.
 */
#include "themes/ParticleSystemFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"

namespace ws {

int ParticleSystemFade::FadeOut(float endValue, float time) {
    int count = 0;
    for (engine::Graphic* g : GetGameObject()->GetComponentsInChildren<engine::Graphic>(false)) {
        engine::DOFade(engine::Handle<engine::Graphic>(g), endValue, time);
        ++count;
    }
    return count;
}

}  // namespace ws
