#pragma once
// The animated background layers behind the screens. Lives on the app's persistent object; while it
// exists it is EffectLayerManager::Instance(). The layers themselves are not drawn yet, so the calls
// the scenes make already are no-ops (each screen draws its own background meanwhile).
#include "engine/core/Component.h"
#include "themes/SortLayer.h"

namespace ws {

class EffectLayerManager : public engine::Component {
public:
    // The live manager, or null.
    static EffectLayerManager* Instance() { return s_Instance; }

    // The home background for the current month.
    void LoadMonthdEffectLayer() {}
    // After every scene change: the layers follow the new scene's camera.
    void SceneChanged() {}
    // The current theme's background, with the scenery change when `isPlayAni`.
    void LoadCurrentThemeEffectLayer(bool /*isPlayAni*/) {}
    // The background canvas and its particles go to that sorting layer.
    void SetCanvasLayer(SortLayer /*layer*/) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline EffectLayerManager* s_Instance = nullptr;
};

}  // namespace ws
