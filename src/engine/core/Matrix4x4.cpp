/*
 * Builds, combines and inverts affine matrices. Results start from the identity, and TRS and
 * Inverse then fill the upper three rows, leaving the bottom row at 0 0 0 1. EulerAngles reads
 * back the very entries that Rotation writes, so a change to the angle order or a sign has to be
 * made in both.
 */
#include "engine/core/Matrix4x4.h"

#include <algorithm>
#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::Rotation(Vec3 e) {
    // R = Ry * Rx * Rz.
    float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
    float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
    float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
    Matrix4x4 r;
    r.m[0][0] = cy * cz + sy * sx * sz;
    r.m[0][1] = -cy * sz + sy * sx * cz;
    r.m[0][2] = sy * cx;
    r.m[1][0] = cx * sz;
    r.m[1][1] = cx * cz;
    r.m[1][2] = -sx;
    r.m[2][0] = -sy * cz + cy * sx * sz;
    r.m[2][1] = sy * sz + cy * sx * cz;
    r.m[2][2] = cy * cx;
    return r;
}

Vec3 Matrix4x4::EulerAngles(const Matrix4x4& r) {
    // m[1][2] holds -sin(x). Rounding can push it slightly past 1, where asin would return NaN.
    float sx = std::clamp(-r.m[1][2], -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        // Both arguments carry the factor cos(x), which cancels because asin keeps x within -90 to
        // 90 degrees, where the cosine is not negative.
        z = std::atan2(r.m[1][0], r.m[1][1]);
        y = std::atan2(r.m[0][2], r.m[2][2]);
    } else {  // gimbal lock: fold z into y
        z = 0;
        // At x = ±90 only a combination of y and z can be recovered: angles (90, 50, 20) come back
        // as (90, 30, 0), the same rotation.
        y = std::atan2(-r.m[2][0], r.m[0][0]);
    }
    return {x * kRad2Deg, y * kRad2Deg, z * kRad2Deg};
}

Matrix4x4 Matrix4x4::TRS(Vec3 t, Vec3 e, Vec3 s) {
    // Zero angles skip the trigonometry.
    Matrix4x4 r = (e == Vec3{}) ? Matrix4x4{} : Rotation(e);
    for (int i = 0; i < 3; ++i) {
        // Scaling the columns equals rotation * scale, so a point is scaled along its own axes
        // before it is turned.
        r.m[i][0] *= s.x;
        r.m[i][1] *= s.y;
        r.m[i][2] *= s.z;
    }
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// The right-hand matrix acts first: (A * B) applied to a point is A applied to B's result.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
    return r;
}

Vec3 Matrix4x4::MultiplyPoint(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves translation out, as suits directions and offsets.
Vec3 Matrix4x4::MultiplyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    const auto& a = m;
    // First-row cofactors, used for the determinant and again as the first column of the inverse.
    float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    // For a TRS matrix this is the product of the scales, so very small scales count as zero too:
    // 1e-7 on each axis gives 1e-21.
    if (std::fabs(det) < 1e-20f) return {};
    float inv = 1.f / det;
    Matrix4x4 r;
    r.m[0][0] = c00 * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = c01 * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = c02 * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    // From p' = A * p + t follows p = inverse(A) * p' - inverse(A) * t; this computes that last
    // term.
    Vec3 t = r.MultiplyVector(Translation());
    r.m[0][3] = -t.x;
    r.m[1][3] = -t.y;
    r.m[2][3] = -t.z;
    return r;
}

Matrix4x4 Matrix4x4::Transposed3x3() const {
    Matrix4x4 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
    return r;
}

}  // namespace engine
