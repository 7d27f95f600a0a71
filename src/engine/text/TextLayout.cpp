/*
 * Turns UTF-8 text with optional size tags into placed glyph quads and line records, or into just
 * a width or a height. Parse fills a character list with sizes, advances and kerning, BreakLines
 * cuts that list into spans, and Build then aligns the spans and looks up a glyph for each
 * character. The lists sit in one scratch object per thread that the next layout call there
 * overwrites, so no reference into them may outlive a call. Breaks and positions use the face at
 * the text's size, while bitmaps use the size RasterSize picks and are scaled back.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

namespace engine {
namespace {
constexpr int kMaxSize = 1000;
constexpr int kExactRasterUpTo = 12;
constexpr float kRasterStep = 1.122462f;  // 2^(1/6)

// One character after markup is taken out.
struct Ch {
    char32_t cp;
    int size;
    float advance;  // the glyph's own advance
    float kern;     // adjustment before it, against the previous character of the same size
};

// A laid-out line as a range of characters.
struct LineSpan {
    int begin = 0, end = 0;  // [begin, end) of the characters, without the break
    float width = 0;
    int size = 0;  // largest size on the line (the size in force for an empty one)
};

// Clearing these vectors keeps their capacity, so repeated layouts on a thread stop allocating
// once the buffers have grown. Parse owns chars and sizes, BreakLines owns lines.
struct Scratch {
    std::vector<Ch> chars;
    std::vector<LineSpan> lines;
    std::vector<int> sizes;
};
Scratch& Local() {
    thread_local Scratch s;
    return s;
}

// Decodes one UTF-8 sequence at text[i]; malformed input yields U+FFFD and skips one byte.
char32_t Decode(std::string_view text, size_t& i) {
    auto b0 = uint8_t(text[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // Counts the continuation bytes the lead byte asks for. Stray continuation bytes, 0xC0 and
    // 0xC1 (overlong forms only) and 0xF5 upwards cannot start a valid sequence and give -1.
    int n = b0 >= 0xF0 ? (b0 < 0xF5 ? 3 : -1) : b0 >= 0xE0 ? 2 : b0 >= 0xC2 ? 1 : -1;
    // The last byte needed is at i + n. A three-byte lead at index 4 of a 6-byte text needs index
    // 6 and is cut short.
    if (n < 0 || i + size_t(n) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload bits, and each continuation byte adds six more: E2 82 AC goes
    // 0x2, 0x82, 0x20AC.
    char32_t cp = b0 & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        auto b = uint8_t(text[i + size_t(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, values past the Unicode range and surrogates. E0 80 80 has a valid
    // shape but decodes to 0, below the 0x800 minimum for three bytes.
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += size_t(n) + 1;
    return cp;
}

// Matches "<size=N>" or "</size>" at text[i]; on success moves i past it.
bool MatchTag(std::string_view text, size_t& i, bool& open, int& size) {
    std::string_view rest = text.substr(i);
    if (rest.starts_with("</size>")) {
        open = false;
        i += 7;
        return true;
    }
    if (!rest.starts_with("<size=")) return false;
    size_t p = 6;
    long value = 0;
    // Stopping once value passes kMaxSize keeps a long run of digits from overflowing; the range
    // check below then rejects the tag.
    while (p < rest.size() && rest[p] >= '0' && rest[p] <= '9' && value <= kMaxSize)
        value = value * 10 + (rest[p++] - '0');
    if (p == 6 || p >= rest.size() || rest[p] != '>' || value < 1 || value > kMaxSize) return false;
    open = true;
    size = int(value);
    i += p + 1;
    return true;
}

// Turns the text into characters with sizes; the size stack outlives unclosed tags.
void Parse(std::string_view text, const TextSettings& st, Font& font, Scratch& s) {
    s.chars.clear();
    s.sizes.clear();
    int size = std::clamp(st.fontSize, 1, kMaxSize);
    FontFace* face = font.Face(size);
    char32_t prev = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (st.richText && text[i] == '<') {
            bool open = false;
            int n = 0;
            size_t j = i;
            // Matching works on the copy j, so a failed match leaves i on the '<', which is then
            // decoded as text. A closing tag with no open size is shown as text too.
            if (MatchTag(text, j, open, n) && (open || !s.sizes.empty())) {
                if (open) {
                    // The stack holds the outer sizes: <size=20> inside size 14 pushes 14, and the
                    // closing tag brings it back.
                    s.sizes.push_back(size);
                    size = n;
                } else {
                    size = s.sizes.back();
                    s.sizes.pop_back();
                }
                face = font.Face(size);
                // Kerning values belong to a single face, so no pair is formed across a size
                // change.
                prev = 0;
                i = j;
                continue;
            }
        }
        char32_t cp = Decode(text, i);
        float adv = 0, kern = 0;
        // Without a face the character is still stored, with zero advance, so character indices do
        // not depend on the font.
        if (cp != '\n' && face) {
            adv = face->Advance(cp);
            if (prev) kern = face->Kerning(prev, cp);
        }
        s.chars.push_back({cp, size, adv, kern});
        prev = cp == '\n' ? 0 : cp;
    }
    // An empty last line (text ending in "\n") still takes the size in force.
    s.chars.push_back({0, size, 0, 0});
}

// Greedy line breaking: explicit "\n", and with wrapWidth > 0 at the last space that fits.
void BreakLines(Scratch& s, float wrapWidth) {
    s.lines.clear();
    const auto& c = s.chars;
    int n = int(c.size()) - 1;  // the sentinel is not a character
    LineSpan line{0, 0, 0, 0};
    int lastSpace = -1;
    float widthAtSpace = 0;
    auto finish = [&](int end, float width, int next) {
        line.end = end;
        line.width = width;
        int sz = 0;
        for (int k = line.begin; k < end; ++k) sz = std::max(sz, c[size_t(k)].size);
        // An empty line takes the size of the character at its end: its own line break, or the
        // sentinel for the last line.
        line.size = sz ? sz : c[size_t(std::min(end, n))].size;
        s.lines.push_back(line);
        line = {next, next, 0, 0};
        lastSpace = -1;
    };
    float x = 0;
    for (int k = 0; k < n; ++k) {
        const Ch& ch = c[size_t(k)];
        if (ch.cp == '\n') {
            finish(k, x, k + 1);
            x = 0;
            continue;
        }
        // The first character of a line has nothing before it, so its kerning is left out. Build
        // skips it in the same way, which keeps widths and positions in step.
        float step = ch.advance + (k > line.begin ? ch.kern : 0);
        // Spaces never trigger a wrap. The 0.01 slack absorbs float rounding, and requiring k >
        // line.begin gives each line at least one character, so a very narrow box still makes
        // progress.
        if (wrapWidth > 0 && ch.cp != ' ' && x + step > wrapWidth + 0.01f && k > line.begin) {
            if (lastSpace >= line.begin) {
                // The space itself belongs to neither line. With 10-unit characters and a width of
                // 50, "ab cdef" overflows at 'e': the first line ends as "ab" with width 20, and
                // "cd" is measured again, so x restarts at 20.
                int restart = lastSpace + 1;
                finish(lastSpace, widthAtSpace, restart);
                x = 0;
                for (int r = restart; r < k; ++r)
                    x += c[size_t(r)].advance + (r > restart ? c[size_t(r)].kern : 0);
            } else {
                finish(k, x, k);
                x = 0;
            }
            // finish may have moved line.begin to k, in which case the kerning counted above no
            // longer applies.
            step = ch.advance + (k > line.begin ? ch.kern : 0);
        }
        if (ch.cp == ' ') {
            lastSpace = k;
            // Width up to but not including this space, so a line broken here is aligned without
            // it.
            widthAtSpace = x;
        }
        x += step;
    }
    finish(n, x, n);
}

float LineHeightOf(Font& font, int size) {
    FontFace* f = font.Face(size);
    return f ? f->LineHeight() : float(size);
}

// Spacing applies between lines and not after the last: three lines of 20 at spacing 1.5 give 30 +
// 30 + 20 = 80.
float TotalHeight(Font& font, const std::vector<LineSpan>& lines, size_t count, float spacing) {
    float h = 0;
    for (size_t k = 0; k < count; ++k) {
        float lh = LineHeightOf(font, lines[k].size);
        h += k + 1 < count ? lh * spacing : lh;
    }
    return h;
}

std::shared_ptr<Font> ResolveFont(const TextSettings& st) {
    return st.font ? st.font : Font::Default();
}
}  // namespace

float TextLayout::PreferredWidth(std::string_view utf8, const TextSettings& settings) {
    if (utf8.empty()) return 0;
    auto font = ResolveFont(settings);
    if (!font) return 0;
    Scratch& s = Local();
    Parse(utf8, settings, *font, s);
    // A width of 0 turns wrapping off, so the settings' rect has no influence here.
    BreakLines(s, 0);
    float w = 0;
    for (const auto& l : s.lines) w = std::max(w, l.width);
    return w;
}

float TextLayout::PreferredHeight(std::string_view utf8, const TextSettings& settings) {
    if (utf8.empty()) return 0;
    auto font = ResolveFont(settings);
    if (!font) return 0;
    Scratch& s = Local();
    Parse(utf8, settings, *font, s);
    bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    BreakLines(s, wrap ? std::max(settings.rect.width, 0.f) : 0);
    if (wrap && settings.rect.width <= 0) BreakLines(s, 0);
    return TotalHeight(*font, s.lines, s.lines.size(), settings.lineSpacing);
}

TextLayoutResult TextLayout::Build(std::string_view utf8, const TextSettings& st) {
    TextLayoutResult out;
    if (utf8.empty()) return out;
    auto font = ResolveFont(st);
    if (!font) return out;
    Scratch& s = Local();
    Parse(utf8, st, *font, s);
    // A rect without width cannot be wrapped to, so such text runs on in one line per explicit
    // break.
    bool wrap = st.horizontalOverflow == HorizontalWrapMode::Wrap && st.rect.width > 0;
    BreakLines(s, wrap ? st.rect.width : 0);

    size_t count = s.lines.size();
    if (st.verticalOverflow == VerticalWrapMode::Truncate && st.rect.height > 0) {
        float h = 0;
        size_t keep = 0;
        for (; keep < count; ++keep) {
            float lh = LineHeightOf(*font, s.lines[keep].size);
            float bottom = h + lh;
            // A line is tested by its own height without trailing spacing, and half a unit of
            // overshoot is tolerated. With lines of 20 and a box of 50, the bottoms are 20, 40 and
            // 60, so two lines stay.
            if (keep > 0 && bottom > st.rect.height + 0.5f) break;
            h += lh * st.lineSpacing;
        }
        count = std::max<size_t>(keep, 1);
    }
    // Measured after truncation, so middle and bottom alignment place only the lines that are
    // kept.
    float total = TotalHeight(*font, s.lines, count, st.lineSpacing);
    // The anchors are numbered row by row in threes: MiddleRight is 5, giving column 2 and row 1.
    int col = int(st.alignment) % 3, row = int(st.alignment) / 3;
    float top = row == 0   ? st.rect.YMax()
                : row == 1 ? st.rect.Center().y + total * 0.5f
                           : st.rect.YMin() + total;

    const float rasterScale = st.rasterScale > 0 ? st.rasterScale : 1;
    out.height = total;
    out.lines.reserve(count);
    for (size_t li = 0; li < count; ++li) {
        const LineSpan& span = s.lines[li];
        FontFace* lf = font->Face(span.size);
        float lh = lf ? lf->LineHeight() : float(span.size);
        TextLine line;
        line.top = top;
        line.baseline = top - (lf ? lf->Ascent() : float(span.size));
        line.height = lh * st.lineSpacing;
        line.width = span.width;
        line.left = col == 0   ? st.rect.XMin()
                    : col == 1 ? st.rect.Center().x - span.width * 0.5f
                               : st.rect.XMax() - span.width;
        line.firstGlyph = int(out.glyphs.size());
        out.width = std::max(out.width, span.width);

        float x = line.left;
        for (int k = span.begin; k < span.end; ++k) {
            const Ch& ch = s.chars[size_t(k)];
            if (k > span.begin) x += ch.kern;
            PlacedGlyph pg;
            pg.codepoint = ch.cp;
            pg.color = st.color;
            pg.line = int(li);
            // Only the bitmap size depends on rasterScale; x moves by the advance at the text's
            // size.
            int rsize = TextLayout::RasterSize(float(ch.size) * rasterScale, st.snapRasterSize);
            FontFace* rf = font->Face(rsize);
            if (rf) {
                const Glyph& g = rf->GetGlyph(ch.cp);
                if (g.texture) {
                    // Size 14 at raster scale 2 is drawn at 28 pixels, so k2 is 0.5 and a bitmap
                    // 10 pixels wide covers 5 units.
                    float k2 = float(ch.size) / float(rsize);  // text units per raster pixel
                    float gx = x + g.bitmapLeft * k2;
                    float gtop = line.baseline + g.bitmapTop * k2;
                    pg.quad = {gx, gtop - g.bitmapHeight * k2, g.bitmapWidth * k2, g.bitmapHeight * k2};
                    pg.uv = g.uv;
                    pg.texture = g.texture;
                }
            }
            // Characters without a texture, such as a space without ink, are added too, so
            // glyphCount equals the span's character count.
            out.glyphs.push_back(std::move(pg));
            x += ch.advance;
        }
        line.glyphCount = int(out.glyphs.size()) - line.firstGlyph;
        out.lines.push_back(line);
        top -= line.height;
    }
    return out;
}

int TextLayout::RasterSize(float pixels, bool snap) {
    int exact = std::clamp(int(std::lround(pixels)), 1, kMaxSize);
    if (!snap || exact <= kExactRasterUpTo) return exact;
    // Climbs from 12 in steps of a sixth of an octave. Stopping within half a pixel below exact is
    // enough, as rounding then reaches it: 20 passes 19.05 and settles on 21.38, so 21, while 24
    // is met after six steps.
    float step = float(kExactRasterUpTo);
    while (step < float(exact) - 0.5f) step *= kRasterStep;
    return std::clamp(int(std::lround(step)), 1, kMaxSize);
}

void TextLayoutResult::AppendToMesh(Mesh& mesh) const {
    for (const PlacedGlyph& g : glyphs) {
        if (!g.texture || g.quad.width <= 0) continue;
        // A glyph on another page than the mesh's texture opens (or extends) a section.
        if (!mesh.texture && mesh.sections.empty() && mesh.indices.empty()) mesh.texture = g.texture;
        // Once a section exists, even glyphs on the mesh's own texture go into sections, which
        // keeps the index ranges in text order. Pages A, A, B, A give two base quads and then two
        // sections.
        bool onBase = g.texture == mesh.texture && mesh.sections.empty();
        // Must be read before AddQuad, as it is where this quad's indices begin.
        int first = int(mesh.indices.size());
        mesh.AddQuad(g.quad, g.uv, g.color);
        if (onBase) continue;
        // A section can grow only if it ends exactly where this quad starts; otherwise its range
        // would take in indices that belong to something else.
        if (!mesh.sections.empty() && mesh.sections.back().texture == g.texture &&
            mesh.sections.back().firstIndex + mesh.sections.back().indexCount == first)
            mesh.sections.back().indexCount += 6;
        else
            mesh.sections.push_back({first, 6, g.texture});
    }
}

}  // namespace engine
