#pragma once
// CircleCollider2D: a circle of `Radius` around the offset; under a non-uniform scale it stays a circle
// of the larger scaled radius.
#include "engine/fx/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    WorldShape2D WorldShape() const override;

private:
    float m_Radius = 0.5f;
};

}  // namespace engine
