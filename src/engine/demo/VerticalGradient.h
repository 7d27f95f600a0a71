#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine::demo {

// Shades the graphic on its object from `top` to `bottom` (multiplying its colours), for skies and
// soft fills without a texture.
class VerticalGradient : public Component, public IMeshModifier {
public:
    Color top = Color::White(), bottom = Color::White();
    void ModifyMesh(Mesh& mesh) override;
};

}  // namespace engine::demo
