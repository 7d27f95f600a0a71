#pragma once
// Font: a TrueType font file (through SDL_ttf), opened once; a FontFace per pixel size.
// FontFace: metrics of one size and its glyphs, each rendered once into a shared GlyphAtlas.
// The faces of a font share one SDL_ttf handle, switched to their size when they need it: a handle
// per size would keep a FreeType face and a glyph cache for every size an animation passes through.
//
//   auto font = engine::Font::Load("Fonts/Quicksand-Bold.ttf");
//   engine::FontFace* face = font->Face(48);
//
// Fonts load from the packaged assets; a missing packaged font falls back to the system copy under
// /usr/share/fonts/truetype/{quicksand,lato}.
//
// Thread safety: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/UIRect.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font;
class Texture;

// One glyph of one face. Metrics in pixels of that face, y up from the baseline.
struct Glyph {
    bool present = false;  // the font has it (absent glyphs draw nothing but still advance)
    float advance = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;  // ink box relative to the pen on the baseline
    // Where the bitmap sits in the atlas; null texture for glyphs without ink (space).
    std::shared_ptr<Texture> texture;
    UIRect uv;             // in Mesh uv space (bottom-left origin)
    float bitmapLeft = 0;  // bitmap's left edge relative to the pen
    float bitmapTop = 0;   // bitmap's top edge above the baseline
    float bitmapWidth = 0, bitmapHeight = 0;
};

// Pages of glyph bitmaps shared by every face; new pages are added when one fills up. Pages are small
// (a megabyte each) so the last, partly filled one wastes little: the screens' text fits in a few.
class GlyphAtlas {
public:
    static GlyphAtlas& Instance();
    // Copies a white-on-transparent glyph bitmap (ARGB8888 rows) in; false when it cannot fit even an empty
    // page.
    bool Insert(const void* pixels, int pitch, int width, int height, std::shared_ptr<Texture>& page,
                UIRect& uv);
    size_t PageCount() const { return m_Pages.size(); }
    // Page edge in pixels (default 512); only affects pages made afterwards.
    void SetPageSize(int size) { m_PageSize = size; }

private:
    GlyphAtlas() = default;
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfY = 0, shelfH = 0, cursorX = 0;
    };
    bool Place(Page& page, int w, int h, int& x, int& y);
    std::vector<Page> m_Pages;
    int m_PageSize = 512;
};

class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int PixelSize() const { return m_Size; }
    float Ascent() const { return m_Ascent; }          // above the baseline, positive
    float Descent() const { return m_Descent; }        // below the baseline, positive
    float LineHeight() const { return m_LineHeight; }  // baseline-to-baseline distance
    // The glyph of a code point, rendered into the atlas on first use.
    const Glyph& GetGlyph(char32_t codepoint);
    // Its advance alone: measuring text at a size it is never drawn at takes no atlas space.
    float Advance(char32_t codepoint);
    // Extra advance between a pair of glyphs (usually zero or negative), cached.
    float Kerning(char32_t left, char32_t right);

private:
    friend class Font;
    FontFace() = default;
    struct Entry {
        Glyph glyph;
        bool measured = false;
        bool rendered = false;  // tried: a glyph without ink or that failed stays without a bitmap
    };
    // The glyph's entry with its metrics read; the bitmap comes from GetGlyph.
    Entry& Measured(char32_t codepoint);
    void Render(Glyph& glyph, char32_t codepoint);
    Font* m_Owner = nullptr;
    int m_Size = 0;
    float m_Ascent = 0, m_Descent = 0, m_LineHeight = 0;
    bool m_HasKerning = false;
    Entry m_Ascii[128];
    std::unordered_map<char32_t, Entry> m_Other;
    std::unordered_map<uint64_t, float> m_Kerning;
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A packaged font by asset path, cached by path; null (logged once) when neither the packaged nor
    // the system copy can be read. The failure is cached too, until ClearCache.
    static std::shared_ptr<Font> Load(const std::string& assetPath);
    // A font file by full path, not cached.
    static std::shared_ptr<Font> LoadFile(const std::string& path);
    // The game's default text font (Quicksand Bold).
    static std::shared_ptr<Font> Default();
    // Forgets the cached fonts and failures (fonts still held elsewhere stay valid).
    static void ClearCache();

    const std::string& Name() const { return m_Name; }
    // The face of one pixel size (clamped to 1..1000), opened on first use; null on failure (logged
    // once per size).
    FontFace* Face(int pixelSize);

private:
    friend class FontFace;
    Font() = default;
    // The shared handle at `pixelSize`; null when SDL_ttf refuses that size.
    TTF_Font* TtfAt(int pixelSize);
    std::string m_Name;
    TTF_Font* m_Ttf = nullptr;
    int m_TtfSize = 0;
    std::vector<uint8_t> m_Data;  // the file, kept for every face opened from it
    std::unordered_map<int, std::unique_ptr<FontFace>> m_Faces;
    FontFace* m_LastFace = nullptr;
};

}  // namespace engine
