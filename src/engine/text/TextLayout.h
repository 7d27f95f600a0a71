#pragma once
// TextLayout: places the glyphs of a UTF-8 text in a box.
//
// Units: the layout works in the text's own units (canvas units for UI text, y up); fontSize is in
// those units. Glyph bitmaps are rendered at fontSize * rasterScale pixels (the canvas scale factor
// times the text's scale) so text stays sharp on any screen, while positions come from the metrics
// at fontSize and so do not shift with the screen size.
//
// Markup (richText): "<size=N>...</size>", nestable. Any other tag, or a malformed one, is text.
// "\n" breaks a line. With Wrap, lines break at spaces to fit rect.width (a word longer than the
// width breaks between letters).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/UIRect.h"

namespace engine {

class Font;
class Texture;
struct Mesh;

enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int32_t { Truncate = 0, Overflow = 1 };

struct TextSettings {
    std::shared_ptr<Font> font;  // null: Font::Default()
    int fontSize = 14;
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;  // multiplies the distance between baselines
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Truncate drops lines that fall below the rect (the first line always stays).
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    UIRect rect;            // the box, in text units
    float rasterScale = 1;  // output pixels per text unit
    // Render glyphs at the next size of a coarse ladder instead of the exact one: for text whose
    // scale is animating, so the animation does not leave a bitmap of every size it passes in the atlas.
    bool snapRasterSize = false;
};

// One placed glyph: its quad in text units and where it samples the atlas.
struct PlacedGlyph {
    char32_t codepoint = 0;
    UIRect quad;  // empty for glyphs without ink
    UIRect uv;
    std::shared_ptr<Texture> texture;
    Color color;
    int line = 0;
};

struct TextLine {
    float baseline = 0;  // y of the baseline
    float top = 0;       // y of the line's top
    float height = 0;    // distance to the next line (line height of its largest size * spacing)
    float left = 0;      // x where the line starts after alignment
    float width = 0;
    int firstGlyph = 0, glyphCount = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines, top of the first to the bottom of the last
    // Appends one quad per inked glyph; glyphs on another atlas page become mesh sections.
    void AppendToMesh(Mesh& mesh) const;
};

class TextLayout {
public:
    // Lays out `utf8` in settings.rect. Empty result when the text is empty or the font is missing.
    static TextLayoutResult Build(std::string_view utf8, const TextSettings& settings);
    // Width of the widest line with no wrapping (only explicit breaks), from the font's advances and
    // kerning.
    static float PreferredWidth(std::string_view utf8, const TextSettings& settings);
    // Height of all lines, wrapped at settings.rect.width when wrapping is on.
    static float PreferredHeight(std::string_view utf8, const TextSettings& settings);
    // The pixel size glyphs of `pixels` (font size times raster scale) are rendered at; with `snap`, the
    // next size of the coarse ladder (about 12 % apart, exact up to 12), so a bitmap is only ever drawn
    // smaller than it was rendered, never blown up.
    static int RasterSize(float pixels, bool snap);
};

}  // namespace engine
