#pragma once
// Layout: components that place or size rects during the "lay out UI" stage. Fitters size their own
// rect first (children before parents), then groups place their children (parents before children).
#include <vector>

#include "engine/text/TextLayout.h"  // TextAnchor
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// Something that knows the size it would like (texts, images, layout groups).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float PreferredWidth() = 0;
    virtual float PreferredHeight() = 0;
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public UIBehaviour, public ILayoutElement {
public:
    LayoutGroup() : UIBehaviour(kLayoutGroup) {}

    RectOffset Padding() const { return m_Padding; }
    void SetPadding(RectOffset p) { m_Padding = p; }
    TextAnchor ChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor a) { m_ChildAlignment = a; }

    // Places the children (the layout stage calls it; callable at once after a change).
    virtual void ApplyLayout() = 0;

protected:
    // Active children with a RectTransform, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Share of the free space that goes before the children: x 0 / 0.5 / 1 (left..right), y 0 / 0.5 / 1
    // (top..bottom).
    Vec2 AlignmentFraction() const;
    // Puts a child's top-left corner at (x, y) from the group's top-left (y grows downwards), size kept.
    void PlaceChild(RectTransform* child, float x, float y, Vec2 size) const;
    // Preferred size of a child: its ILayoutElement, or its current size.
    static Vec2 ChildPreferredSize(RectTransform* child);

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
};

// Sizes its own rect to the preferred size of the layout element on the same object.
class ContentSizeFitter : public UIBehaviour {
public:
    enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    ContentSizeFitter() : UIBehaviour(kLayoutFitter) {}

    FitMode HorizontalFit() const { return m_Horizontal; }
    void SetHorizontalFit(FitMode m) { m_Horizontal = m; }
    FitMode VerticalFit() const { return m_Vertical; }
    void SetVerticalFit(FitMode m) { m_Vertical = m; }

    void ApplyFit();

private:
    FitMode m_Horizontal = FitMode::Unconstrained;
    FitMode m_Vertical = FitMode::Unconstrained;
};

}  // namespace engine
