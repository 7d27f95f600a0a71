#pragma once
// Renderer: draws a RenderQueue with one SDL renderer. Consecutive items with the same texture and
// clip become one SDL_RenderGeometry call. The game viewport is a rect of the output (the
// letterbox); world pixels map to it with y flipped: out = (vp.x + x, vp.y + vp.h - y).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SoftwareRaster.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;

class RenderQueue;

// A rect of the output in output pixels, origin top-left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// The largest rect of aspect refW : refH centred in an output of outW x outH (the letterbox).
// A zero or negative reference fills the output.
PixelRect LetterboxViewport(int outW, int outH, float refW = 1080, float refH = 1920);

class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer) : m_Renderer(renderer) {}

    // Draw straight into this ARGB8888 surface with SoftwareRaster instead of through SDL (the
    // headless backend passes the surface its software renderer wraps). Null: through SDL.
    void SetSoftwareTarget(SDL_Surface* surface) { m_Target = surface; }
    void SetViewport(const PixelRect& viewport) { m_Viewport = viewport; }
    const PixelRect& Viewport() const { return m_Viewport; }
    // Colour of the whole output before drawing (the letterbox bars too).
    void SetClearColor(Color c) { m_Clear = c; }

    // Clears the output, then draws the queue (sorting it first).
    void Draw(RenderQueue& queue);
    // SDL_RenderGeometry calls the last Draw made (tests and diagnostics).
    int LastBatchCount() const { return m_Batches; }

private:
    // Draw's steps: clear, then per batch gather its vertices into the scratch buffers and submit them.
    struct Batch {
        int vertices = 0;
        int indices = 0;
    };
    void BeginFrame();
    Batch Gather(const RenderQueue& queue, size_t first, size_t end, bool textured);
    void Submit(const SDL_Rect& clip, const Texture* source, SDL_Texture* tex, Batch batch,
                SDL_Rect& current);
    void EndFrame();

    SDL_Renderer* m_Renderer;
    SDL_Surface* m_Target = nullptr;
    PixelRect m_Viewport;
    Color m_Clear = Color::Black();
    int m_Batches = 0;
    bool m_Software = false;
    std::vector<SDL_Vertex> m_Scratch;  // reused across frames
    std::vector<int> m_ScratchIdx;
    SoftwareRaster m_Raster;
};

}  // namespace engine
