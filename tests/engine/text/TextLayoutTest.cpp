// Text measuring and layout against the real packaged fonts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

// A missing or damaged font is tried and logged once, not on every frame that asks for it.
TEST(FontCache, FailureIsLoggedOnceAndRemembered) {
    Log::SetQuiet(true);
    char tmpl[] = "/tmp/ws-fonts-XXXXXX";
    std::string assets = mkdtemp(tmpl);
    std::filesystem::create_directories(assets + "/Fonts");
    // Large enough to be read but not a font, while the second path below does not exist. Both
    // kinds of failure must be remembered.
    std::ofstream(assets + "/Fonts/Broken.ttf") << std::string(4096, 'x');
    Paths::SetAssetsDir(assets);
    for (const char* path : {"Fonts/Broken.ttf", "Fonts/Nowhere-Regular.ttf"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(Font::Load(path), nullptr);
        EXPECT_FALSE(log.Problems().empty());
        log.Clear();
        // Answers from the remembered failure: the same null, with no line of any level logged.
        for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(Font::Load(path), nullptr);
        EXPECT_TRUE(log.Lines().empty());
    }
    // Forgets the remembered failures before the assets folder changes, so that they do not
    // outlive the folder they came from.
    Font::ClearCache();
    Paths::SetAssetsDir("");
    std::filesystem::remove_all(assets);
}

// Loads one real font at size 40 and offers short measuring helpers. Tests change st and measure
// again.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Load("Fonts/Quicksand-Bold.ttf");
        ASSERT_TRUE(font);
        st.font = font;
        st.fontSize = 40;
        face = font->Face(40);
        ASSERT_TRUE(face);
    }
    // Reads st at the time of the call, so a change to its size, spacing or box affects the next
    // measurement.
    float Width(std::string_view s) { return TextLayout::PreferredWidth(s, st); }
    float Height(std::string_view s) { return TextLayout::PreferredHeight(s, st); }
    std::shared_ptr<Font> font;
    // A plain pointer obtained from font, which is held beside it for the length of the test.
    FontFace* face = nullptr;
    TextSettings st;
};
}  // namespace

// Checks relations between the metrics rather than exact values, so it does not depend on the
// font's precise numbers.
TEST_F(TextTest, FontMetricsAreReal) {
    EXPECT_GT(face->Ascent(), 20);
    EXPECT_GT(face->Descent(), 0);
    // The spare unit allows for rounding of the three metrics.
    EXPECT_GE(face->LineHeight(), face->Ascent() + face->Descent() - 1);
    EXPECT_GT(face->GetGlyph('W').advance, face->GetGlyph('i').advance);
    EXPECT_TRUE(face->GetGlyph(' ').present);
    EXPECT_FALSE(face->GetGlyph(' ').texture);  // no ink, no atlas space
    EXPECT_TRUE(face->GetGlyph('A').texture);
    EXPECT_EQ(font->Face(40), face);  // opened once per size
}

// Adds one letter at a time and expects a wider result at each step. The exact check on "AB"
// includes the kerning term, so it holds whether or not the font has a pair for those letters.
TEST_F(TextTest, PreferredWidthGrowsWithTheText) {
    float prev = 0;
    for (std::string s : {"W", "Wo", "Wor", "Word", "Words", "Words!"}) {
        float w = Width(s);
        EXPECT_GT(w, prev) << s;
        prev = w;
    }
    // Without kerning pairs the width is the sum of advances.
    EXPECT_FLOAT_EQ(Width("AB"),
                    face->GetGlyph('A').advance + face->GetGlyph('B').advance + face->Kerning('A', 'B'));
    // Empty text has no line at all, so its height is 0 rather than one line height.
    EXPECT_EQ(Width(""), 0);
    EXPECT_EQ(Height(""), 0);
}

TEST_F(TextTest, WidthScalesWithFontSize) {
    float w40 = Width("Hello world");
    st.fontSize = 80;
    // The slack is 3% of the doubled width, because metrics taken at two sizes need not scale
    // exactly.
    EXPECT_NEAR(Width("Hello world"), 2 * w40, 0.06f * w40);
}

// A line is as tall as the largest size used in it, and each letter is as wide as its own size
// makes it.
TEST_F(TextTest, SizeMarkupChangesWidthAndLineHeight) {
    FontFace* big = font->Face(80);
    EXPECT_FLOAT_EQ(Height("A"), face->LineHeight());
    EXPECT_FLOAT_EQ(Height("<size=80>A</size>"), big->LineHeight());
    EXPECT_FLOAT_EQ(Height("a<size=80>A</size>a"), big->LineHeight());
    // Below the ideal factor of 2 to leave room for rounding, yet far above the 1 that an ignored
    // tag would give.
    EXPECT_GT(Width("<size=80>AB</size>"), 1.8f * Width("AB"));
    // Tags themselves take no room.
    EXPECT_FLOAT_EQ(Width("<size=40>AB</size>"), Width("AB"));
    // Nested: the inner size applies inside, the outer one again after it.
    EXPECT_FLOAT_EQ(Height("<size=20>a<size=60>b</size>c</size>"), font->Face(60)->LineHeight());
    // The flat version spells out which size each letter should have. A closing tag that fell back
    // to 40 instead of 20 would make the "c" wider.
    EXPECT_FLOAT_EQ(Width("<size=20>a<size=60>b</size>c</size>"),
                    TextLayout::PreferredWidth("<size=20>a</size><size=60>b</size><size=20>c</size>", st));
}

// Covers tags of another kind, a missing, wordy or zero size, a closing tag with nothing open and
// a tag without its bracket. The text must come out wider than "AB", which shows that the tag's
// characters were kept.
TEST_F(TextTest, UnknownOrMalformedTagsArePrintedAsText) {
    for (std::string s : {"<b>AB</b>", "<size=>AB", "<size=abc>AB", "</size>AB", "<size=0>AB", "<size=40 AB",
                          "<color=#fff>AB"})
        EXPECT_GT(Width(s), Width("AB") + 2 * face->GetGlyph('<').advance - 1) << s;
    // With rich text off even a valid tag is printed. "<size=80>" and "</size>" add 16 characters,
    // so more than ten "<" widths is a cautious bound.
    st.richText = false;
    EXPECT_GT(Width("<size=80>AB</size>"), Width("AB") + 10 * face->GetGlyph('<').advance);
}

TEST_F(TextTest, LineBreaksAndSpacing) {
    float lh = face->LineHeight();
    EXPECT_FLOAT_EQ(Height("one\ntwo"), 2 * lh);
    EXPECT_FLOAT_EQ(Height("one\n"), 2 * lh);  // a trailing break opens an empty line
    // The widest line decides the width; lines are not added together.
    EXPECT_FLOAT_EQ(Width("one\nthree"), Width("three"));
    st.lineSpacing = 1.5f;
    // Spacing stretches the step from one line to the next, not the last line: two steps of 1.5
    // and one plain line make 4 line heights.
    EXPECT_FLOAT_EQ(Height("a\nb\nc"), 1.5f * lh * 2 + lh);
}

TEST_F(TextTest, WrapBreaksAtSpacesWithinTheWidth) {
    // One unit wider than the text, so that rounding cannot push "beta" onto a new line.
    st.rect = {0, 0, Width("alpha beta") + 1, 500};
    auto r = TextLayout::Build("alpha beta alpha beta", st);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lines[0].width, Width("alpha beta"));
    EXPECT_FLOAT_EQ(r.lines[1].width, Width("alpha beta"));
    // "alpha beta" is 5 + 1 + 4 characters and takes glyphs 0 to 9. The space inside a line keeps
    // its glyph, while the one at the break gets none.
    EXPECT_EQ(r.lines[1].firstGlyph, 10);  // the breaking space is dropped
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("alpha beta alpha beta", st), 2 * face->LineHeight());
    // A word wider than the box breaks between letters; no line overflows.
    st.rect.width = Width("abc") + 1;
    r = TextLayout::Build("abcdefgh", st);
    // With room for about three letters a line, eight letters need three lines.
    EXPECT_EQ(r.lines.size(), 3u);
    for (const auto& l : r.lines) EXPECT_LE(l.width, st.rect.width);
    // Overflow keeps one line.
    st.horizontalOverflow = HorizontalWrapMode::Overflow;
    // The box is still only a little wider than "abc", so the single line shows that its width is
    // ignored.
    EXPECT_EQ(TextLayout::Build("alpha beta gamma delta", st).lines.size(), 1u);
}

// Puts the same word at several anchors of a box that is off the origin, so that a forgotten x or
// y offset shows.
TEST_F(TextTest, AlignmentPlacesLinesInTheBox) {
    // y grows upwards: the upper edge is -50 + 300 = 250, and the centre is at (100, 100).
    st.rect = {-100, -50, 400, 300};  // x -100..300, y -50..250
    float w = Width("Hi"), h = face->LineHeight();
    // left and top are the expected edges of the line. For MiddleRight the line ends at x 300 and
    // is centred on y 100, so it starts at 300 - w and its top is 100 + h / 2; a lower line has
    // its top one line height above -50.
    struct Case {
        TextAnchor a;
        float left, top;
    } cases[] = {
        {TextAnchor::UpperLeft, -100, 250},
        {TextAnchor::UpperCenter, 100 - w / 2, 250},
        {TextAnchor::MiddleRight, 300 - w, 100 + h / 2},
        {TextAnchor::LowerLeft, -100, -50 + h},
        {TextAnchor::LowerCenter, 100 - w / 2, -50 + h},
    };
    for (const auto& c : cases) {
        st.alignment = c.a;
        auto r = TextLayout::Build("Hi", st);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_NEAR(r.lines[0].left, c.left, 0.01f) << int(c.a);
        EXPECT_NEAR(r.lines[0].top, c.top, 0.01f) << int(c.a);
        // The baseline hangs from the line's top by the font's ascent, whatever the anchor.
        EXPECT_NEAR(r.lines[0].baseline, c.top - face->Ascent(), 0.01f);
        // Ink sits between the line's top and its descent.
        for (const auto& g : r.glyphs) {
            // One unit of slack on both sides, since a glyph's bitmap may reach slightly past the
            // metrics.
            EXPECT_LE(g.quad.YMax(), r.lines[0].top + 1);
            EXPECT_GE(g.quad.YMin(), r.lines[0].baseline - face->Descent() - 1);
        }
    }
}

TEST_F(TextTest, TruncateDropsLinesBelowTheBox) {
    // Two and a half lines high: two lines fit, and the third would need 3 line heights, so it is
    // dropped whole rather than cut.
    st.rect = {0, 0, 1000, face->LineHeight() * 2.5f};
    EXPECT_EQ(TextLayout::Build("1\n2\n3\n4", st).lines.size(), 2u);
    st.rect.height = 1;  // the first line always stays
    EXPECT_EQ(TextLayout::Build("1\n2", st).lines.size(), 1u);
    // The box is still 1 high, so four lines show that Overflow ignores the height.
    st.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Build("1\n2\n3\n4", st).lines.size(), 4u);
}

// rasterScale changes how finely glyphs are drawn, not how large they appear. Both builds must
// agree in layout units.
TEST_F(TextTest, GlyphQuadsKeepTheirSizeAtAnyRasterScale) {
    st.rect = {0, 0, 500, 100};
    auto one = TextLayout::Build("Ag", st);
    st.rasterScale = 2.5f;
    auto sharp = TextLayout::Build("Ag", st);
    ASSERT_EQ(one.glyphs.size(), 2u);
    ASSERT_EQ(sharp.glyphs.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // The outline is rounded to whole pixels at two different scales, so the quads agree
        // within a small tolerance instead of exactly.
        EXPECT_NEAR(sharp.glyphs[i].quad.width, one.glyphs[i].quad.width, 2);
        EXPECT_NEAR(sharp.glyphs[i].quad.height, one.glyphs[i].quad.height, 2);
        EXPECT_NEAR(sharp.glyphs[i].quad.x, one.glyphs[i].quad.x, 1.5f);
    }
    EXPECT_FLOAT_EQ(sharp.width, one.width);  // positions come from the layout size
}

// Spaces move the pen but add no geometry. "a b  c" has three inked letters, hence 3 x 4 vertices
// and 3 x 6 indices.
TEST_F(TextTest, MeshHasOneQuadPerInkedGlyph) {
    st.rect = {0, 0, 500, 100};
    st.color = Color{0.2f, 0.4f, 0.6f, 1};
    Mesh m;
    TextLayout::Build("a b  c", st).AppendToMesh(m);
    EXPECT_EQ(m.vertices.size(), 12u);
    EXPECT_EQ(m.indices.size(), 18u);
    ASSERT_TRUE(m.texture);
    EXPECT_EQ(m.vertices[0].color, st.color);
    for (const auto& v : m.vertices) {
        // Texture coordinates must stay inside the atlas page.
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.y, 1);
    }
}

// Bad bytes give a replacement character and decoding goes on, so a damaged string still shows its
// readable part.
TEST_F(TextTest, MalformedUtf8IsReplacedNotFatal) {
    // C3 announces a second byte in the range 80 to BF, and 28 is not in it. F0 announces four
    // bytes, but the string ends after three.
    std::string bad = "A\xC3\x28Z\xF0\x9F\x98";  // broken two-byte and truncated four-byte sequences
    auto r = TextLayout::Build(bad, st);
    // A lower bound, since the number of replacements for the cut-off tail is left open.
    ASSERT_GE(r.glyphs.size(), 4u);
    EXPECT_EQ(r.glyphs[0].codepoint, U'A');
    EXPECT_EQ(r.glyphs[1].codepoint, U'\uFFFD');
    // The same lead byte with a proper second byte decodes normally, so C3 itself is not what gets
    // rejected.
    EXPECT_EQ(TextLayout::Build("\xC3\xA9", st).glyphs.at(0).codepoint, U'\u00E9');
}

TEST(Fonts, LoadFallsBackAndFailsSoftly) {
    Font::ClearCache();  // a failure an earlier test left remembered is not logged again
    LogCapture log;
    EXPECT_TRUE(Font::Load("Fonts/Lato-Regular.ttf"));
    EXPECT_TRUE(Font::Default());
    // Two loads of one path give the same object, so the font is shared and not read twice.
    EXPECT_EQ(Font::Load("Fonts/Quicksand-Medium.ttf"), Font::Load("Fonts/Quicksand-Medium.ttf"));
    EXPECT_FALSE(Font::Load("Fonts/NoSuchFont.ttf"));
    // The missing file leaves two lines, one for the read and one for the font as a whole. Both
    // are taken here so that the last check finds no others.
    EXPECT_EQ(log.Take("[error] Font: cannot read font"), 1u);
    EXPECT_EQ(log.Take("[error] Font: no font for Fonts/NoSuchFont.ttf"), 1u);
    // Something that is not a font must give null and a logged error, not a crash.
    EXPECT_FALSE(Font::LoadFile("/etc/hostname"));
    EXPECT_EQ(log.Take("[error] Font: cannot open /etc/hostname"), 1u);
    TextSettings st;
    st.font = nullptr;  // default font
    EXPECT_GT(TextLayout::PreferredWidth("abc", st), 0);
    EXPECT_EQ(log.Problems(), std::vector<std::string>{});
}

// Measuring takes metrics only: text measured at a size it is never drawn at puts nothing in the
// atlas, and the faces of one font, sharing one handle, keep their own sizes when used in turn.
TEST(Fonts, MeasuringRendersNothingAndFacesKeepTheirSizes) {
    auto font = Font::Load("Fonts/Quicksand-Bold.ttf");
    ASSERT_TRUE(font);
    TextSettings st;
    st.font = font;
    st.fontSize = 310;  // 26 letters of this size fill more than a page
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The atlas is shared with the other tests in the process, so page counts are compared with a
    // starting value, not with a fixed number.
    size_t pages = GlyphAtlas::Instance().PageCount();
    EXPECT_GT(TextLayout::PreferredWidth(letters, st), 26 * 100);
    EXPECT_EQ(GlyphAtlas::Instance().PageCount(), pages);
    // Wide enough to keep the letters on one line, so that wrapping or truncation cannot leave any
    // out.
    st.rect = {0, 0, 20000, 400};
    // The result is dropped: the call is made for its effect on the atlas.
    TextLayout::Build(letters, st);
    EXPECT_GT(GlyphAtlas::Instance().PageCount(), pages);

    // The two faces are asked in turn, letter by letter. If one took over the size last set on the
    // shared handle, the double-size relation below would fail.
    FontFace* small = font->Face(37);
    FontFace* big = font->Face(74);
    for (char32_t c : {U'M', U'g', U'W'}) {
        const Glyph& s = small->GetGlyph(c);
        const Glyph& b = big->GetGlyph(c);
        EXPECT_NEAR(b.advance, 2 * s.advance, 2);
        EXPECT_NEAR(b.bitmapHeight, 2 * s.bitmapHeight, 3);
    }
    EXPECT_NEAR(big->LineHeight(), 2 * small->LineHeight(), 2);
}

TEST(Fonts, AtlasAddsPagesWhenFull) {
    auto font = Font::Load("Fonts/Lato-Bold.ttf");
    ASSERT_TRUE(font);
    size_t before = GlyphAtlas::Instance().PageCount();
    // At that size a page holds 5 letters across and 4 down, about 20 in all, so 26 do not fit on
    // one.
    FontFace* face = font->Face(300);  // about 200 x 220 pixels a letter: 26 need two 1024 pages
    for (char32_t c = 'A'; c <= 'Z'; ++c) ASSERT_TRUE(face->GetGlyph(c).texture);
    // One more page is enough to ask for, as the first letters may still find room on a page
    // opened earlier.
    EXPECT_GE(GlyphAtlas::Instance().PageCount(), before + 1);
    // Glyphs on different pages still make one mesh, split into sections.
    TextSettings st;
    st.font = font;
    st.fontSize = 300;
    st.rect = {0, 0, 10000, 400};
    Mesh m;
    TextLayout::Build("ABCDEFGHIJKLMNOPQRSTUVWXYZ", st).AppendToMesh(m);
    // Six indices for each of the 26 letters: none is lost where the mesh passes from one page to
    // the next.
    EXPECT_EQ(m.indices.size(), 26u * 6);
    EXPECT_FALSE(m.sections.empty());
}
