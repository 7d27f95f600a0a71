/*
 * Keeps enabled colliders registered with Physics2D and decides whether two world shapes overlap.
 * Each collider's LateUpdate calls the shared StepFrame. Overlaps picks the test by shape kind,
 * and the tests read only the shapes passed in, so they need no registration.
 */
#include "engine/fx/Collider2D.h"

#include <algorithm>

#include "engine/fx/Physics2D.h"

namespace engine {

void Collider2D::OnEnable() {
    Physics2D::Instance().Add(this);
}

void Collider2D::OnDisable() {
    Physics2D::Instance().Remove(this);
}

void Collider2D::LateUpdate() {
    Physics2D::Instance().StepFrame();
}

namespace {
// Projection of a quad onto an axis.
void Project(const std::array<Vec2, 4>& q, Vec2 axis, float& lo, float& hi) {
    lo = hi = q[0].Dot(axis);
    for (int i = 1; i < 4; ++i) {
        float d = q[i].Dot(axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Separating-axis test of two convex quads (boxes under any rotation, scale or shear).
bool QuadQuad(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
    for (const auto* q : {&a, &b})
        for (int i = 0; i < 4; ++i) {
            Vec2 e = (*q)[(i + 1) % 4] - (*q)[i];
            Vec2 axis{-e.y, e.x};
            // A zero-length edge has no normal; every point would project to 0 on it, so it could
            // never separate the quads.
            if (axis.x == 0 && axis.y == 0) continue;
            float alo, ahi, blo, bhi;
            Project(a, axis, alo, ahi);
            Project(b, axis, blo, bhi);
            // One axis with a gap proves the quads apart. The comparison is strict, so ranges that
            // just meet still overlap.
            if (ahi < blo || bhi < alo) return false;
        }
    return true;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.Dot(ab);
    // Clamping keeps the nearest point on the segment; a segment of no length is measured as the
    // point a.
    float t = len2 > 0 ? std::clamp((p - a).Dot(ab) / len2, 0.f, 1.f) : 0.f;
    return (p - (a + ab * t)).Length();
}

bool CircleQuad(Vec2 c, float r, const std::array<Vec2, 4>& q) {
    // Inside: the centre is on the same side of every edge.
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        Vec2 e = q[(i + 1) % 4] - q[i], d = c - q[i];
        float cross = e.x * d.y - e.y * d.x;
        pos = pos || cross > 0;
        neg = neg || cross < 0;
    }
    // Either winding works, since only mixed signs mean outside. A centre outside can still reach
    // the quad, so the edges are measured next.
    if (!(pos && neg)) return true;
    for (int i = 0; i < 4; ++i)
        if (DistanceToSegment(c, q[i], q[(i + 1) % 4]) <= r) return true;
    return false;
}
}  // namespace

bool Collider2D::Overlaps(const WorldShape2D& a, const WorldShape2D& b) {
    if (a.circle && b.circle) return (a.center - b.center).Length() <= a.radius + b.radius;
    if (a.circle) return CircleQuad(a.center, a.radius, b.corners);
    if (b.circle) return CircleQuad(b.center, b.radius, a.corners);
    return QuadQuad(a.corners, b.corners);
}

}  // namespace engine
