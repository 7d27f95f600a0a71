#pragma once
// Text: a UTF-8 label laid out in its rect with the text layout (alignment, line spacing, wrapping,
// <size=N> markup). The mesh and the preferred sizes are rebuilt only after a change; glyphs are
// rasterised at the on-screen pixel size, so a change of canvas scale also rebuilds.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);
    // Null: the default font.
    const std::shared_ptr<Font>& GetFont() const { return m_Settings.font; }
    void SetFont(std::shared_ptr<Font> font);
    int FontSize() const { return m_Settings.fontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return m_Settings.alignment; }
    void SetAlignment(TextAnchor a);
    float LineSpacing() const { return m_Settings.lineSpacing; }
    void SetLineSpacing(float s);
    bool SupportRichText() const { return m_Settings.richText; }
    void SetSupportRichText(bool on);
    HorizontalWrapMode HorizontalOverflow() const { return m_Settings.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode VerticalOverflow() const { return m_Settings.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m);

    // Where a caret after `prefix` (the start of a one-line text) stands, in this object's local units:
    // its x, and the bottom and top of the line. With an empty text, where the first letter would go.
    struct CaretPlace {
        float x = 0, bottom = 0, top = 0;
    };
    CaretPlace PlaceAfter(std::string_view prefix) const;

    // Width of the longest line unwrapped, and height of all lines wrapped at the rect's width.
    float PreferredWidth() override;
    float PreferredHeight() override;

protected:
    void OnPopulateMesh(Mesh& mesh, const UIRect& rect) override;
    bool MeshStale() const override;

private:
    void Changed();
    float RasterScale() const;
    void Observe() const;

    std::string m_Text;
    TextSettings m_Settings;
    mutable float m_BuiltScale = 0;
    mutable bool m_BuiltMoving = false;
    mutable int64_t m_SeenFrame = -2;
    mutable float m_SeenScale = 0;
    mutable bool m_Moving = false;
    float m_PrefWidth = -1;
    float m_PrefHeight = -1;
    float m_PrefHeightForWidth = -1;
};

}  // namespace engine
