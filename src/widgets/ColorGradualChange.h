#pragma once
// A colour gradient for a text or an image, applied to its mesh on every rebuild: a plain gradient
// from the first vertex's colour to `color` along one axis, or (isMid) every quad split at its middle
// line, which takes `color` while the corners keep theirs.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace ws {

class ColorGradualChange : public engine::Component, public engine::IMeshModifier {
public:
    enum class Direction : int32_t { Vertical = 0, Horizontal = 1 };

    Direction mDirection = Direction::Vertical;
    engine::Color color = engine::Color::White();
    bool isMid = true;

    void ModifyMesh(engine::Mesh& mesh) override;
};

}  // namespace ws
