// The software raster's span path for upright quads draws what its triangle path draws, within 1 per
// channel: a quad handed over as one six-index run may take the span path, the same two triangles
// handed over one by one never do. Texel boundaries are kept off pixel centres: at an exact tie either
// neighbouring texel is right, and the two paths' float arithmetic may pick either.
#include "engine/render/SoftwareRaster.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

SurfacePtr MakeSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
}

uint32_t* Pixels(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

// A busy, partly translucent backdrop, so blending shows every difference.
void FillBackdrop(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint32_t a = (x * 7 + y * 3) % 4 == 0 ? 0x60u : 0xFFu;
            Pixels(s, y)[x] = (a << 24) | (uint32_t(x * 5 % 256) << 16) | (uint32_t(y * 3 % 256) << 8) |
                              uint32_t((x + y) % 256);
        }
}

// 16 x 8 texels of varied colour and alpha, a few fully transparent.
SurfacePtr MakeTexture() {
    SurfacePtr t = MakeSurface(16, 8);
    for (int y = 0; y < t->h; ++y)
        for (int x = 0; x < t->w; ++x) {
            const uint32_t a = (x + y) % 5 == 0 ? 0u : (x * y) % 3 == 0 ? 255u : uint32_t(40 + 13 * x);
            Pixels(t.get(), y)[x] =
                (a << 24) | (uint32_t(x * 16) << 16) | (uint32_t(255 - y * 30) << 8) | 0x55u;
        }
    return t;
}

struct QuadCase {
    const char* name;
    float x0, y0, x1, y1;
    SDL_Color topLeft, topRight, bottomLeft, bottomRight;
    bool textured;
    float u0, v0, u1, v1;
    bool otherDiagonal;  // split along the top-right to bottom-left diagonal
    SDL_Rect clip;
};

constexpr SDL_Rect kAll{0, 0, 96, 80};
constexpr SDL_Color kSkyTop{116, 102, 238, 255}, kSkyBottom{211, 168, 236, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255}, kDim{0, 0, 0, 153}, kTint{255, 179, 128, 204};
constexpr SDL_Color kClear{90, 20, 200, 0}, kHalf{250, 240, 10, 128}, kBlack{0, 0, 0, 255};

// Draws `c` through the raster, as one six-index run or as two separate triangles.
void Draw(SDL_Surface* dst, const QuadCase& c, const SDL_Surface* tex, bool asOneRun) {
    // Corners in Mesh::AddQuad's order: bottom-left, top-left, top-right, bottom-right in screen terms.
    SDL_Vertex v[4] = {
        {{c.x0, c.y1}, c.bottomLeft, {c.u0, c.v1}},
        {{c.x0, c.y0}, c.topLeft, {c.u0, c.v0}},
        {{c.x1, c.y0}, c.topRight, {c.u1, c.v0}},
        {{c.x1, c.y1}, c.bottomRight, {c.u1, c.v1}},
    };
    const int diagonal[6] = {1, 2, 3, 1, 3, 0};
    const int other[6] = {0, 1, 2, 0, 2, 3};
    const int* idx = c.otherDiagonal ? other : diagonal;
    SoftwareRaster raster;
    raster.Begin(dst);
    if (asOneRun) {
        raster.Add(c.clip, tex, v, idx, 6);
    } else {
        raster.Add(c.clip, tex, v, idx, 3);
        raster.Add(c.clip, tex, v, idx + 3, 3);
    }
    raster.Flush();
}

TEST(SoftwareRaster, UprightQuadsMatchTheTrianglePathWithinOnePerChannel) {
    const std::vector<QuadCase> cases = {
        {"opaque sky gradient, whole surface", 0, 0, 96, 80, kSkyTop, kSkyTop, kSkyBottom, kSkyBottom, false,
         0, 0, 1, 1, false, kAll},
        {"sky gradient at fractional edges", 3.3f, 2.7f, 90.6f, 77.2f, kSkyTop, kSkyTop, kSkyBottom,
         kSkyBottom, false, 0, 0, 1, 1, false, kAll},
        {"black to white over few rows", 10, 10, 50, 17, kBlack, kBlack, kWhite, kWhite, false, 0, 0, 1, 1,
         false, kAll},
        {"fading in from clear", 5, 4, 70, 60, kClear, kClear, kHalf, kHalf, false, 0, 0, 1, 1, false, kAll},
        {"translucent gradient, other diagonal", 8.5f, 6.25f, 88, 71.75f, kHalf, kHalf, kDim, kDim, false, 0,
         0, 1, 1, true, kAll},
        {"dimming overlay", 0, 0, 96, 80, kDim, kDim, kDim, kDim, false, 0, 0, 1, 1, false, kAll},
        {"opaque solid", 12.4f, 9.6f, 40.5f, 33.5f, kSkyTop, kSkyTop, kSkyTop, kSkyTop, false, 0, 0, 1, 1,
         false, kAll},
        {"gradient cut by the clip",
         0,
         0,
         96,
         80,
         kSkyTop,
         kSkyTop,
         kHalf,
         kHalf,
         false,
         0,
         0,
         1,
         1,
         false,
         {17, 11, 41, 37}},
        {"textured, plain", 4, 3, 84, 67, kWhite, kWhite, kWhite, kWhite, true, 0, 0, 1, 1, false, kAll},
        {"textured, tinted", 2.5f, 1.5f, 93.5f, 41.5f, kTint, kTint, kTint, kTint, true, 0.25f, 0, 0.75f, 1,
         false, kAll},
        {"textured sky gradient, v flipped", 0, 0, 96, 80, kSkyTop, kSkyTop, kSkyBottom, kSkyBottom, true, 0,
         1, 1, 0, false, kAll},
        {"textured translucent gradient, other diagonal", 6, 5, 77, 75, kTint, kTint, kDim, kDim, true, 0.1f,
         0.2f, 0.85f, 0.8f, true, kAll},
        // Not for the span path: colour changing across a row, or only at one corner.
        {"horizontal gradient", 4, 4, 90, 70, kSkyTop, kSkyBottom, kSkyTop, kSkyBottom, false, 0, 0, 1, 1,
         false, kAll},
        {"one odd corner", 4, 4, 90, 70, kSkyTop, kSkyTop, kSkyTop, kHalf, true, 0, 0, 1, 1, false, kAll},
    };
    SurfacePtr texture = MakeTexture();
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr span = MakeSurface(96, 80), tris = MakeSurface(96, 80), untouched = MakeSurface(96, 80);
        FillBackdrop(span.get());
        FillBackdrop(tris.get());
        FillBackdrop(untouched.get());
        const SDL_Surface* tex = c.textured ? texture.get() : nullptr;
        Draw(span.get(), c, tex, true);
        Draw(tris.get(), c, tex, false);
        int worst = 0, changed = 0;
        std::string firstBad;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 96; ++x) {
                const uint32_t a = Pixels(span.get(), y)[x], b = Pixels(tris.get(), y)[x];
                changed += b != Pixels(untouched.get(), y)[x];
                for (int shift = 0; shift < 32; shift += 8) {
                    const int d = std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
                    if (d > 1 && firstBad.empty())
                        firstBad = std::to_string(x) + "," + std::to_string(y) + " byte " +
                                   std::to_string(shift / 8);
                    worst = std::max(worst, d);
                }
            }
        EXPECT_LE(worst, 1) << "first at " << firstBad;
        EXPECT_GT(changed, 0);  // the case draws something
    }
}

// Turned triangles are walked row by row between where their edges cross the row; every pixel whose
// centre is inside (or on an edge the triangle owns: left and top) must still be drawn, and no other.
TEST(SoftwareRaster, TurnedTrianglesCoverExactlyThePixelsTheyOwn) {
    auto edge = [](SDL_FPoint a, SDL_FPoint b, float px, float py) {
        return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
    };
    auto owns = [](SDL_FPoint a, SDL_FPoint b) { return b.y < a.y || (b.y == a.y && b.x > a.x); };
    uint32_t seed = 99;
    auto next = [&](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(range));
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Quarter-pixel corners put many pixel centres exactly on edges; some corners lie off the surface.
        SDL_FPoint p[3];
        for (SDL_FPoint& q : p) q = {float(next(480) - 40) / 4.f, float(next(400) - 40) / 4.f};
        if (round % 3 == 0) p[2] = {p[0].x + float(next(9) - 4) / 4.f, p[1].y + float(next(400) - 200) / 4.f};
        const SDL_Rect clip = round % 4 == 0 ? SDL_Rect{next(40), next(30), 50, 40} : kAll;
        SurfacePtr s = MakeSurface(96, 80);
        SDL_FillRect(s.get(), nullptr, 0);
        SDL_Vertex v[3];
        for (int k = 0; k < 3; ++k) v[k] = {p[k], kWhite, {0, 0}};
        const int idx[3] = {0, 1, 2};
        SoftwareRaster raster;
        raster.Begin(s.get());
        raster.Add(clip, nullptr, v, idx, 3);
        raster.Flush();

        float area = edge(p[0], p[1], p[2].x, p[2].y);
        const SDL_FPoint a = p[0], b = area > 0 ? p[1] : p[2], c = area > 0 ? p[2] : p[1];
        int wrong = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 96; ++x) {
                const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
                const float e0 = edge(b, c, cx, cy), e1 = edge(c, a, cx, cy), e2 = edge(a, b, cx, cy);
                const bool inClip = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                const bool inside = area != 0 && inClip && e0 >= 0 && e1 >= 0 && e2 >= 0 &&
                                    (e0 > 0 || owns(b, c)) && (e1 > 0 || owns(c, a)) &&
                                    (e2 > 0 || owns(a, b));
                wrong += inside != (Pixels(s.get(), y)[x] != 0);
            }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace engine
