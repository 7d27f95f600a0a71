#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace ws {

// Shades the graphic on its object from `top` to `bottom` (multiplying its colours), for skies and
// soft fills without a texture.
class VerticalGradient : public engine::Component, public engine::IMeshModifier {
public:
    engine::Color top = engine::Color::White(), bottom = engine::Color::White();
    void ModifyMesh(engine::Mesh& mesh) override;
};

}  // namespace ws
