#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

[[gnu::always_inline]] inline uint32_t Mul8(uint32_t a, uint32_t b) {  // a * b / 255, rounded
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Source-over with straight alpha: c = s * sa + d * (1 - sa); a = sa + da * (1 - sa). Red and blue
// are blended together in one 32-bit multiply, green and alpha in another.
[[gnu::always_inline]] inline void BlendPacked(uint32_t& d, uint32_t srgb, uint32_t sa) {
    if (sa == 0) return;
    if (sa == 255) {
        d = 0xFF000000u | srgb;
        return;
    }
    const uint32_t ia = 255 - sa;
    const uint32_t dv = d;
    uint32_t rb = (srgb & 0xFF00FFu) * sa + (dv & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = ((srgb >> 8) & 0xFFu) * sa + ((dv >> 8) & 0xFFu) * ia + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    uint32_t a = sa + Mul8(dv >> 24, ia);
    d = (a << 24) | rb | (g << 8);
}

inline void Blend(uint32_t& d, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa) {
    BlendPacked(d, (sr << 16) | (sg << 8) | sb, sa);
}

// One texel times the vertex colour, blended. `white`: the colour is opaque white.
[[gnu::always_inline]] inline void Shade(uint32_t& d, uint32_t texel, const SDL_Color& c, bool white) {
    uint32_t ta = texel >> 24;
    if (ta == 0) return;
    uint32_t rgb = texel & 0xFFFFFFu;
    if (white) {
        BlendPacked(d, rgb, ta);
        return;
    }
    uint32_t crgb = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    if (crgb != 0xFFFFFFu) {
        // Glyphs are white, so a tinted glyph is just the tint.
        rgb = rgb == 0xFFFFFFu ? crgb
                               : (Mul8(rgb >> 16, c.r) << 16) | (Mul8((rgb >> 8) & 0xFF, c.g) << 8) |
                                     Mul8(rgb & 0xFF, c.b);
    }
    BlendPacked(d, rgb, c.a == 255 ? ta : Mul8(ta, c.a));
}

// A row of n pixels: dst[x] blended with src[cols[x]] times the tint.
void BlendSpan(uint32_t* dst, const uint32_t* src, const int* cols, int n, const SDL_Color& c) {
    const bool white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes; an opaque untinted run is a plain copy.
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint = _mm_set_epi16(short(c.a), short(c.r), short(c.g), short(c.b), short(c.a), short(c.r),
                                       short(c.g), short(c.b));
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    auto div255 = [&](__m128i v) {
        v = _mm_add_epi16(v, half);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    auto blend2 = [&](__m128i s, __m128i d) {
        if (!white) s = div255(_mm_mullo_epi16(s, tint));
        __m128i sa =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        s = _mm_or_si128(_mm_andnot_si128(alphaLane, s), _mm_and_si128(alphaLane, full));  // alpha: sa * 255
        __m128i ia = _mm_sub_epi16(full, sa);
        return div255(_mm_add_epi16(_mm_mullo_epi16(s, sa), _mm_mullo_epi16(d, ia)));
    };
    for (; x + 4 <= n; x += 4) {
        __m128i t = _mm_set_epi32(int(src[cols[x + 3]]), int(src[cols[x + 2]]), int(src[cols[x + 1]]),
                                  int(src[cols[x]]));
        if (white) {
            int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(t, _mm_set1_epi32(int(0xFF000000u))),
                                                           _mm_set1_epi32(int(0xFF000000u))));
            if (opaque == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), t);
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(t, 24), zero)) == 0xFFFF) continue;
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        __m128i lo = blend2(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(d, zero));
        __m128i hi = blend2(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x) Shade(dst[x], src[cols[x]], c, white);
}

// A row of n pixels blended with one colour.
void FillSpan(uint32_t* dst, int n, const SDL_Color& c) {
    if (c.a == 0) return;
    const uint32_t rgb = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    if (c.a == 255) {
        std::fill_n(dst, n, 0xFF000000u | rgb);
        return;
    }
    int x = 0;
#if defined(__SSE2__)
    // Two pixels per 16-bit half: d * (255 - sa) + s * sa, the source term worked out once. Alpha takes
    // 255 * sa as its source term, which is sa + da * (1 - sa) after the division.
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const __m128i ia = _mm_set1_epi16(short(255 - c.a));
    const short sa = short(c.a);
    const __m128i src = _mm_set_epi16(short(255 * sa), short(c.r * sa), short(c.g * sa), short(c.b * sa),
                                      short(255 * sa), short(c.r * sa), short(c.g * sa), short(c.b * sa));
    auto blend2 = [&](__m128i d) {
        __m128i v = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(d, ia), src), half);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; x + 4 <= n; x += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        __m128i lo = blend2(_mm_unpacklo_epi8(d, zero));
        __m128i hi = blend2(_mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x) BlendPacked(dst[x], rgb, c.a);
}

inline bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

inline uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}
inline const uint32_t* Row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
}

// Pixel columns [first, last) whose centres lie in [a, b), clipped to [lo, hi).
inline void Span(float a, float b, int lo, int hi, int& first, int& last) {
    first = std::max(lo, int(std::ceil(a - 0.5f)));
    last = std::min(hi, int(std::ceil(b - 0.5f)));
}

// An upright rectangle as two triangles describe it: its corners, its texture coordinates (u follows x,
// v follows y) and the colours of its top and bottom edges (one colour, or a vertical gradient).
struct QuadShape {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    SDL_Color top{}, bottom{};
};

// The rectangle the six indices at `t` draw, or nullopt when the two triangles are not one (the caller
// draws them as triangles).
std::optional<QuadShape> AnalyseQuad(const SDL_Vertex* v, const int* t) {
    QuadShape q;
    int corners[4];
    int n = 0;
    for (int k = 0; k < 6; ++k) {
        bool seen = false;
        for (int m = 0; m < n; ++m) seen |= corners[m] == t[k];
        if (!seen) {
            if (n == 4) return std::nullopt;
            corners[n++] = t[k];
        }
    }
    if (n != 4) return std::nullopt;
    const SDL_Vertex& a = v[corners[0]];
    q.x0 = q.x1 = a.position.x;
    q.y0 = q.y1 = a.position.y;
    for (int k = 1; k < 4; ++k) {
        q.x0 = std::min(q.x0, v[corners[k]].position.x), q.x1 = std::max(q.x1, v[corners[k]].position.x);
        q.y0 = std::min(q.y0, v[corners[k]].position.y), q.y1 = std::max(q.y1, v[corners[k]].position.y);
    }
    bool hasU0 = false, hasU1 = false, hasV0 = false, hasV1 = false, hasTop = false, hasBottom = false;
    for (int k = 0; k < 4; ++k) {
        const SDL_Vertex& c = v[corners[k]];
        bool left = c.position.x == q.x0, isTop = c.position.y == q.y0;
        if (!left && c.position.x != q.x1) return std::nullopt;
        if (!isTop && c.position.y != q.y1) return std::nullopt;
        // The colour may follow y only, so every row is one colour.
        SDL_Color& edge = isTop ? q.top : q.bottom;
        bool& hasEdge = isTop ? hasTop : hasBottom;
        if (hasEdge && !SameColor(edge, c.color)) return std::nullopt;
        edge = c.color, hasEdge = true;
        float& u = left ? q.u0 : q.u1;
        bool& hu = left ? hasU0 : hasU1;
        if (hu && u != c.tex_coord.x) return std::nullopt;  // u must depend on x only
        u = c.tex_coord.x, hu = true;
        float& w = isTop ? q.v0 : q.v1;
        bool& hw = isTop ? hasV0 : hasV1;
        if (hw && w != c.tex_coord.y) return std::nullopt;
        w = c.tex_coord.y, hw = true;
    }
    // Four corners can still be two triangles folded over one side: the edge the triangles share
    // must be a diagonal.
    int shared[2], ns = 0;
    for (int p = 0; p < 3; ++p)
        for (int r = 3; r < 6; ++r)
            if (t[p] == t[r] && ns < 2) shared[ns++] = t[p];
    if (ns != 2) return std::nullopt;
    const SDL_FPoint& s0 = v[shared[0]].position;
    const SDL_FPoint& s1 = v[shared[1]].position;
    if (s0.x == s1.x || s0.y == s1.y) return std::nullopt;
    return q;
}

// The colour a fraction t of the way down from the top edge, rounded as the triangle path rounds it.
inline SDL_Color RowColor(const SDL_Color& top, const SDL_Color& bottom, float t) {
    auto mix = [t](uint8_t a, uint8_t b) {
        return uint8_t(std::clamp(float(a) + (float(b) - float(a)) * t + 0.5f, 0.f, 255.f));
    };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
}

inline float Edge(const SDL_FPoint& a, const SDL_FPoint& b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Owner of a pixel centre lying exactly on an edge: of the two triangles sharing the edge (same
// winding, so opposite directions) exactly one answers true. A triangle owns its left and top edges
// (inside lies right of an upward edge, below a rightward one), as the quad spans own [x0, x1) x
// [y0, y1), so a quad covers the same pixels whichever path draws it.
inline bool OwnsEdge(const SDL_FPoint& a, const SDL_FPoint& b) {
    return b.y < a.y || (b.y == a.y && b.x > a.x);
}

void Triangle(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* tex, const SDL_Vertex& A,
              const SDL_Vertex& B0, const SDL_Vertex& C0) {
    float area = Edge(A.position, B0.position, C0.position.x, C0.position.y);
    if (area == 0 || !std::isfinite(area)) return;
    const SDL_Vertex& B = area > 0 ? B0 : C0;
    const SDL_Vertex& C = area > 0 ? C0 : B0;
    area = std::fabs(area);
    float minx = std::min({A.position.x, B.position.x, C.position.x});
    float maxx = std::max({A.position.x, B.position.x, C.position.x});
    float miny = std::min({A.position.y, B.position.y, C.position.y});
    float maxy = std::max({A.position.y, B.position.y, C.position.y});
    int px0, px1, py0, py1;
    Span(minx, maxx + 1, clip.x, clip.x + clip.w, px0, px1);
    Span(miny, maxy + 1, clip.y, clip.y + clip.h, py0, py1);
    const bool own0 = OwnsEdge(B.position, C.position), own1 = OwnsEdge(C.position, A.position),
               own2 = OwnsEdge(A.position, B.position);
    const float inv = 1.f / area;
    const int tw = tex ? tex->w : 0, th = tex ? tex->h : 0;
    // One colour at every corner gives that colour at every pixel, whatever the weights.
    const bool flat = SameColor(A.color, B.color) && SameColor(A.color, C.color);
    const SDL_FPoint* edges[3][2] = {
        {&B.position, &C.position}, {&C.position, &A.position}, {&A.position, &B.position}};
    for (int y = py0; y < py1; ++y) {
        float cy = float(y) + 0.5f;
        // Columns this row can cover, from where each edge crosses it, widened by a pixel either side:
        // thin turned triangles fill a small part of their bounding box. The exact test below decides.
        int xa = px0, xb = px1;
        for (const auto& e : edges) {
            const SDL_FPoint& a = *e[0];
            const SDL_FPoint& b = *e[1];
            const double k = -(double(b.y) - double(a.y));
            const double r = (double(b.x) - double(a.x)) * (double(cy) - double(a.y));
            if (k == 0) {
                if (r < 0) xb = xa;
                continue;
            }
            const double cross = double(a.x) - r / k - 0.5;  // e >= 0 on one side of x = cross
            if (k > 0)
                xa = std::max(xa, int(std::max(double(px0), std::ceil(cross) - 1)));
            else
                xb = std::min(xb, int(std::min(double(px1), std::floor(cross) + 2)));
        }
        uint32_t* row = Row(dst, y);
        for (int x = xa; x < xb; ++x) {
            float cx = float(x) + 0.5f;
            float e0 = Edge(B.position, C.position, cx, cy);
            float e1 = Edge(C.position, A.position, cx, cy);
            float e2 = Edge(A.position, B.position, cx, cy);
            if (e0 < 0 || e1 < 0 || e2 < 0) continue;
            if ((e0 == 0 && !own0) || (e1 == 0 && !own1) || (e2 == 0 && !own2)) continue;
            float w0 = e0 * inv, w1 = e1 * inv, w2 = e2 * inv;
            auto mix = [&](uint8_t a, uint8_t b, uint8_t c) {
                return uint8_t(std::clamp(w0 * float(a) + w1 * float(b) + w2 * float(c) + 0.5f, 0.f, 255.f));
            };
            const SDL_Color col =
                flat ? A.color
                     : SDL_Color{mix(A.color.r, B.color.r, C.color.r), mix(A.color.g, B.color.g, C.color.g),
                                 mix(A.color.b, B.color.b, C.color.b), mix(A.color.a, B.color.a, C.color.a)};
            if (!tex) {
                Blend(row[x], col.r, col.g, col.b, col.a);
                continue;
            }
            float u = w0 * A.tex_coord.x + w1 * B.tex_coord.x + w2 * C.tex_coord.x;
            float vv = w0 * A.tex_coord.y + w1 * B.tex_coord.y + w2 * C.tex_coord.y;
            // Clamped first, then truncated: the same texel as flooring and clamping, without the
            // library floor (no SSE4.1 rounding here) in the innermost loop.
            const int tx = int(std::clamp(u * float(tw), 0.f, float(tw - 1)));
            const int ty = int(std::clamp(vv * float(th), 0.f, float(th - 1)));
            Shade(row[x], Row(tex, ty)[tx], col, false);
        }
    }
}
}  // namespace

void SoftwareRaster::Begin(SDL_Surface* dst) {
    m_Dst = dst && dst->format->format == SDL_PIXELFORMAT_ARGB8888 ? dst : nullptr;
    m_Batches.clear();
    m_Quads.clear();
    m_Tris.clear();
    m_Cols.clear();
    m_Order.clear();
}

void SoftwareRaster::Add(const SDL_Rect& clipIn, const SDL_Surface* tex, const SDL_Vertex* v, const int* idx,
                         int count) {
    if (!m_Dst) return;
    if (tex && (tex->format->format != SDL_PIXELFORMAT_ARGB8888 || tex->w < 1 || tex->h < 1)) return;
    SDL_Rect clip;
    SDL_Rect whole{0, 0, m_Dst->w, m_Dst->h};
    if (!SDL_IntersectRect(&clipIn, &whole, &clip)) return;
    const int batch = int(m_Batches.size());
    m_Batches.push_back({clip, tex});
    auto addTri = [&](int a, int b, int c) {
        Tri t{batch, v[a], v[b], v[c]};
        float y0 = std::min({t.a.position.y, t.b.position.y, t.c.position.y});
        float y1 = std::max({t.a.position.y, t.b.position.y, t.c.position.y});
        int py0, py1;
        Span(y0, y1 + 1, clip.y, clip.y + clip.h, py0, py1);
        if (py0 >= py1) return;
        m_Order.push_back({false, int(m_Tris.size()), py0, py1});
        m_Tris.push_back(t);
    };
    int i = 0;
    for (; i + 6 <= count; i += 6) {
        const std::optional<QuadShape> shape = AnalyseQuad(v, idx + i);
        if (!shape) {
            addTri(idx[i], idx[i + 1], idx[i + 2]);
            addTri(idx[i + 3], idx[i + 4], idx[i + 5]);
            continue;
        }
        const auto [x0, y0, x1, y1, u0, v0, u1, v1, top, bottom] = *shape;
        Quad q;
        q.color = top;
        q.bottom = bottom;
        if (x1 <= x0 || y1 <= y0) continue;
        Span(x0, x1, clip.x, clip.x + clip.w, q.px0, q.px1);
        Span(y0, y1, clip.y, clip.y + clip.h, q.py0, q.py1);
        if (q.px0 >= q.px1 || q.py0 >= q.py1) continue;
        q.batch = batch;
        q.y0 = y0;
        q.gradient = !SameColor(q.color, q.bottom);
        q.invH = 1.f / (y1 - y0);
        if (tex) {
            // Texel columns once per quad; texel rows per row as it is drawn.
            const float du = (u1 - u0) / (x1 - x0);
            q.cols = int(m_Cols.size());
            for (int x = q.px0; x < q.px1; ++x)
                m_Cols.push_back(int(
                    std::clamp((u0 + (float(x) + 0.5f - x0) * du) * float(tex->w), 0.f, float(tex->w - 1))));
            q.v0 = v0;
            q.dv = (v1 - v0) / (y1 - y0);
        }
        m_Order.push_back({true, int(m_Quads.size()), q.py0, q.py1});
        m_Quads.push_back(q);
    }
    for (; i + 3 <= count; i += 3) addTri(idx[i], idx[i + 1], idx[i + 2]);
}

void SoftwareRaster::Flush() {
    if (!m_Dst) return;
    // Band by band, so the rows being blended stay in cache while every primitive crosses them.
    constexpr int kBand = 32;
    for (int band = 0; band < m_Dst->h; band += kBand) {
        const int bandEnd = std::min(m_Dst->h, band + kBand);
        for (const Prim& p : m_Order) {
            if (p.py1 <= band || p.py0 >= bandEnd) continue;
            if (!p.quad) {
                const Tri& t = m_Tris[size_t(p.index)];
                const Batch& b = m_Batches[size_t(t.batch)];
                SDL_Rect clip = b.clip;
                int y0 = std::max(clip.y, band), y1 = std::min(clip.y + clip.h, bandEnd);
                clip.y = y0;
                clip.h = y1 - y0;
                Triangle(m_Dst, clip, b.tex, t.a, t.b, t.c);
                continue;
            }
            const Quad& q = m_Quads[size_t(p.index)];
            const SDL_Surface* tex = m_Batches[size_t(q.batch)].tex;
            const int y0 = std::max(q.py0, band), y1 = std::min(q.py1, bandEnd);
            const int n = q.px1 - q.px0;
            for (int y = y0; y < y1; ++y) {
                uint32_t* row = Row(m_Dst, y) + q.px0;
                SDL_Color color = q.color;
                if (q.gradient) color = RowColor(q.color, q.bottom, (float(y) + 0.5f - q.y0) * q.invH);
                if (!tex) {
                    FillSpan(row, n, color);
                    continue;
                }
                const int ty = int(std::clamp((q.v0 + (float(y) + 0.5f - q.y0) * q.dv) * float(tex->h), 0.f,
                                              float(tex->h - 1)));
                BlendSpan(row, Row(tex, ty), m_Cols.data() + q.cols, n, color);
            }
        }
    }
}

}  // namespace engine
