/*
 * Loads the theme's layer without the scenery change; without a live manager, nothing happens.
 */
#include "themes/ThemeBackground.h"

#include "themes/EffectLayerManager.h"

namespace ws {

void ThemeBackground::Start() {
    if (EffectLayerManager* layers = EffectLayerManager::Instance())
        layers->LoadCurrentThemeEffectLayer(false);
}

}  // namespace ws
