/*
 * Stores group settings for transparency and input, and combines them over an object and its
 * ancestors. Setters report the change to UISystem, while the static queries walk up the tree
 * afresh on each call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    m_Alpha = Clamp01(alpha);
    UISystem::Instance().MarkChanged();
}

void CanvasGroup::SetInteractable(bool value) {
    m_Interactable = value;
    UISystem::Instance().MarkChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    m_BlocksRaycasts = value;
    UISystem::Instance().MarkChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    m_IgnoreParentGroups = value;
    UISystem::Instance().MarkChanged();
}

namespace {
// Calls f(group) for the enabled groups from `object` upwards until one ignores its parents.
template <class F>
void ForGroupsAbove(const GameObject* object, F f) {
    for (const GameObject* o = object; o; o = o->Parent()) {
        auto* rt = o->TransformAs<RectTransform>();
        // An object without a RectTransform does not end the walk.
        if (!rt) continue;
        bool stop = false;
        for (UIBehaviour* b : rt->Behaviours())
            if (b->UIKind() & UIBehaviour::kCanvasGroup) {
                auto* g = static_cast<CanvasGroup*>(b);
                f(*g);
                // The ignoring group itself still counts, as do other groups on its object; the
                // walk stops only after them.
                stop = stop || g->IgnoreParentGroups();
            }
        if (stop) return;
    }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    // Stays true when no group is found.
    bool ok = true;
    ForGroupsAbove(object, [&](const CanvasGroup& g) { ok = ok && g.Interactable(); });
    return ok;
}

float CanvasGroup::GroupAlpha(const GameObject* object) {
    float a = 1;
    // Alphas multiply, so 0.5 inside 0.5 gives 0.25.
    ForGroupsAbove(object, [&](const CanvasGroup& g) { a *= g.Alpha(); });
    return a;
}

}  // namespace engine
