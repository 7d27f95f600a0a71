// The background layers on the real templates and a manual clock: one layer per path, the first
// one opaque at once, the 0.5 s cross-fade, the scenery change's steps, the sorting layer and the
// hide event.
#include <gtest/gtest.h>

#include "dialogs/UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "themes/EffectLayerManager.h"
#include "themes/ThemeSwapController.h"

namespace ws::test {
namespace {
using engine::GameObject;

class EffectLayerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        m_Manager = GameObject::Create("App")->AddComponent<EffectLayerManager>();
        // The result is discarded; the call makes sure the controller exists before a test asks
        // for the current theme's layer.
        ThemeSwapController::Instance();
    }
    static float Alpha(GameObject* layer) { return EffectLayerManager::GetCanvasGroup(layer)->Alpha(); }
    // One active system is enough. It reads the object's own active flag, so it tells whether
    // particles are switched on, not whether any are in the air.
    static bool ParticlesOn(GameObject* layer) {
        bool on = false;
        for (auto* ps : layer->GetComponentsInChildren<engine::ParticleSystem>(true))
            on = on || ps->GetGameObject()->ActiveSelf();
        return on;
    }
    EffectLayerManager* m_Manager = nullptr;
};

TEST_F(EffectLayerTest, ARepeatedPathMakesOneLayerAndTheFirstIsOpaqueAtOnce) {
    m_Manager->LoadMonthdEffectLayer();
    // Read before any frame has passed: with no older layer to fade from, the first must be opaque
    // straight away.
    GameObject* first = m_Manager->CurEffectLayer();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(Alpha(first), 1.f);
    m_Manager->LoadMonthdEffectLayer();
    m_Manager->LoadEffectLayer("bg/nowhere", false, SortLayer::Default);  // no template: ignored
    Frame();
    EXPECT_EQ(m_Manager->CurEffectLayer(), first);
    EXPECT_EQ(m_Manager->EffectLayerParent()->ChildCount(), 1u);
    EXPECT_EQ(m_Manager->CurShowEffectPath(), "home/home_lexivane");
    EXPECT_TRUE(ParticlesOn(first));
}

TEST_F(EffectLayerTest, AChangeWithoutAnimationCrossFadesInHalfASecond) {
    m_Manager->LoadMonthdEffectLayer();
    Frame();
    GameObject* home = m_Manager->CurEffectLayer();
    // No theme has been chosen here, so the current one resolves to meadow.
    m_Manager->LoadCurrentThemeEffectLayer(false);
    GameObject* theme = m_Manager->CurEffectLayer();
    EXPECT_EQ(m_Manager->CurShowEffectPath(), "bg/meadow");
    EXPECT_EQ(m_Manager->LastEffectLayer(), home);
    // Right after the change both layers exist: the new one starts transparent, and the old one
    // loses its particles at once, not along with the fade.
    EXPECT_FLOAT_EQ(Alpha(theme), 0.f);
    EXPECT_FALSE(ParticlesOn(home));
    // Out-quad at 0.25 / 0.5 = 0.5 gives 1 - (1 - 0.5)^2 = 0.75 for the new layer, which leaves
    // 0.25 for the old one.
    Step(0.25);  // half way on the default ease (out-quad)
    EXPECT_NEAR(Alpha(theme), 0.75f, 0.05f);
    EXPECT_NEAR(Alpha(home), 0.25f, 0.05f);
    // That makes 0.6 s in all, past the fade's end, so the old layer must be gone from the parent
    // and not merely transparent.
    Step(0.35);
    EXPECT_FLOAT_EQ(Alpha(theme), 1.f);
    EXPECT_EQ(m_Manager->LastEffectLayer(), nullptr);
    EXPECT_EQ(m_Manager->EffectLayerParent()->ChildCount(), 1u);
}

TEST_F(EffectLayerTest, TheSceneryChangePausesDissolvesThenWakesTheNewParticles) {
    m_Manager->LoadEffectLayer("bg/meadow", false, SortLayer::Default);
    Step(0.1);
    GameObject* old = m_Manager->CurEffectLayer();
    m_Manager->LoadEffectLayer("bg/lagoon", true, SortLayer::Default);
    GameObject* fresh = m_Manager->CurEffectLayer();
    engine::ParticleSystem* dissolve = m_Manager->SceneryParticle();
    ASSERT_NE(dissolve, nullptr);
    EXPECT_EQ(m_Manager->EffectLayerParent()->Child(0), fresh);  // behind the old picture
    // The new picture can be opaque from the start because the old one covers it until it
    // dissolves.
    EXPECT_FLOAT_EQ(Alpha(fresh), 1.f);
    EXPECT_NE(dissolve->shape.sprite, nullptr);  // cut from the old picture
    struct Moment {
        double at;  // seconds since the change
        bool dissolving;
        float oldAlpha;
        bool newParticles;
        bool oldAlive;
    };
    double now = 0;
    // At 0.9 s the change still pauses with the old picture whole. The dissolve is under way at
    // 2.0 and has emptied the picture by 2.95; the new particles are on at 3.2 and the old layer
    // is destroyed by 3.6.
    for (Moment m : {Moment{0.9, false, 1.f, false, true}, Moment{2.0, true, 0.25f, false, true},
                     Moment{2.95, true, 0.f, false, true}, Moment{3.2, true, 0.f, true, true},
                     Moment{3.6, true, 0.f, true, false}}) {
        // Moments count from the change but Step takes a duration, so going from 0.9 to 2.0 steps
        // 1.1 s.
        Step(m.at - now);
        now = m.at;
        // Particles still in the air count as dissolving, even when the system has stopped
        // playing.
        EXPECT_EQ(dissolve->IsPlaying() || dissolve->ParticleCount() > 0, m.dissolving) << m.at;
        EXPECT_EQ(ParticlesOn(fresh), m.newParticles) << m.at;
        EXPECT_EQ(m_Manager->LastEffectLayer() != nullptr, m.oldAlive) << m.at;
        // Once the old layer is destroyed `old` points at nothing live, so the 3.6 s row must not
        // read its alpha.
        if (m.oldAlive) {
            EXPECT_NEAR(Alpha(old), m.oldAlpha, 0.06f) << m.at;
        }
    }
    EXPECT_EQ(m_Manager->EffectLayerParent()->ChildCount(), 1u);
}

TEST_F(EffectLayerTest, TheCanvasLayerAndTheHideEventReachTheLayers) {
    m_Manager->LoadMonthdEffectLayer();
    Frame();
    m_Manager->SetCanvasLayer(SortLayer::UpUI);
    EXPECT_EQ(m_Manager->BackgroundCanvas()->GetSortingLayer(), engine::SortingLayer::UpUI);
    // Particle systems carry a sorting layer of their own, so moving the canvas alone would leave
    // them behind on the previous one.
    for (auto* ps : m_Manager->CurEffectLayer()->GetComponentsInChildren<engine::ParticleSystem>(true))
        EXPECT_EQ(ps->GetSortingLayer(), engine::SortingLayer::UpUI);
    m_Manager->SetCanvasLayer(SortLayer::Default);
    EXPECT_EQ(m_Manager->BackgroundCanvas()->GetSortingLayer(), engine::SortingLayer::Default);
    // The argument means hidden: true switches the parent of the layers off and false switches it
    // on again.
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_EFFECTLAYER_STATE, true);
    EXPECT_FALSE(m_Manager->EffectLayerParent()->ActiveSelf());
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_EFFECTLAYER_STATE, false);
    EXPECT_TRUE(m_Manager->EffectLayerParent()->ActiveSelf());
}

}  // namespace
}  // namespace ws::test
