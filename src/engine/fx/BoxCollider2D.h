#pragma once
// BoxCollider2D: a rectangle of `Size` around the offset, turned and scaled with the object.
#include "engine/fx/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return m_Size; }
    void SetSize(Vec2 size) { m_Size = size; }
    WorldShape2D WorldShape() const override;

private:
    Vec2 m_Size{1, 1};
};

}  // namespace engine
