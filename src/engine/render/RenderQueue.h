#pragma once
// RenderQueue: everything one frame draws. The UI's layout stage adds meshes; the render stage
// sorts the queue and hands it to a Renderer.
//
// Space: "world pixels" of the game viewport, origin at its bottom-left, y up (the space a root
// screen canvas's RectTransforms live in). The renderer maps that to the output, flipping y and
// offsetting by the letterbox. Clip rects are in the same space.
//
// Add copies the mesh with its matrix already applied, so meshes need not outlive the call.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/core/UIRect.h"

namespace engine {

class Texture;

// How one mesh is drawn.
struct DrawState {
    Color tint = Color::White();  // multiplies every vertex colour (canvas-group alpha goes in tint.a)
    bool clipped = false;
    UIRect clip;           // world pixels, used when clipped
    uint64_t sortKey = 0;  // lower draws first; equal keys keep the order they were added in
    // Used when the mesh has no texture of its own (a graphic's MainTexture); may be null.
    const Texture* texture = nullptr;
};

// A contiguous run of triangles with one texture and one clip.
struct RenderItem {
    std::shared_ptr<const Texture> texture;  // null: untextured
    bool clipped = false;
    UIRect clip;
    uint64_t sortKey = 0;
    uint32_t order = 0;  // insertion order, the tie-break
    int firstIndex = 0;  // into Indices()
    int indexCount = 0;
    int firstVertex = 0;  // the vertices those indices use lie in this range of Vertices()
    int vertexCount = 0;
    bool turned = false;  // its matrix rotates (or mirrors) the mesh's axes
};

class RenderQueue {
public:
    // A sort key from canvas sorting layer, sorting order (clamped to +-2^23) and position in the
    // hierarchy walk; compares layer first, then order, then position.
    static uint64_t SortKey(int32_t layer, int32_t order, uint32_t hierarchyIndex);

    // Empties the queue, keeping its memory.
    void Clear();
    // Appends `mesh` transformed by `toWorld`; empty meshes and fully transparent tints are skipped.
    void Add(const Mesh& mesh, const Matrix4x4& toWorld, const DrawState& state = {});
    // Orders items by sort key (stable). The renderer calls it; calling it twice is harmless.
    void Sort();

    const std::vector<RenderItem>& Items() const { return m_Items; }
    // World-pixel vertices and the indices into them, shared by all items.
    const std::vector<Vertex>& Vertices() const { return m_Vertices; }
    const std::vector<int>& Indices() const { return m_Indices; }
    bool Empty() const { return m_Items.empty(); }

private:
    void PushItem(const Texture* texture, const DrawState& state, int firstIndex, int count, int firstVertex,
                  int vertexCount);

    std::vector<RenderItem> m_Items;
    std::vector<Vertex> m_Vertices;
    std::vector<int> m_Indices;
    bool m_Sorted = true;
    bool m_Turned = false;  // of the mesh being added
};

}  // namespace engine
