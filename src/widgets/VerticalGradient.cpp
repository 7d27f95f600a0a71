/*
 * Finds the mesh's lowest and highest vertex, then multiplies each vertex colour by the gradient
 * colour at its relative height.
 */
#include "widgets/VerticalGradient.h"

#include <algorithm>

namespace ws {
using namespace engine;

void VerticalGradient::ModifyMesh(Mesh& mesh) {
    if (mesh.vertices.empty()) return;
    float lo = mesh.vertices[0].pos.y, hi = lo;
    for (const Vertex& v : mesh.vertices) {
        lo = std::min(lo, v.pos.y);
        hi = std::max(hi, v.pos.y);
    }
    float span = hi - lo;
    for (Vertex& v : mesh.vertices) {
        // For heights 0 to 200, a vertex at 50 gets 0.25, a quarter of the way from bottom to top.
        // A flat mesh takes the top colour, avoiding a division by zero.
        float t = span > 0 ? (v.pos.y - lo) / span : 1;
        Color c = Lerp(bottom, top, t);
        v.color = {v.color.r * c.r, v.color.g * c.g, v.color.b * c.b, v.color.a * c.a};
    }
}

}  // namespace ws
