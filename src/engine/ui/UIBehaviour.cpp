/*
 * Keeps a component's entry in its RectTransform's list in step with its enabled state, and marks
 * the UI changed both times so that cached raycast targets are rebuilt. The subclass hooks run
 * last, once the list is up to date.
 */
#include "engine/ui/UIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

RectTransform* UIBehaviour::rectTransform() const {
    return GetGameObject() ? GetGameObject()->TransformAs<RectTransform>() : nullptr;
}

void UIBehaviour::OnEnable() {
    if (RectTransform* rt = rectTransform())
        rt->m_Behaviours.push_back(this);
    else
        Log::Warning(
            "ui", "UI component on \"" + GetGameObject()->Name() + "\" needs a RectTransform; it stays idle");
    UISystem::Instance().MarkChanged();
    OnUIEnable();
}

void UIBehaviour::OnDisable() {
    if (RectTransform* rt = rectTransform()) {
        auto& list = rt->m_Behaviours;
        // The remaining components keep their order.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    UISystem::Instance().MarkChanged();
    OnUIDisable();
}

}  // namespace engine
