/*
 * Builds triangle lists by appending vertices and indices that refer to them by position. The quad
 * and append methods first note the current vertex count and offset their new indices by it, so
 * geometry added earlier keeps its numbering.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::Clear() {
    vertices.clear();
    indices.clear();
    sections.clear();
    texture.reset();
}

int Mesh::AddVertex(Vec3 pos, Color color, Vec2 uv) {
    vertices.push_back({pos, color, uv});
    return int(vertices.size()) - 1;
}

void Mesh::AddTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void Mesh::AddQuad(const UIRect& r, const UIRect& uv, Color color) {
    AddQuad({Vec3{r.XMin(), r.YMin()}, Vec3{r.XMin(), r.YMax()}, Vec3{r.XMax(), r.YMax()},
             Vec3{r.XMax(), r.YMin()}},
            {Vec2{uv.XMin(), uv.YMin()}, Vec2{uv.XMin(), uv.YMax()}, Vec2{uv.XMax(), uv.YMax()},
             Vec2{uv.XMax(), uv.YMin()}},
            color);
}

void Mesh::AddQuad(const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uvs, Color color) {
    int base = int(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], color, uvs[i]});
    // Split along the top-left to bottom-right diagonal: SDL's software renderer draws such a pair
    // as one fast rectangle copy instead of two rasterised triangles.
    AddTriangle(base + 1, base + 2, base + 3);
    // With 8 vertices already present the quad becomes 9, 10, 11 and 9, 11, 8, both triangles
    // wound the same way.
    AddTriangle(base + 1, base + 3, base);
}

void Mesh::Append(const Mesh& other) {
    // Read before the insert: with 4 vertices here, index 2 of the other mesh becomes 6.
    int base = int(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.reserve(indices.size() + other.indices.size());
    for (int i : other.indices) indices.push_back(base + i);
}

}  // namespace engine
