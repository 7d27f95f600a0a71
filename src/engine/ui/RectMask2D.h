#pragma once
// RectMask2D: clips everything below it to its rect (drawing and raycasts). The clip is the
// screen-aligned box around the rect, intersected with any clip above.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectMask2D : public UIBehaviour {
public:
    RectMask2D() : UIBehaviour(kClipper) {}
};

}  // namespace engine
