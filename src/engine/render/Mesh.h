#pragma once
// Mesh: the triangles one graphic draws. Graphics build meshes in their own local space (canvas
// units, y up); the draw queue maps them to the screen with the graphic's local-to-world matrix.
// UVs have (0, 0) at the bottom-left of the texture and (1, 1) at the top-right, like the y-up
// positions, so a quad's uv rect reads the same way round as its position rect.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/UIRect.h"

namespace engine {

class Texture;

struct Vertex {
    Vec3 pos;  // z is ignored by the renderer
    Color color;
    Vec2 uv;
};

// A run of indices that samples a different texture from the mesh's own (text spanning atlas pages).
struct MeshSection {
    int firstIndex = 0;
    int indexCount = 0;
    std::shared_ptr<Texture> texture;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle, into vertices
    // Sampled by every index outside `sections`; null draws vertex colours only.
    std::shared_ptr<Texture> texture;
    // Optional, ascending and non-overlapping; indices they do not cover use `texture`.
    std::vector<MeshSection> sections;

    void Clear();
    bool Empty() const { return indices.empty(); }
    // Appends a vertex and returns its index.
    int AddVertex(Vec3 pos, Color color, Vec2 uv);
    void AddTriangle(int a, int b, int c);
    // Appends an axis-aligned quad; uv is the matching rect of texture coordinates.
    void AddQuad(const UIRect& rect, const UIRect& uv, Color color);
    // Appends a quad from corners bottom-left, top-left, top-right, bottom-right and their uvs.
    // Use these rather than hand-made triangles: the split they use draws much faster headless.
    void AddQuad(const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uvs, Color color);
    // Appends every vertex and triangle of `other` (its texture and sections are not copied).
    void Append(const Mesh& other);
};

// Rewrites a graphic's mesh after it is built (gradients, outlines, shadows). A component that
// implements it on the same object as the graphic is applied on every rebuild.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(Mesh& mesh) = 0;
};

}  // namespace engine
