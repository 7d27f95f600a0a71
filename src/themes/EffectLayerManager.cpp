#include "themes/EffectLayerManager.h"

namespace ws {

void EffectLayerManager::Awake() {
    s_Instance = this;
}

void EffectLayerManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

}  // namespace ws
