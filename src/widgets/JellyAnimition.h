#pragma once
// Makes its object wobble for as long as it is shown: an endless, slow shake of the local scale.
// Hiding it stops the wobble and puts the scale back to 1.
#include "framework/Base.h"

namespace ws {

class JellyAnimition : public Base {
public:
    static constexpr float ShakeSeconds = 6;
    static constexpr float ShakeStrength = 0.15f;

    void OnAnimition(bool play);

protected:
    void OnEnable() override { OnAnimition(true); }
    void OnDisable() override { OnAnimition(false); }
};

}  // namespace ws
