#include "engine/ui/Text.h"

#include <cmath>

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

bool Text::MeshStale() const {
    return RasterScale() != m_BuiltScale;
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
    m_BuiltScale = RasterScale();
    TextSettings s = m_Settings;
    s.color = GetColor();
    s.rect = rect;
    s.rasterScale = m_BuiltScale;
    TextLayout::Build(m_Text, s).AppendToMesh(mesh);
}

}  // namespace engine
