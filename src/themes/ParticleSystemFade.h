#pragma once
// Fades every active drawable of its object's subtree (particles included) to an alpha.
#include "engine/core/Component.h"

namespace ws {

class ParticleSystemFade : public engine::Component {
public:
    // Over `time` seconds of scaled game time; returns how many drawables fade.
    int FadeOut(float endValue, float time);
};

}  // namespace ws
