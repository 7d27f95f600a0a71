/*
 * Finds its drawable before the base Awake runs, so it is ready for any swap from then on; without
 * one, swapping does nothing.
 */
#include "themes/ThemeGraphicColor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "themes/ThemeSwapController.h"

namespace ws {

void ThemeGraphicColor::Awake() {
    m_Graphic = engine::Handle<engine::Graphic>(GetGameObject()->GetComponent<engine::Graphic>());
    ThemeSwapBase::Awake();
}

void ThemeGraphicColor::SwapTheme() {
    if (!m_Graphic) return;
    m_Graphic->SetColor(ThemeSwapController::Instance().GetColor(m_ThemeItem));
}

}  // namespace ws
