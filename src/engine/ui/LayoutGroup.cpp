/*
 * Picks out, measures and places the children of a layout group, and resizes a fitter's own rect
 * to its content. LayoutChildren supplies the rects that ChildPreferredSize can measure and
 * PlaceChild positions. Results go through RectTransform setters that return early on an equal
 * value, so laying out a settled tree again dirties nothing.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    GameObject* go = GetGameObject();
    for (size_t i = 0; go && i < go->ChildCount(); ++i) {
        GameObject* c = go->Child(i);
        if (!c->ActiveSelf()) continue;
        if (auto* rt = c->TransformAs<RectTransform>()) out.push_back(rt);
    }
    return out;
}

Vec2 LayoutGroup::AlignmentFraction() const {
    int a = int(m_ChildAlignment);
    // Alignments count row by row, three to a row: 5 gives 5 % 3 = 2 and 5 / 3 = 1, so {1, 0.5}.
    return {float(a % 3) * 0.5f, float(a / 3) * 0.5f};
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y, Vec2 size) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Anchor the child at the group's top-left so its place does not depend on the anchors it had.
    child->SetAnchors({0, 1}, {0, 1});
    child->SetSizeDelta(size);
    Vec2 pivot = child->Pivot();
    // Anchored y grows upwards, hence the minus signs: a 100 x 40 child with a centred pivot
    // placed at (10, 20) gets (60, -40).
    child->SetAnchoredPosition({x + pivot.x * size.x, -y - (1 - pivot.y) * size.y});
}

Vec2 LayoutGroup::ChildPreferredSize(RectTransform* child) {
    GameObject* go = child->GetGameObject();
    for (size_t i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        if (auto* e = dynamic_cast<ILayoutElement*>(c); e && c->IsActiveAndEnabled())
            return {e->PreferredWidth(), e->PreferredHeight()};
    }
    return child->Size();
}

void ContentSizeFitter::ApplyFit() {
    RectTransform* rt = rectTransform();
    if (!rt || (m_Horizontal == FitMode::Unconstrained && m_Vertical == FitMode::Unconstrained)) return;
    ILayoutElement* element = nullptr;
    GameObject* go = GetGameObject();
    for (size_t i = 0; i < go->ComponentCount() && !element; ++i) {
        Component* c = go->ComponentAt(i);
        if (auto* e = dynamic_cast<ILayoutElement*>(c); e && c->IsActiveAndEnabled()) element = e;
    }
    if (!element) return;
    // Min sizes are not tracked separately: nothing here shrinks below its content.
    if (m_Horizontal != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, element->PreferredWidth());
    // Asked after the new width is set, so an element whose height depends on its width can
    // measure with it.
    if (m_Vertical != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, element->PreferredHeight());
}

}  // namespace engine
