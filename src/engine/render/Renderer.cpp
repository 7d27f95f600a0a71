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
    return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

bool SameClip(const RenderItem& a, const RenderItem& b) {
    return a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

// A world-pixel clip rect as output pixels inside the viewport.
SDL_Rect ClipToOutput(const RenderItem& item, const PixelRect& vp) {
    SDL_Rect r{vp.x, vp.y, vp.w, vp.h};
    if (!item.clipped) return r;
    int x0 = vp.x + int(std::lround(item.clip.XMin()));
    int x1 = vp.x + int(std::lround(item.clip.XMax()));
    int y0 = vp.y + vp.h - int(std::lround(item.clip.YMax()));
    int y1 = vp.y + vp.h - int(std::lround(item.clip.YMin()));
    x0 = std::max(x0, vp.x);
    y0 = std::max(y0, vp.y);
    x1 = std::min(x1, vp.x + vp.w);
    y1 = std::min(y1, vp.y + vp.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

PixelRect LetterboxViewport(int outW, int outH, float refW, float refH) {
    if (outW <= 0 || outH <= 0) return {0, 0, std::max(outW, 0), std::max(outH, 0)};
    if (refW <= 0 || refH <= 0) return {0, 0, outW, outH};
    float scale = std::min(float(outW) / refW, float(outH) / refH);
    // Keep the side that fits exactly at the full output size, so rounding never leaves a 1-pixel bar.
    int w = std::min(outW, int(std::lround(refW * scale)));
    int h = std::min(outH, int(std::lround(refH * scale)));
    return {(outW - w) / 2, (outH - h) / 2, w, h};
}

void Renderer::Draw(RenderQueue& queue) {
    m_Batches = 0;
    if (!m_Renderer && !m_Target) return;
    if (m_Target) {
        SDL_FillRect(m_Target, nullptr,
                     SDL_MapRGBA(m_Target->format, ToByte(m_Clear.r), ToByte(m_Clear.g), ToByte(m_Clear.b),
                                 ToByte(m_Clear.a)));
        m_Raster.Begin(m_Target);
    } else {
        SDL_RendererInfo info;
        m_Software = SDL_GetRendererInfo(m_Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        SDL_SetRenderDrawColor(m_Renderer, ToByte(m_Clear.r), ToByte(m_Clear.g), ToByte(m_Clear.b),
                               ToByte(m_Clear.a));
        SDL_RenderClear(m_Renderer);
        SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    }
    queue.Sort();

    const auto& items = queue.Items();
    const auto& verts = queue.Vertices();
    const auto& idx = queue.Indices();
    const float ox = float(m_Viewport.x), oy = float(m_Viewport.y + m_Viewport.h);
    SDL_Rect current{-1, -1, -1, -1};

    size_t i = 0;
    while (i < items.size()) {
        size_t j = i + 1;
        while (j < items.size() && items[j].texture == items[i].texture && SameClip(items[j], items[i])) ++j;

        SDL_Rect clip = ClipToOutput(items[i], m_Viewport);
        const Texture* source = items[i].texture.get();
        SDL_Texture* tex = source && !m_Target ? source->Bind(m_Renderer) : nullptr;
        if (clip.w > 0 && clip.h > 0 && (tex || !source || m_Target)) {
            // Copy each item's vertices into one buffer and rebase its indices onto it.
            size_t nv = 0, ni = 0;
            for (size_t k = i; k < j; ++k) {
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
                d.color = {ToByte(src.color.r), ToByte(src.color.g), ToByte(src.color.b),
                           ToByte(src.color.a)};
                d.tex_coord = {src.uv.x, 1.f - src.uv.y};
            };
            for (size_t k = i; k < j; ++k) {
                const RenderItem& it = items[k];
                if (!m_Target && m_Software && tex && it.turned) {
                    // SDL's software renderer draws two triangles sharing an edge that form an
                    // upright rectangle as a plain copy, which loses a quarter turn. Unshared
                    // corners keep it on the triangle path.
                    for (int n = 0; n < it.indexCount; ++n) {
                        put(verts[size_t(idx[size_t(it.firstIndex + n)])], out[base]);
                        *outIdx++ = base++;
                    }
                    lastFirst = -1;
                    continue;
                }
                int rebase;
                if (it.firstVertex == lastFirst) {
                    rebase = lastBase;  // sections of one mesh share its vertices
                } else {
                    for (int v = 0; v < it.vertexCount; ++v)
                        put(verts[size_t(it.firstVertex + v)], out[base + v]);
                    rebase = base;
                    lastFirst = it.firstVertex;
                    lastBase = base;
                    base += it.vertexCount;
                }
                for (int n = 0; n < it.indexCount; ++n)
                    *outIdx++ = idx[size_t(it.firstIndex + n)] - it.firstVertex + rebase;
            }
            int count = int(outIdx - m_ScratchIdx.data());
            if (m_Target) {
                m_Raster.Add(clip, source ? source->Surface() : nullptr, out, m_ScratchIdx.data(), count);
                ++m_Batches;
                i = j;
                continue;
            }
            if (clip.x != current.x || clip.y != current.y || clip.w != current.w || clip.h != current.h) {
                SDL_RenderSetClipRect(m_Renderer, &clip);
                current = clip;
            }
            if (SDL_RenderGeometry(m_Renderer, tex, out, base, m_ScratchIdx.data(), count) != 0)
                Log::Error("Renderer", std::string("draw failed: ") + SDL_GetError());
            ++m_Batches;
        }
        i = j;
    }
    if (m_Target)
        m_Raster.Flush();
    else
        SDL_RenderSetClipRect(m_Renderer, nullptr);
}

}  // namespace engine
