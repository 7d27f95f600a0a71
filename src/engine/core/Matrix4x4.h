#pragma once
// 4x4 affine matrix for transforms: m[row][column], applied to column vectors (p' = M * p).
// Euler angles are degrees, applied z first, then x, then y.
#include "engine/core/Math.h"

namespace engine {

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    // Translation * rotation * scale.
    static Matrix4x4 TRS(Vec3 position, Vec3 eulerDegrees, Vec3 scale);
    // Pure rotation from Euler degrees.
    static Matrix4x4 Rotation(Vec3 eulerDegrees);
    // Euler degrees of a pure rotation matrix (inverse of Rotation).
    static Vec3 EulerAngles(const Matrix4x4& rotation);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Vec3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    // Inverse of an affine matrix; identity when it cannot be inverted (a zero scale).
    Matrix4x4 Inverse() const;
    // Same rotation, transposed (the inverse of a pure rotation).
    Matrix4x4 Transposed3x3() const;
};

}  // namespace engine
