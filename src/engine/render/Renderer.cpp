/*
 * Turns a sorted queue into as few draw submissions as its order allows, either through SDL or
 * into a surface with the software rasteriser. Draw clears the output, then for each run of items
 * sharing texture and clip gathers vertices into scratch buffers and submits them. The scratch
 * buffers hold one batch at a time, so each batch is submitted before the next is gathered. A set
 * target surface takes precedence over the SDL renderer throughout.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
uint8_t ToByte(float v) {
    // Clamped first because converting an out-of-range float to an integer is undefined. 0.5 gives
    // 128.
    return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

bool SameClip(const RenderItem& a, const RenderItem& b) {
    // The rects of two unclipped items are ignored, so leftover values there do not split a batch.
    return a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

// A world-pixel clip rect as output pixels inside the viewport.
SDL_Rect ClipToOutput(const RenderItem& item, const PixelRect& vp) {
    SDL_Rect r{vp.x, vp.y, vp.w, vp.h};
    if (!item.clipped) return r;
    int x0 = vp.x + int(std::lround(item.clip.XMin()));
    int x1 = vp.x + int(std::lround(item.clip.XMax()));
    // The top edge in world space is the smaller y in the output. With a viewport at y 100 and
    // height 1920, a clip from 0 to 50 covers rows 1970 to 2020.
    int y0 = vp.y + vp.h - int(std::lround(item.clip.YMax()));
    int y1 = vp.y + vp.h - int(std::lround(item.clip.YMin()));
    x0 = std::max(x0, vp.x);
    y0 = std::max(y0, vp.y);
    x1 = std::min(x1, vp.x + vp.w);
    y1 = std::min(y1, vp.y + vp.h);
    // A clip wholly outside the viewport gets zero width or height, which makes Draw skip the
    // batch.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

PixelRect LetterboxViewport(int outW, int outH, float refW, float refH) {
    if (outW <= 0 || outH <= 0) return {0, 0, std::max(outW, 0), std::max(outH, 0)};
    if (refW <= 0 || refH <= 0) return {0, 0, outW, outH};
    // The tighter side sets the scale. An output of 540 x 1200 with the default reference gives
    // min(0.5, 0.625) = 0.5, so the viewport is 540 x 960 with 120 pixels above and below.
    float scale = std::min(float(outW) / refW, float(outH) / refH);
    // Keep the side that fits exactly at the full output size, so rounding never leaves a 1-pixel bar.
    int w = std::min(outW, int(std::lround(refW * scale)));
    int h = std::min(outH, int(std::lround(refH * scale)));
    return {(outW - w) / 2, (outH - h) / 2, w, h};
}

void Renderer::Draw(RenderQueue& queue) {
    m_Batches = 0;
    if (!m_Renderer && !m_Target) return;
    BeginFrame();
    queue.Sort();
    const auto& items = queue.Items();
    // No real clip matches this, so the first submitted batch sets its own.
    SDL_Rect current{-1, -1, -1, -1};
    size_t end = 0;
    for (size_t first = 0; first < items.size(); first = end) {
        // One batch: a run of items with the same texture and clip.
        end = first + 1;
        // Only neighbours are merged, which preserves the drawing order. Sort keys may differ
        // within a batch.
        while (end < items.size() && items[end].texture == items[first].texture &&
               SameClip(items[end], items[first]))
            ++end;
        const SDL_Rect clip = ClipToOutput(items[first], m_Viewport);
        const Texture* source = items[first].texture.get();
        SDL_Texture* tex = source && !m_Target ? source->Bind(m_Renderer) : nullptr;
        // A texture that fails to bind skips its batch; drawing on would show plain coloured
        // shapes in its place.
        if (clip.w <= 0 || clip.h <= 0 || (source && !tex && !m_Target)) continue;
        const Batch batch = Gather(queue, first, end, tex != nullptr);
        Submit(clip, source, tex, batch, current);
    }
    EndFrame();
}

void Renderer::BeginFrame() {
    if (m_Target) {
        SDL_FillRect(m_Target, nullptr,
                     SDL_MapRGBA(m_Target->format, ToByte(m_Clear.r), ToByte(m_Clear.g), ToByte(m_Clear.b),
                                 ToByte(m_Clear.a)));
        m_Raster.Begin(m_Target);
        return;
    }
    SDL_RendererInfo info;
    m_Software = SDL_GetRendererInfo(m_Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawColor(m_Renderer, ToByte(m_Clear.r), ToByte(m_Clear.g), ToByte(m_Clear.b),
                           ToByte(m_Clear.a));
    SDL_RenderClear(m_Renderer);
    // Untextured geometry uses this mode, and SDL's default is no blending, which would draw
    // translucent shapes as opaque.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

Renderer::Batch Renderer::Gather(const RenderQueue& queue, size_t first, size_t end, bool textured) {
    const auto& items = queue.Items();
    const auto& verts = queue.Vertices();
    const auto& idx = queue.Indices();
    const float ox = float(m_Viewport.x), oy = float(m_Viewport.y + m_Viewport.h);
    // Copy each item's vertices into one buffer and rebase its indices onto it.
    size_t nv = 0, ni = 0;
    for (size_t k = first; k < end; ++k) {
        // An upper bound for both paths below: shared vertices need vertexCount slots, unshared
        // ones indexCount. Sizing up front keeps the raw output pointers valid.
        nv += size_t(items[k].vertexCount + items[k].indexCount);
        ni += size_t(items[k].indexCount);
    }
    m_Scratch.resize(nv);
    m_ScratchIdx.resize(ni);
    SDL_Vertex* out = m_Scratch.data();
    int* outIdx = m_ScratchIdx.data();
    int base = 0;
    int lastFirst = -1, lastBase = 0;
    auto put = [&](const Vertex& src, SDL_Vertex& d) {
        d.position = {ox + src.pos.x, oy - src.pos.y};
        d.color = {ToByte(src.color.r), ToByte(src.color.g), ToByte(src.color.b), ToByte(src.color.a)};
        // Mesh v runs upwards while SDL's runs down from the top row, so v is flipped like y.
        d.tex_coord = {src.uv.x, 1.f - src.uv.y};
    };
    for (size_t k = first; k < end; ++k) {
        const RenderItem& it = items[k];
        if (!m_Target && m_Software && textured && it.turned) {
            // SDL's software renderer draws two triangles sharing an edge that form an upright rectangle
            // as a plain copy, which loses a quarter turn. Unshared corners keep it on the triangle path.
            for (int n = 0; n < it.indexCount; ++n) {
                // One vertex per index, so a quad takes six vertices instead of four.
                put(verts[size_t(idx[size_t(it.firstIndex + n)])], out[base]);
                *outIdx++ = base++;
            }
            lastFirst = -1;
            continue;
        }
        int rebase;
        // Each added mesh has its own vertex range, so an equal start means the same mesh, already
        // copied.
        if (it.firstVertex == lastFirst) {
            rebase = lastBase;  // sections of one mesh share its vertices
        } else {
            for (int v = 0; v < it.vertexCount; ++v) put(verts[size_t(it.firstVertex + v)], out[base + v]);
            rebase = base;
            lastFirst = it.firstVertex;
            lastBase = base;
            base += it.vertexCount;
        }
        // Queue index 102 of a mesh starting at 100, copied to scratch position 8, becomes 10.
        for (int n = 0; n < it.indexCount; ++n)
            *outIdx++ = idx[size_t(it.firstIndex + n)] - it.firstVertex + rebase;
    }
    return {base, int(outIdx - m_ScratchIdx.data())};
}

void Renderer::Submit(const SDL_Rect& clip, const Texture* source, SDL_Texture* tex, Batch batch,
                      SDL_Rect& current) {
    ++m_Batches;
    if (m_Target) {
        // The raster copies the vertices, so the scratch buffers can be refilled at once. It keeps
        // the surface pointer until Flush, so the queue and its textures must outlive the frame.
        m_Raster.Add(clip, source ? source->Surface() : nullptr, m_Scratch.data(), m_ScratchIdx.data(),
                     batch.indices);
        return;
    }
    if (clip.x != current.x || clip.y != current.y || clip.w != current.w || clip.h != current.h) {
        SDL_RenderSetClipRect(m_Renderer, &clip);
        current = clip;
    }
    if (SDL_RenderGeometry(m_Renderer, tex, m_Scratch.data(), batch.vertices, m_ScratchIdx.data(),
                           batch.indices) != 0)
        Log::Error("Renderer", std::string("draw failed: ") + SDL_GetError());
}

// The raster path only queues until now; Flush writes the pixels. The SDL path removes the last
// clip so it does not crop later drawing.
void Renderer::EndFrame() {
    if (m_Target)
        m_Raster.Flush();
    else
        SDL_RenderSetClipRect(m_Renderer, nullptr);
}

}  // namespace engine
