/*
 * Turns code points into glyph metrics and bitmaps on shared texture pages. Font owns the file's
 * bytes and one SDL_ttf handle, FontFace caches what was measured at one size, and GlyphAtlas
 * packs the pixels. GetGlyph measures first, then renders, crops and inserts once, while Advance
 * stops after measuring. Since faces share the handle, each use must fetch it through TtfAt with
 * the face's own size. A face points back to its font and must not outlive it.
 */
#include "engine/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
constexpr int kPad = 1;  // transparent gap around each glyph so bilinear sampling never bleeds

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error("Font", std::string("cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    return true;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file counts as unreadable.
    return !out.empty();
}

// Failures are kept too (as null), so a missing or damaged font is tried and logged once, not on
// every frame that asks for it.
std::unordered_map<std::string, std::shared_ptr<Font>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Font>> cache;
    return cache;
}
}  // namespace

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas atlas;
    return atlas;
}

// Packs boxes left to right on shelves, each starting below the tallest box of the one before. On
// a 512 page with cursorX 500, shelfY 0 and shelfH 30, a box 20 wide goes to x 0, y 30.
bool GlyphAtlas::Place(Page& page, int w, int h, int& x, int& y) {
    int size = page.texture->Width();
    if (page.cursorX + w > size) {  // next shelf
        page.shelfY += page.shelfH;
        page.shelfH = 0;
        page.cursorX = 0;
    }
    if (page.shelfY + h > size || w > size) return false;
    x = page.cursorX;
    y = page.shelfY;
    page.cursorX += w;
    page.shelfH = std::max(page.shelfH, h);
    return true;
}

bool GlyphAtlas::Insert(const void* rgba, int pitch, int width, int height, std::shared_ptr<Texture>& pageOut,
                        UIRect& uv) {
    int w = width + 2 * kPad, h = height + 2 * kPad;
    int x = 0, y = 0;
    // Only the newest page is tried; once a box fails to fit there, the space left on it is given
    // up.
    Page* target = m_Pages.empty() ? nullptr : &m_Pages.back();
    if (!target || !Place(*target, w, h, x, y)) {
        // A glyph larger than the normal page gets a page of its own size: 600 pixels tall plus
        // padding makes a 602 page.
        int size = std::max(m_PageSize, std::max(w, h));
        auto tex = Texture::Create(size, size, "glyph page " + std::to_string(m_Pages.size()));
        if (!tex) return false;
        m_Pages.push_back({tex, 0, 0, 0});
        target = &m_Pages.back();
        if (!Place(*target, w, h, x, y)) return false;
    }
    SDL_Surface* dst = target->texture->Surface();
    // Copied row by row because the source and the page have different pitches; the pixels start
    // kPad inside the reserved box, at four bytes each.
    for (int row = 0; row < height; ++row)
        std::memcpy(static_cast<uint8_t*>(dst->pixels) + (y + kPad + row) * dst->pitch + (x + kPad) * 4,
                    static_cast<const uint8_t*>(rgba) + row * pitch, size_t(width) * 4);
    target->texture->MarkDirty();
    float size = float(dst->w);
    pageOut = target->texture;
    // Surface rows count down from the top but uv counts up from the bottom, so v is taken from
    // the glyph's lower edge. On a 512 page, a glyph 20 tall at y 0 has its lower edge at 21 and v
    // = 491/512.
    uv = {float(x + kPad) / size, (size - float(y + kPad + height)) / size, float(width) / size,
          float(height) / size};
    return true;
}

FontFace::~FontFace() = default;

FontFace::Entry& FontFace::Measured(char32_t cp) {
    // ASCII is indexed directly and the rest is hashed. Both keep an entry at its address as
    // others are added, so a returned reference lasts as long as the face.
    Entry& e = cp < 128 ? m_Ascii[cp] : m_Other[cp];
    if (e.measured) return e;
    // Marked before the attempt, so a code point the font lacks is asked for once and then keeps
    // its zero metrics.
    e.measured = true;
    TTF_Font* ttf = m_Owner->TtfAt(m_Size);
    if (!ttf || !TTF_GlyphIsProvided32(ttf, cp)) return e;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(ttf, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return e;
    Glyph& g = e.glyph;
    g.present = true;
    g.advance = float(adv);
    g.minX = float(minx);
    g.maxX = float(maxx);
    g.minY = float(miny);
    g.maxY = float(maxy);
    return e;
}

float FontFace::Advance(char32_t cp) {
    return Measured(cp).glyph.advance;
}

const Glyph& FontFace::GetGlyph(char32_t cp) {
    Entry& e = Measured(cp);
    if (!e.rendered) {
        // Set before rendering for the same reason: a failure is not repeated on each draw.
        e.rendered = true;
        Render(e.glyph, cp);
    }
    return e.glyph;
}

void FontFace::Render(Glyph& g, char32_t cp) {
    if (!g.present || g.maxX <= g.minX || g.maxY <= g.minY) return;  // no ink (space)
    TTF_Font* ttf = m_Owner->TtfAt(m_Size);
    if (!ttf) return;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(ttf, cp, SDL_Color{255, 255, 255, 255});
    // The conversion guarantees four bytes per pixel with alpha in the top byte, which the scan
    // below and the atlas copy both rely on.
    SDL_Surface* s = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!s) {
        Log::Warning("Font", "cannot render glyph " + std::to_string(uint32_t(cp)));
        return;
    }
    // Crop to the ink; SDL_ttf draws the baseline at the ascent row and the pen at min(0, minx).
    int l = s->w, r = -1, t = s->h, b = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    }
    // The bounds start inverted, so a bitmap without a visible pixel leaves r below l and takes no
    // atlas space.
    if (r >= l && b >= t) {
        const uint8_t* origin = static_cast<const uint8_t*>(s->pixels) + t * s->pitch + l * 4;
        if (GlyphAtlas::Instance().Insert(origin, s->pitch, r - l + 1, b - t + 1, g.texture, g.uv)) {
            // Converts crop offsets into pen-relative ones. With minX -2 and l 0 the left edge is
            // -2; with minX 3 and l 3 it is 3. With an ascent of 40 and t 10 the top lies 30 above
            // the baseline.
            g.bitmapLeft = std::min(0.f, g.minX) + float(l);
            g.bitmapTop = m_Ascent - float(t);
            g.bitmapWidth = float(r - l + 1);
            g.bitmapHeight = float(b - t + 1);
        }
    }
    SDL_FreeSurface(s);
}

float FontFace::Kerning(char32_t left, char32_t right) {
    if (!m_HasKerning) return 0;
    // The left code point fills the upper 32 bits, so "AV" and "VA" have separate entries.
    uint64_t key = (uint64_t(left) << 32) | uint32_t(right);
    if (auto it = m_Kerning.find(key); it != m_Kerning.end()) return it->second;
    TTF_Font* ttf = m_Owner->TtfAt(m_Size);
    float k = ttf ? float(TTF_GetFontKerningSizeGlyphs32(ttf, left, right)) : 0.f;
    m_Kerning.emplace(key, k);
    return k;
}

Font::~Font() {
    m_Faces.clear();
    // The handle reads from m_Data, so it is closed here, before the members are destroyed.
    if (m_Ttf) TTF_CloseFont(m_Ttf);
}

std::shared_ptr<Font> Font::LoadFile(const std::string& path) {
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<Font> f(new Font());
    if (!ReadFile(path, f->m_Data)) {
        Log::Error("Font", "cannot read font " + path);
        return nullptr;
    }
    f->m_Name = path;
    if (!f->Face(16)) return nullptr;  // proves the file is a font
    return f;
}

std::shared_ptr<Font> Font::Load(const std::string& assetPath) {
    auto& cache = Cache();
    if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
    std::string file = Assets::Exists(assetPath) ? Assets::Resolve(assetPath) : std::string();
    if (file.empty()) {
        // Before the fonts are packaged, use the system copies they come from.
        std::string name = assetPath.substr(assetPath.find_last_of('/') + 1);
        // Searching backwards from position 0 is a prefix test: "Lato-Bold.ttf" goes to "lato" and
        // any other name to "quicksand".
        std::string dir = name.rfind("Lato", 0) == 0 ? "lato" : "quicksand";
        file = "/usr/share/fonts/truetype/" + dir + "/" + name;
    }
    auto f = LoadFile(file);
    if (!f) {
        Log::Error("Font", "no font for " + assetPath + " (not tried again until the cache is cleared)");
        cache.emplace(assetPath, nullptr);
        return nullptr;
    }
    // Replaces the file path set by LoadFile, so a cached font is named by its asset path wherever
    // it was found.
    f->m_Name = assetPath;
    cache.emplace(assetPath, f);
    return f;
}

std::shared_ptr<Font> Font::Default() {
    return Load("Fonts/Quicksand-Bold.ttf");
}

void Font::ClearCache() {
    // Fonts held only by the cache are destroyed here, and FontFace pointers taken from them end
    // with them.
    Cache().clear();
}

TTF_Font* Font::TtfAt(int pixelSize) {
    if (!m_Ttf) {
        if (!EnsureTtf()) return nullptr;
        // The stream refers to m_Data without copying, so the bytes must not change or move while
        // the handle is open. The 1 below hands the stream to SDL_ttf to close.
        SDL_RWops* rw = SDL_RWFromConstMem(m_Data.data(), int(m_Data.size()));
        m_Ttf = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        if (!m_Ttf) return nullptr;
        m_TtfSize = pixelSize;
    }
    // Text drawn at one size passes straight through; only a change of size touches the handle.
    if (m_TtfSize != pixelSize) {
        if (TTF_SetFontSize(m_Ttf, pixelSize) != 0) return nullptr;
        m_TtfSize = pixelSize;
    }
    return m_Ttf;
}

FontFace* Font::Face(int pixelSize) {
    // Clamped before the lookups, so 0 and -5 share the face of size 1, and 5000 uses that of
    // 1000.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    if (m_LastFace && m_LastFace->m_Size == pixelSize) return m_LastFace;
    // A size that failed earlier is found here as null, which also empties m_LastFace, so the
    // shortcut above is skipped next time.
    if (auto it = m_Faces.find(pixelSize); it != m_Faces.end()) return m_LastFace = it->second.get();
    TTF_Font* ttf = TtfAt(pixelSize);
    if (!ttf) {
        Log::Error("Font",
                   "cannot open " + m_Name + " at " + std::to_string(pixelSize) + ": " + TTF_GetError());
        m_Faces.emplace(pixelSize, nullptr);  // said once: this size is not tried again
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    face->m_Owner = this;
    face->m_Size = pixelSize;
    face->m_Ascent = float(TTF_FontAscent(ttf));
    // SDL_ttf reports the descent as negative, so -12 is stored as 12.
    face->m_Descent = float(-TTF_FontDescent(ttf));
    face->m_LineHeight = float(TTF_FontLineSkip(ttf));
    face->m_HasKerning = TTF_GetFontKerning(ttf) != 0;
    m_LastFace = face.get();
    m_Faces.emplace(pixelSize, std::move(face));
    // The map owns the face through a pointer, so this address survives later insertions and stays
    // valid as long as the font.
    return m_LastFace;
}

}  // namespace engine
