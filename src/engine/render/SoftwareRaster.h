#pragma once
// SoftwareRaster: draws SDL_Vertex triangles straight into an ARGB8888 surface, blending like
// SDL_BLENDMODE_BLEND with nearest texel sampling. The headless backend uses it instead of SDL's
// software renderer, whose blitters are an order of magnitude slower for tinted or scaled quads
// and whose rectangle shortcut loses quarter turns. Axis-aligned quads (nearly all UI, vertical
// gradients such as skies included) take a span loop; other triangles are rasterised with edge
// functions.
#include <SDL.h>

#include <vector>

namespace engine {

class SoftwareRaster {
public:
    // Starts a frame into an ARGB8888 surface (anything else draws nothing).
    void Begin(SDL_Surface* dst);
    // Queues `count` indices (three per triangle) of `v`, inside `clip`; `texture` is an ARGB8888
    // surface or null (vertex colours only). The surfaces must live until Flush.
    void Add(const SDL_Rect& clip, const SDL_Surface* texture, const SDL_Vertex* v, const int* indices,
             int count);
    // Draws everything queued, in order.
    void Flush();

private:
    struct Batch {
        SDL_Rect clip;
        const SDL_Surface* tex;
    };
    struct Quad {
        int batch = 0;
        int px0 = 0, px1 = 0, py0 = 0, py1 = 0;  // pixels covered, clipped
        int cols = 0;                            // texel column of each pixel column, in m_Cols
        float v0 = 0, dv = 0;                    // v at the top edge and its step per pixel
        float y0 = 0, invH = 0;                  // the top edge and 1 / height
        SDL_Color color{255, 255, 255, 255};     // along the top edge, and everywhere unless `gradient`
        SDL_Color bottom{255, 255, 255, 255};    // along the bottom edge
        bool gradient = false;
    };
    struct Tri {
        int batch;
        SDL_Vertex a, b, c;
    };
    struct Prim {
        bool quad;
        int index;
        int py0, py1;
    };
    SDL_Surface* m_Dst = nullptr;
    std::vector<Batch> m_Batches;
    std::vector<Quad> m_Quads;
    std::vector<Tri> m_Tris;
    std::vector<int> m_Cols;
    std::vector<Prim> m_Order;
};

}  // namespace engine
