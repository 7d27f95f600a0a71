#pragma once
// Fits the canvas scaling to the screen's shape: a screen relatively narrower than the reference
// follows the height, any other the width.
#include "engine/core/Component.h"

namespace ws {

class ScreenAdaptate : public engine::Component {
public:
    void AutoSetAdaptate();
    // The match for a screen of that size against the reference: 1 follows the height, 0 the width.
    static float MatchFor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight);

protected:
    void Start() override { AutoSetAdaptate(); }
};

}  // namespace ws
