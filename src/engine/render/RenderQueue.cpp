/*
 * Flattens meshes into shared vertex and index arrays and records which index ranges to draw with
 * which texture and clip. Add transforms and tints the vertices, then splits the mesh at its
 * sections into items through PushItem. Sorting moves only the items, so their ranges into the
 * shared arrays stay valid.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

// Layer takes the top 8 bits, order the next 24 and the hierarchy index the low 32. The offsets
// make negative values compare correctly as unsigned: layer 0 is stored as 128, and order -1 as
// 0x7FFFFF, just below order 0 at 0x800000.
uint64_t RenderQueue::SortKey(int32_t layer, int32_t order, uint32_t hierarchyIndex) {
    constexpr int32_t kOrderHalf = 1 << 23;
    uint64_t l = uint64_t(std::clamp(layer, -128, 127) + 128) & 0xFF;
    uint64_t o = uint64_t(std::clamp(order, -kOrderHalf, kOrderHalf - 1) + kOrderHalf) & 0xFFFFFF;
    return (l << 56) | (o << 32) | hierarchyIndex;
}

void RenderQueue::Clear() {
    m_Items.clear();
    m_Vertices.clear();
    m_Indices.clear();
    m_Sorted = true;
}

void RenderQueue::PushItem(const Texture* texture, const DrawState& state, int firstIndex, int count,
                           int firstVertex, int vertexCount) {
    if (count <= 0) return;
    RenderItem item;
    // The item shares ownership, so the texture lives until the queue is cleared. A texture no
    // shared_ptr owns gives null here, and the item counts as untextured.
    if (texture) item.texture = texture->weak_from_this().lock();
    item.clipped = state.clipped;
    item.clip = state.clip;
    item.sortKey = state.sortKey;
    item.order = uint32_t(m_Items.size());
    item.firstIndex = firstIndex;
    item.indexCount = count;
    item.firstVertex = firstVertex;
    item.vertexCount = vertexCount;
    item.turned = m_Turned;
    // Comparing with the last item is enough: if no neighbours are out of order, the whole list is
    // sorted.
    if (!m_Items.empty() && m_Items.back().sortKey > item.sortKey) m_Sorted = false;
    m_Items.push_back(std::move(item));
}

void RenderQueue::Add(const Mesh& mesh, const Matrix4x4& m, const DrawState& state) {
    if (mesh.indices.empty() || mesh.vertices.empty() || state.tint.a <= 0) return;
    if (state.clipped && (state.clip.width <= 0 || state.clip.height <= 0)) return;
    const int vbase = int(m_Vertices.size());
    const int nv = int(mesh.vertices.size());
    m_Vertices.reserve(m_Vertices.size() + mesh.vertices.size());
    const Color t = state.tint;
    const bool tinted = !(t == Color::White());
    for (const Vertex& v : mesh.vertices) {
        Vertex w;
        // UI meshes are flat, so only the 2D part of the matrix matters.
        w.pos = {m.m[0][0] * v.pos.x + m.m[0][1] * v.pos.y + m.m[0][2] * v.pos.z + m.m[0][3],
                 m.m[1][0] * v.pos.x + m.m[1][1] * v.pos.y + m.m[1][2] * v.pos.z + m.m[1][3], 0};
        w.color =
            tinted ? Color{v.color.r * t.r, v.color.g * t.g, v.color.b * t.b, v.color.a * t.a} : v.color;
        w.uv = v.uv;
        m_Vertices.push_back(w);
    }
    // Indices that point outside the mesh would read another mesh's vertices (or past the end).
    const int ibase = int(m_Indices.size());
    const int ni = int(mesh.indices.size()) / 3 * 3;
    m_Indices.reserve(m_Indices.size() + size_t(ni));
    for (int i = 0; i < ni; i += 3) {
        int a = mesh.indices[size_t(i)], b = mesh.indices[size_t(i) + 1], c = mesh.indices[size_t(i) + 2];
        bool ok = a >= 0 && b >= 0 && c >= 0 && a < nv && b < nv && c < nv;
        // A bad triangle collapses to a single point instead of being dropped, so the section
        // ranges still match the index positions.
        m_Indices.push_back(ok ? vbase + a : vbase);
        m_Indices.push_back(ok ? vbase + b : vbase);
        m_Indices.push_back(ok ? vbase + c : vbase);
    }

    // Must be set before the PushItem calls below, which copy it into each item.
    m_Turned = std::fabs(m.m[0][1]) > 1e-6f || std::fabs(m.m[1][0]) > 1e-6f || m.m[0][0] < 0 || m.m[1][1] < 0;
    const Texture* base = mesh.texture ? mesh.texture.get() : state.texture;
    int cursor = 0;
    for (const MeshSection& s : mesh.sections) {
        // Rounds to whole triangles and never steps back before the cursor. With 12 indices and a
        // section at 3 of length 6, the items cover 0-3, 3-9 and 9-12; PushItem drops empty runs.
        int first = std::clamp(s.firstIndex / 3 * 3, cursor, ni);
        int end = std::clamp(first + s.indexCount / 3 * 3, first, ni);
        PushItem(base, state, ibase + cursor, first - cursor, vbase, nv);
        PushItem(s.texture.get(), state, ibase + first, end - first, vbase, nv);
        cursor = end;
    }
    PushItem(base, state, ibase + cursor, ni - cursor, vbase, nv);
}

void RenderQueue::Sort() {
    if (m_Sorted) return;
    // std::sort is not stable, so insertion order breaks ties.
    std::sort(m_Items.begin(), m_Items.end(), [](const RenderItem& a, const RenderItem& b) {
        return a.sortKey != b.sortKey ? a.sortKey < b.sortKey : a.order < b.order;
    });
    m_Sorted = true;
}

}  // namespace engine
