/*
 * Turns the gallery's input into actions: the back key, polled every frame, closes a dialog or
 * leaves the screen, and a slider change updates a percentage label at once and a bar through a
 * tween. m_Shown holds the bar's current fill and is shared by successive tweens, so a new one
 * starts where the last one stopped.
 */
#include "demo/GalleryScreen.h"

#include <cmath>
#include <string>

#include "demo/DemoScenes.h"
#include "dialogs/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ws::demo {
using namespace engine;

void GalleryScreen::GoBack() {
    if (m_Top) {
        Platform::Current().Quit();
        return;
    }
    if (Engine* e = Engine::Instance()) e->Scenes().LoadSceneAsync(kTitleScene);
}

void GalleryScreen::Burst() {
    if (glints) glints->Emit(26);
    if (coins) coins->Emit(9);
}

void GalleryScreen::OnSliderChanged(float value) {
    if (progressLabel) progressLabel->SetText(std::to_string(int(std::lround(value * 100))) + "%");
    if (!progressFill) return;
    Handle<RectTransform> fill = progressFill;
    Handle<GalleryScreen> self(this);
    // A new value can arrive before the last tween ends; the old one is killed by its target, the
    // fill, or two tweens would write the same anchors.
    TweenManager::Instance().Kill(static_cast<const void*>(fill.Get()));
    Tweens::To([self] { return self ? self->m_Shown : 0.f; },
               [self, fill](float v) {
                   if (!self || !fill) return;
                   self->m_Shown = v;
                   fill->SetAnchors({0, 0}, {v, 1});
               },
               value, kProgressSeconds)
        .SetEase(Ease::OutQuad)
        .SetTarget(static_cast<const void*>(fill.Get()))
        .SetLink([self, fill] { return bool(self) && bool(fill); });
}

void GalleryScreen::Update() {
    if (!AppLifecycle::BackKeyDown()) return;
    // The back key closes the dialog on top first, as everywhere in the game.
    if (UIManager::CheckInstance()) {
        if (UIBase* top = UIManager::Instance().GetLastOpenUI()) {
            // A dialog with another escape type stays open yet still uses up the key, so the
            // gallery is not left while a dialog covers it.
            if (top->EscapeType == WindowEscapeType::Close) UIManager::Instance().CloseUI(top);
            return;
        }
    }
    GoBack();
}

}  // namespace ws::demo
