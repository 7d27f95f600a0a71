#pragma once
// HorizontalLayoutGroup: places children side by side, left to right.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float s) { m_Spacing = s; }
    // Whether the group sets its children's widths / heights (to their preferred size).
    bool ChildControlWidth() const { return m_ControlWidth; }
    void SetChildControlWidth(bool on) { m_ControlWidth = on; }
    bool ChildControlHeight() const { return m_ControlHeight; }
    void SetChildControlHeight(bool on) { m_ControlHeight = on; }
    // With control on: children also share the free space (width) / fill the height.
    bool ChildForceExpandWidth() const { return m_ExpandWidth; }
    void SetChildForceExpandWidth(bool on) { m_ExpandWidth = on; }
    bool ChildForceExpandHeight() const { return m_ExpandHeight; }
    void SetChildForceExpandHeight(bool on) { m_ExpandHeight = on; }

    void ApplyLayout() override;
    float PreferredWidth() override;
    float PreferredHeight() override;

private:
    Vec2 ChildSize(RectTransform* child, float innerHeight) const;

    float m_Spacing = 0;
    bool m_ControlWidth = false;
    bool m_ControlHeight = false;
    bool m_ExpandWidth = false;
    bool m_ExpandHeight = false;
};

}  // namespace engine
