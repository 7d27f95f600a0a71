/*
 * Builds the box's world quad by sending its four local corners through the object's matrix, in
 * outline order because the overlap tests treat neighbouring corners as edges.
 */
#include "engine/fx/BoxCollider2D.h"

#include "engine/core/Transform.h"

namespace engine {

WorldShape2D BoxCollider2D::WorldShape() const {
    WorldShape2D s;
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    Vec2 h = m_Size * 0.5f, o = Offset();
    const Vec2 local[4] = {
        {o.x - h.x, o.y - h.y}, {o.x - h.x, o.y + h.y}, {o.x + h.x, o.y + h.y}, {o.x + h.x, o.y - h.y}};
    for (int i = 0; i < 4; ++i) s.corners[i] = m.MultiplyPoint(Vec3(local[i])).xy();
    s.center = m.MultiplyPoint(Vec3(o)).xy();
    return s;
}

}  // namespace engine
