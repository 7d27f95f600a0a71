/*
 * Builds the world circle: the centre goes through the whole matrix, while the radius grows by the
 * longer transformed unit axis, so scale (2, 3) turns 0.5 into 1.5.
 */
#include "engine/fx/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

WorldShape2D CircleCollider2D::WorldShape() const {
    WorldShape2D s;
    s.circle = true;
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    s.center = m.MultiplyPoint(Vec3(Offset())).xy();
    float sx = m.MultiplyVector({1, 0, 0}).xy().Length(), sy = m.MultiplyVector({0, 1, 0}).xy().Length();
    s.radius = std::abs(m_Radius) * std::max(sx, sy);
    return s;
}

}  // namespace engine
