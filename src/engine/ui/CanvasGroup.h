#pragma once
// CanvasGroup: fades and switches a subtree. Alphas of nested groups multiply; interactable and
// blocks-raycasts are ANDed down the chain, unless a group ignores the groups above it.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public UIBehaviour {
public:
    CanvasGroup() : UIBehaviour(kCanvasGroup) {}

    float Alpha() const { return m_Alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // Whether the groups on `object` and above it let it be interacted with.
    static bool AllowsInteraction(const GameObject* object);
    // Product of the alphas of the groups on `object` and above it.
    static float GroupAlpha(const GameObject* object);

private:
    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace engine
