/*
 * Keeps the shown background and the one it replaces in two handles and moves both along on each
 * successful load. The other loaders go through LoadEffectLayer, which gets the canvas ready,
 * makes the new layer, shifts the current one into m_LastEffectLayer and starts the cross-fade or
 * the SceneryChange coroutine. Either one destroys the old layer when it finishes. By then a
 * further load may have moved the handles on, so both check what m_LastEffectLayer holds before
 * clearing it.
 */
#include "themes/EffectLayerManager.h"

#include "audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "themes/EffectLayerHepler.h"
#include "themes/ThemeSwapController.h"
#include "widgets/ScreenAdaptate.h"
#include "widgets/UiKit.h"

namespace ws {
using engine::GameObject;
using engine::Handle;
using engine::ParticleSystem;

namespace {
constexpr const char* kTag = "EffectLayerManager";
// The dissolve cuts this rectangle of the old picture (the size every background is drawn at).
constexpr float kPictureWidth = 576, kPictureHeight = 1024;

// Converts by number, so SortLayer and the engine's enum must keep the same values: UpUI becomes
// engine layer 2.
engine::SortingLayer ToEngine(SortLayer layer) {
    return engine::SortingLayer(int32_t(layer));
}

// The particles the old picture dissolves into: born on its pixels, coloured by them, drifting up
// and apart while they fade.
void SetUpSceneryParticle(ParticleSystem& ps) {
    // The burst waits for SceneryChange to call Play after its pause.
    ps.main.playOnAwake = false;
    ps.main.looping = false;
    ps.main.duration = 1.6f;
    ps.main.startLifetime = {0.9f, 1.8f};
    ps.main.startSpeed = {60, 260};
    ps.main.startSize = {18, 40};
    ps.main.maxParticles = 2400;
    ps.main.gravityModifier = -30;
    // 1400 a second over the 1.6 s duration makes about 2240 particles, which stays under the cap
    // of 2400. Raising the rate or the duration needs a higher cap too.
    ps.emission.rateOverTime = 1400;
    ps.shape.type = engine::ParticleShapeType::Texture;
    ps.shape.alphaThreshold = 0.1f;
    ps.shape.size = {1080, 1920};
    ps.shape.randomDirectionAmount = 1;
    ps.shape.useTextureColor = true;
    ps.velocityOverLifetime.enabled = true;
    ps.velocityOverLifetime.damping = 1.2f;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = engine::AnimationCurve::Linear(1, 0.3f);
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color.alphaKeys = {{1, 0}, {0.9f, 0.5f}, {0, 1}};
    ps.SetRaycastTarget(false);
}
}  // namespace

void EffectLayerManager::Awake() {
    s_Instance = this;
    RegisterLayers();
    EventManager::Instance().RegisterEvent(
        EventName::UI_EVENT_EFFECTLAYER_STATE,
        EventDelegateCallback::Of(this, &EffectLayerManager::OnEffectLayerState));
    m_Subscribed = true;
}

void EffectLayerManager::OnDestroy() {
    // Removes the same object and method pair that Awake registered, and only while the event
    // manager still exists.
    if (m_Subscribed && EventManager::CheckInstance())
        EventManager::Instance().RemoveEvent(
            EventName::UI_EVENT_EFFECTLAYER_STATE,
            EventDelegateCallback::Of(this, &EffectLayerManager::OnEffectLayerState));
    // The canvas is a separate object kept across scene loads, so it has to be destroyed here by
    // hand.
    if (m_Canvas) engine::Object::Destroy(m_Canvas->GetGameObject());
    // A newer manager may already have put itself here in its Awake; its pointer must stay.
    if (s_Instance == this) s_Instance = nullptr;
}

void EffectLayerManager::EnsureCanvas() {
    if (m_Canvas) return;
    GameObject* go = MakeCanvas("EffectLayerCanvas");
    if (!go) return;
    GameObject::DontDestroyOnLoad(go);
    m_Canvas = Handle<engine::Canvas>(go->GetComponent<engine::Canvas>());
    m_Canvas->SetSortingLayer(engine::SortingLayer::Default);
    m_Canvas->SetSortingOrder(-100);
    go->AddComponent<ScreenAdaptate>();
    m_EffectLayerParent = Handle<GameObject>(MakeStretch("EffectLayerParent", go));
    // Created after the layer parent and beside it, so the particles draw over the layers and stay
    // visible when OnEffectLayerState hides the parent.
    GameObject* scenery = MakeRect("SceneryParticle", go, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    auto* ps = scenery->AddComponent<ParticleSystem>();
    SetUpSceneryParticle(*ps);
    m_SceneryParticle = Handle<ParticleSystem>(ps);
}

void EffectLayerManager::LoadMonthdEffectLayer() {
    LoadEffectLayer(HomeLayerPath, false, SortLayer::Default);
}

void EffectLayerManager::LoadCurrentThemeEffectLayer(bool isPlayAni) {
    LoadEffectLayer("bg/" + ThemeSwapController::Instance().CurrentThemeId(), isPlayAni, SortLayer::Default);
}

GameObject* EffectLayerManager::GetLayer(const std::string& layerPath, GameObject* parent, SortLayer layer) {
    const std::string path = std::string(EffectLayerPath) + "/" + layerPath;
    if (!engine::Templates::Has(path)) {
        engine::Log::Warning(kTag, "no effect layer " + path);
        return nullptr;
    }
    GameObject* go = engine::Templates::Instantiate(path, parent);
    if (!go) return nullptr;
    go->GetTransform()->SetLocalPosition({0, 0, 0});
    go->GetTransform()->SetLocalScale({1, 1, 1});
    for (ParticleSystem* ps : go->GetComponentsInChildren<ParticleSystem>(true))
        ps->SetSortingLayer(ToEngine(layer));
    return go;
}

void EffectLayerManager::LoadEffectLayer(const std::string& layerPath, bool isPlayAni, SortLayer layerName) {
    // The path is recorded as soon as a change starts, so asking again for a layer that is still
    // fading in does not restart it.
    if (layerPath == m_CurShowEffectPath) return;
    EnsureCanvas();
    // Made before any state changes: without a template the current layer, its path and a running
    // change stay as they are.
    GameObject* layer = GetLayer(layerPath, m_EffectLayerParent.Get(), layerName);
    if (!layer) return;
    // A change still running: its old layer goes now, so at most two layers exist.
    if (GameObject* stale = m_LastEffectLayer.Get()) engine::Object::Destroy(stale);
    // Example: while A fades to B, a load of C destroys A at once, B becomes the old layer and C
    // the current one.
    m_LastEffectLayer = m_CurEffectLayer;
    m_CurEffectLayer = Handle<GameObject>(layer);
    m_CurShowEffectPath = layerPath;
    engine::CanvasGroup* a = GetCanvasGroup(layer);
    GameObject* old = m_LastEffectLayer.Get();
    if (isPlayAni && old) {
        // Fully opaque from the start; only the old layer in front hides it until that one
        // dissolves. Its own particles stay off until SceneryChange turns them on.
        a->SetAlpha(1);
        layer->SetAsFirstSibling();  // behind the old one
        SetBgParticleActive(layer, false);
        StartCoroutine(SceneryChange(m_LastEffectLayer, m_CurEffectLayer));
        return;
    }
    // The first layer has nothing to fade from, so it shows at once.
    if (!old) {
        a->SetAlpha(1);
        return;
    }
    a->SetAlpha(0);
    // The old layer's particles go off at once; its alpha group then fades what is left.
    SetBgParticleActive(old, false);
    engine::CanvasGroup* b = GetCanvasGroup(old);
    b->SetAlpha(1);
    // The tween holds handles because the manager or the old layer may be gone when it completes.
    // If a later load has put another layer into m_LastEffectLayer, that one is left alone.
    Handle<EffectLayerManager> self(this);
    engine::Sequence::Create()
        .Append(engine::DOFade(Handle<engine::CanvasGroup>(a), 1, kCrossFadeSeconds))
        .Join(engine::DOFade(Handle<engine::CanvasGroup>(b), 0, kCrossFadeSeconds))
        .OnComplete([self, oldLayer = m_LastEffectLayer] {
            if (GameObject* go = oldLayer.Get()) engine::Object::Destroy(go);
            if (self && self->m_LastEffectLayer == oldLayer) self->m_LastEffectLayer = {};
        });
}

// Steps of 1, 2 and 0.5 s, so the old layer is destroyed about 3.5 s after the start. Both layers
// come as handles and are looked up again after each wait, since a newer load can destroy them in
// between.
engine::Routine EffectLayerManager::SceneryChange(Handle<GameObject> oldLayer, Handle<GameObject> newLayer) {
    if (GameObject* old = oldLayer.Get()) {
        auto* helper = old->GetComponent<EffectLayerHepler>();
        std::shared_ptr<engine::Texture> picture = helper ? helper->GetTexture2D() : nullptr;
        if (ParticleSystem* ps = m_SceneryParticle.Get()) {
            // The 576 x 1024 cut and the 1080 x 1920 shape have the same proportions (both sides
            // grow by 1.875), so the particles' colours line up with the picture on screen.
            // Without a helper or a picture they are born anywhere in a plain box of that size.
            ps->shape.sprite =
                picture ? engine::Sprite::Create(picture, engine::UIRect{0, 0, kPictureWidth, kPictureHeight})
                        : nullptr;
            ps->shape.type = picture ? engine::ParticleShapeType::Texture : engine::ParticleShapeType::Box;
            ps->shape.boxSize = {1080, 1920};
            ps->GetGameObject()->SetAsLastSibling();
        }
        GetCanvasGroup(old)->SetAlpha(1);
        SetBgParticleActive(old, false);
    }
    co_await engine::WaitForSeconds(kSceneryPause);

    AudioModule::Instance().PlayAudioEffect("scenery_switch");
    // Particles and fade start together. Emission ends after 1.6 s, within the 2 s fade, but the
    // last particles can live 1.8 s more. They sit on the scenery object, so destroying the old
    // layer does not cut them off.
    if (ParticleSystem* ps = m_SceneryParticle.Get()) ps->Play();
    if (GameObject* old = oldLayer.Get())
        engine::DOFade(Handle<engine::CanvasGroup>(GetCanvasGroup(old)), 0, kSceneryDissolve);
    co_await engine::WaitForSeconds(kSceneryDissolve);

    if (GameObject* fresh = newLayer.Get()) SetBgParticleActive(fresh, true);
    co_await engine::WaitForSeconds(kSceneryNewParticles);

    if (GameObject* old = oldLayer.Get()) engine::Object::Destroy(old);
    if (m_LastEffectLayer == oldLayer) m_LastEffectLayer = {};
}

// Particle systems carry a sorting layer of their own, so they are moved along with the canvas;
// otherwise the two could end up on different layers.
void EffectLayerManager::SetCanvasLayer(SortLayer layer) {
    if (m_Canvas) m_Canvas->SetSortingLayer(ToEngine(layer));
    if (GameObject* cur = m_CurEffectLayer.Get())
        for (ParticleSystem* ps : cur->GetComponentsInChildren<ParticleSystem>(true))
            ps->SetSortingLayer(ToEngine(layer));
}

void EffectLayerManager::SceneChanged() {
    // The canvas is a screen overlay of its own that survives scene changes; it re-fits the scaling
    // to the screen's shape.
    if (m_Canvas)
        if (auto* fit = m_Canvas->GetGameObject()->GetComponent<ScreenAdaptate>()) fit->AutoSetAdaptate();
}

void EffectLayerManager::SetBgParticleActive(GameObject* layer, bool active) {
    if (!layer) return;
    // The lookup includes inactive objects; without that, particles switched off earlier would not
    // be found when they are to come back on.
    for (ParticleSystem* ps : layer->GetComponentsInChildren<ParticleSystem>(true))
        ps->GetGameObject()->SetActive(active);
}

engine::CanvasGroup* EffectLayerManager::GetCanvasGroup(GameObject* go) {
    if (auto* group = go->GetComponent<engine::CanvasGroup>()) return group;
    return go->AddComponent<engine::CanvasGroup>();
}

void EffectLayerManager::OnEffectLayerState(const EventInfo& info) {
    // The pointer form of any_cast gives null for another payload type, so such an event changes
    // nothing. True hides the layers, false shows them.
    const bool* hide = std::any_cast<bool>(&info.Value);
    if (hide && m_EffectLayerParent) m_EffectLayerParent->SetActive(!*hide);
}

}  // namespace ws
