/*
 * Places children in one row. ChildSize decides each child's size for measuring and placing alike,
 * and ApplyLayout collects those sizes first, since the free space is known only once all widths
 * are summed. It then walks x from left to right.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

Vec2 HorizontalLayoutGroup::ChildSize(RectTransform* child, float innerHeight) const {
    // The child's own size stands on an axis the group does not control.
    Vec2 size = child->Size();
    if (m_ControlWidth || m_ControlHeight) {
        Vec2 pref = ChildPreferredSize(child);
        if (m_ControlWidth) size.x = pref.x;
        if (m_ControlHeight) size.y = m_ExpandHeight ? innerHeight : pref.y;
    }
    return size;
}

float HorizontalLayoutGroup::PreferredWidth() {
    std::vector<RectTransform*> children = LayoutChildren();
    float w = m_Padding.left + m_Padding.right;
    for (RectTransform* c : children) w += ChildSize(c, 0).x;
    if (children.size() > 1) w += m_Spacing * float(children.size() - 1);
    return w;
}

float HorizontalLayoutGroup::PreferredHeight() {
    float h = 0;
    for (RectTransform* c : LayoutChildren()) h = std::max(h, ChildSize(c, 0).y);
    return h + m_Padding.top + m_Padding.bottom;
}

void HorizontalLayoutGroup::ApplyLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    Vec2 size = rt->Size();
    float innerW = size.x - m_Padding.left - m_Padding.right;
    float innerH = size.y - m_Padding.top - m_Padding.bottom;
    std::vector<Vec2> sizes;
    float total = m_Spacing * float(children.size() - 1);
    for (RectTransform* c : children) {
        sizes.push_back(ChildSize(c, innerH));
        total += sizes.back().x;
    }
    if (m_ControlWidth && m_ExpandWidth && total < innerW) {
        // Two children 50 wide with spacing 20 in an inner width of 200 total 120, so each gains
        // 40 and becomes 90. Setting total to innerW then leaves no free space for horizontal
        // alignment to shift.
        float extra = (innerW - total) / float(children.size());
        for (Vec2& s : sizes) s.x += extra;
        total = innerW;
    }
    Vec2 align = AlignmentFraction();
    float x = m_Padding.left + (innerW - total) * align.x;
    for (size_t i = 0; i < children.size(); ++i) {
        // Vertical alignment is worked out per child from its own height, while horizontal
        // alignment moved the whole row once.
        float y = m_Padding.top + (innerH - sizes[i].y) * align.y;
        PlaceChild(children[i], x, y, sizes[i]);
        x += sizes[i].x + m_Spacing;
    }
}

}  // namespace engine
