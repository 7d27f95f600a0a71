#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() {
    SetColor(m_Settings.color);
}

void Text::Changed() {
    m_PrefWidth = m_PrefHeight = -1;
    SetVerticesDirty();
}

void Text::SetText(std::string text) {
    if (text == m_Text) return;
    m_Text = std::move(text);
    Changed();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    m_Settings.font = std::move(font);
    Changed();
}

void Text::SetFontSize(int size) {
    if (size == m_Settings.fontSize) return;
    m_Settings.fontSize = size;
    Changed();
}

void Text::SetAlignment(TextAnchor a) {
    m_Settings.alignment = a;
    Changed();
}

void Text::SetLineSpacing(float s) {
    m_Settings.lineSpacing = s;
    Changed();
}

void Text::SetSupportRichText(bool on) {
    m_Settings.richText = on;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    m_Settings.horizontalOverflow = m;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode m) {
    m_Settings.verticalOverflow = m;
    Changed();
}

float Text::RasterScale() const {
    const RectTransform* rt = rectTransform();
    float s = rt ? std::fabs(rt->LossyScale().x) : 1;
    return s > 0 ? s : 1;
}

// While the scale changes from frame to frame (a scale tween on the text or a parent) glyphs come from
// the coarse size ladder, so the animation rebuilds only at the ladder's steps and leaves few bitmaps in
// the atlas (the glyph quads do not depend on the raster size); the first frame it holds still rebuilds
// the text at its exact size.
void Text::Observe() const {
    int64_t frame = Time::FrameCount();
    if (frame == m_SeenFrame) return;
    float scale = RasterScale();
    m_Moving = m_SeenFrame == frame - 1 && scale != m_SeenScale;
    m_SeenFrame = frame;
    m_SeenScale = scale;
}

bool Text::MeshStale() const {
    Observe();
    if (m_Moving && m_BuiltMoving) {
        float size = float(m_Settings.fontSize);
        return TextLayout::RasterSize(size * m_SeenScale, true) !=
               TextLayout::RasterSize(size * m_BuiltScale, true);
    }
    return m_SeenScale != m_BuiltScale || m_Moving != m_BuiltMoving;
}

float Text::PreferredWidth() {
    if (m_PrefWidth < 0) m_PrefWidth = TextLayout::PreferredWidth(m_Text, m_Settings);
    return m_PrefWidth;
}

float Text::PreferredHeight() {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->Size().x : 0;
    if (m_PrefHeight < 0 || width != m_PrefHeightForWidth) {
        TextSettings s = m_Settings;
        s.rect = UIRect(0, 0, width, 0);
        m_PrefHeight = TextLayout::PreferredHeight(m_Text, s);
        m_PrefHeightForWidth = width;
    }
    return m_PrefHeight;
}

Text::CaretPlace Text::PlaceAfter(std::string_view prefix) const {
    const RectTransform* rt = rectTransform();
    TextSettings s = m_Settings;
    s.rect = rt ? rt->Rect() : UIRect();
    // The line's place comes from the whole text; an empty one is laid out as one letter.
    TextLayoutResult layout = TextLayout::Build(m_Text.empty() ? std::string_view("x") : m_Text, s);
    if (layout.lines.empty()) return {s.rect.x, s.rect.y, s.rect.YMax()};
    const TextLine& line = layout.lines[0];
    CaretPlace place{line.left, line.top - line.height, line.top};
    if (m_Text.empty()) {
        const int column = int(s.alignment) % 3;
        place.x += column == 0 ? 0 : column == 1 ? line.width * 0.5f : line.width;
    } else {
        place.x += TextLayout::PreferredWidth(prefix, s);
    }
    return place;
}

void Text::OnPopulateMesh(Mesh& mesh, const UIRect& rect) {
    Observe();
    m_BuiltScale = m_SeenScale;
    m_BuiltMoving = m_Moving;
    TextSettings s = m_Settings;
    s.color = GetColor();
    s.rect = rect;
    s.rasterScale = m_BuiltScale;
    s.snapRasterSize = m_BuiltMoving;
    TextLayout::Build(m_Text, s).AppendToMesh(mesh);
}

}  // namespace engine
