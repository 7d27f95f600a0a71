#pragma once
// Turns its object about its own axes at a constant speed, every frame; opposite flags cancel.
#include "engine/core/Component.h"

namespace ws {

class AxisSpinner : public engine::Component {
public:
    float speed = 90;  // degrees per second
    bool ForwardX = false, ForwardY = false, ForwardZ = false;
    bool ReverseX = false, ReverseY = false, ReverseZ = false;

protected:
    void Update() override;
};

}  // namespace ws
