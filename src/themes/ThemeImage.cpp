/*
 * Finds its image before the base Awake runs, so it is ready for any swap from then on; without
 * one, swapping does nothing.
 */
#include "themes/ThemeImage.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "themes/ThemeSwapController.h"

namespace ws {

void ThemeImage::Awake() {
    m_Image = engine::Handle<engine::Image>(GetGameObject()->GetComponent<engine::Image>());
    ThemeSwapBase::Awake();
}

void ThemeImage::SwapTheme() {
    if (!m_Image) return;
    m_Image->SetSprite(ThemeSwapController::Instance().GetSprite(m_ThemeItem));
}

}  // namespace ws
