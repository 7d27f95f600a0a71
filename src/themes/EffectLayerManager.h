#pragma once
// The animated background layers behind the screens. Lives on the app's persistent object; while it
// exists it is EffectLayerManager::Instance(). It owns a background canvas on the Default sorting
// layer (drawn under every screen) holding at most two layers: the current one and, during a change,
// the one being replaced. Layers are templates "EffectLayer/<path>" ("home/home_lexivane",
// "bg/<ThemeId>"); a change cross-fades in 0.5 s, or with the scenery change the old picture
// dissolves into particles coloured like itself while the new one shows behind it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "framework/EventInfo.h"
#include "themes/SortLayer.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace ws {

class EffectLayerManager : public engine::Component {
public:
    static constexpr const char* EffectLayerPath = "EffectLayer";
    static constexpr const char* HomeLayerPath = "home/home_lexivane";
    // The scenery change's steps, in seconds.
    static constexpr float kSceneryPause = 1, kSceneryDissolve = 2, kSceneryNewParticles = 0.5f;
    static constexpr float kCrossFadeSeconds = 0.5f;

    // The live manager, or null.
    static EffectLayerManager* Instance() { return s_Instance; }
    // Registers the layer templates of the home and of every packaged theme (unless present).
    static void RegisterLayers();

    // The home background.
    void LoadMonthdEffectLayer();
    // The current theme's background, with the scenery change when `isPlayAni`.
    void LoadCurrentThemeEffectLayer(bool isPlayAni);
    // Shows the layer at `layerPath`; nothing for the current path or a path without a template.
    void LoadEffectLayer(const std::string& layerPath, bool isPlayAni, SortLayer layerName);
    // A new layer from its template under `parent`, its particles on `layer`; null if none.
    engine::GameObject* GetLayer(const std::string& layerPath, engine::GameObject* parent, SortLayer layer);
    // The background canvas and the current layer's particles go to that sorting layer.
    void SetCanvasLayer(SortLayer layer);
    // After every scene change: the background stays under the new scene.
    void SceneChanged();
    // Switches every particle system's object in the layer on or off (inactive ones included).
    static void SetBgParticleActive(engine::GameObject* layer, bool active);
    // The object's alpha group, added if missing.
    static engine::CanvasGroup* GetCanvasGroup(engine::GameObject* go);

    engine::GameObject* CurEffectLayer() const { return m_CurEffectLayer.Get(); }
    engine::GameObject* LastEffectLayer() const { return m_LastEffectLayer.Get(); }
    const std::string& CurShowEffectPath() const { return m_CurShowEffectPath; }
    engine::Canvas* BackgroundCanvas() const { return m_Canvas.Get(); }
    engine::GameObject* EffectLayerParent() const { return m_EffectLayerParent.Get(); }
    engine::ParticleSystem* SceneryParticle() const { return m_SceneryParticle.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void EnsureCanvas();
    void OnEffectLayerState(const EventInfo& info);
    engine::Routine SceneryChange(engine::Handle<engine::GameObject> oldLayer,
                                  engine::Handle<engine::GameObject> newLayer);

    static inline EffectLayerManager* s_Instance = nullptr;
    engine::Handle<engine::Canvas> m_Canvas;
    engine::Handle<engine::GameObject> m_EffectLayerParent;
    engine::Handle<engine::ParticleSystem> m_SceneryParticle;
    engine::Handle<engine::GameObject> m_CurEffectLayer, m_LastEffectLayer;
    std::string m_CurShowEffectPath;
    bool m_Subscribed = false;
};

}  // namespace ws
