// The loading scene: a progress bar with its percentage and the version, over the title art (sky,
// clouds and the letter-tile logo), which is the home background layer the loading starts with.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameScenes.h"
#include "game/LoadingController.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

void BuildLoadingScene(Scene&) {
    EnsureAppObjects();
    GameObject* canvas = MakeCanvas("LoadingCanvas");
    // Without a canvas there is no parent for the widgets or the controller, so nothing more is
    // built.
    if (!canvas) return;
    auto* controller = canvas->AddComponent<LoadingController>();

    // The caption, bar and percentage are all anchored to the middle of the bottom edge, at
    // heights 560, 470 and 390, so they stay together when the screen height changes.
    GameObject* caption = MakeRect("Caption", canvas, {0.5f, 0}, {0, 560}, {800, 70});
    Text* label = AddText(caption, "Loading...", 44, Color::White());

    GameObject* bar = MakeRect("LoadingSlider", canvas, {0.5f, 0}, {0, 470}, {720, 56});
    AddImage(bar, "Textures/ui/progress_track.png", Color{1, 1, 1, 0.9f})->SetRaycastTarget(false);
    // The 4-unit inset on each side leaves the track visible as a rim: 720 by 56 becomes a fill
    // area of 712 by 48.
    GameObject* area = MakeStretch("FillArea", bar, 4, 4, 4, 4);
    GameObject* fill = MakeStretch("Fill", area);
    AddImage(fill, "Textures/ui/progress_fill.png", Hex("#FFB020"))->SetRaycastTarget(false);
    auto* slider = bar->AddComponent<Slider>();
    // The bar only displays progress; its value comes from SetProgress, not from touches.
    slider->SetInteractable(false);
    slider->SetFillRect(RectOf(fill));

    GameObject* percent = MakeRect("Percent", canvas, {0.5f, 0}, {0, 390}, {300, 60});
    Text* percentText = AddText(percent, "0%", 38, Color{1, 1, 1, 0.9f});

    GameObject* version = MakeRect("Version", canvas, {1, 0}, {1, 0}, {-36, 28}, {400, 50});
    AddText(version, "v" + Platform::Current().AppVersion(), 32, Color{1, 1, 1, 0.8f},
            TextAnchor::LowerRight);

    // The controller skips handles that are unset, so leaving one out here gives no error, just a
    // bar, percentage or caption that never changes.
    controller->LoadingSlider = Handle<Slider>(slider);
    controller->m_PercentText = Handle<Text>(percentText);
    controller->m_Caption = Handle<Text>(label);
}

}  // namespace ws
