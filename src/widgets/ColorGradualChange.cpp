/*
 * Rewrites a UI mesh in place to blend toward `color`. Without isMid the blend runs across the
 * whole mesh, from the first vertex's colour at the low end of the axis to `color` at the high
 * end. With isMid each quad is split in two along a middle line of `color`, while its corners keep
 * their own colours.
 */
#include "widgets/ColorGradualChange.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace ws {
using engine::Color;
using engine::Mesh;
using engine::Vertex;

void ColorGradualChange::ModifyMesh(Mesh& mesh) {
    if (!IsActiveAndEnabled() || mesh.vertices.empty()) return;
    if (!isMid) {
        // The mesh as triangle vertices, recoloured along the axis.
        std::vector<Vertex> tris;
        tris.reserve(mesh.indices.size());
        for (int i : mesh.indices) tris.push_back(mesh.vertices[size_t(i)]);
        if (tris.empty()) return;
        // The first vertex speaks for the whole mesh; the other vertices' colours are replaced.
        const Color start = tris.front().color;
        float lo = 1e30f, hi = -1e30f;
        const bool vertical = mDirection == Direction::Vertical;
        for (const Vertex& v : tris) {
            const float p = vertical ? v.pos.y : v.pos.x;
            lo = std::min(lo, p);
            hi = std::max(hi, p);
        }
        const float span = hi - lo;
        mesh.vertices.clear();
        mesh.indices.clear();
        for (Vertex v : tris) {
            const float p = vertical ? v.pos.y : v.pos.x;
            // With y running from 0 to 40, a vertex at 10 is blended a quarter of the way. A mesh
            // with no extent along the axis keeps the start colour, which also avoids dividing by
            // 0.
            v.color = engine::Lerp(start, color, span > 0 ? (p - lo) / span : 0.f);
            mesh.AddVertex(v.pos, v.color, v.uv);
        }
        for (int i = 0; i + 2 < int(tris.size()); i += 3) mesh.AddTriangle(i, i + 1, i + 2);
        return;
    }
    // Quads of four corners A B C D in mesh order; M halves B-C, N halves A-D.
    const std::vector<Vertex> src = mesh.vertices;
    mesh.vertices.clear();
    mesh.indices.clear();
    // Works from vertex order alone and ignores the old indices; a last group of fewer than four
    // vertices is dropped.
    for (size_t q = 0; q + 3 < src.size(); q += 4) {
        const Vertex &a = src[q], &b = src[q + 1], &c = src[q + 2], &d = src[q + 3];
        auto mid = [this](const Vertex& x, const Vertex& y) {
            return Vertex{{(x.pos.x + y.pos.x) / 2, (x.pos.y + y.pos.y) / 2, (x.pos.z + y.pos.z) / 2},
                          color,
                          {(x.uv.x + y.uv.x) / 2, (x.uv.y + y.uv.y) / 2}};
        };
        const Vertex m = mid(b, c), n = mid(a, d);
        const int base = int(mesh.vertices.size());
        // Offsets from base are A 0, B 1, M 2, C 3, D 4 and N 5. The triangles below form the
        // halves A B M N and M C D N, both wound the same way as A B C D.
        for (const Vertex* v : {&a, &b, &m, &c, &d, &n}) mesh.AddVertex(v->pos, v->color, v->uv);
        mesh.AddTriangle(base, base + 1, base + 2);
        mesh.AddTriangle(base, base + 2, base + 5);
        mesh.AddTriangle(base + 2, base + 3, base + 4);
        mesh.AddTriangle(base + 2, base + 4, base + 5);
    }
}

}  // namespace ws
