/*
 * Builds a waiting dialog from code and keeps its ring turning for as long as the panel exists.
 * Register ties the builder to a UI path; the builder fills the handles that Start then uses to
 * begin the spin and connect the close button. The endless tween is owned by the panel and ends
 * with it in OnDestroy.
 */
#include "game/LoadingPanel.h"

#include <cmath>
#include <string>

#include "dialogs/DialogFrame.h"
#include "dialogs/PanelShowType.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

void LoadingPanel::Start() {
    // A full turn ends in the pose it began with, so linear easing makes the repeats join without
    // a pause. FastBeyond360 is needed for the whole 360 degrees, since the shortest way to that
    // pose is no turn at all.
    if (loading)
        m_Spin = DOLocalRotate(loading, {0, 0, -360}, kTurnSeconds, RotateMode::FastBeyond360)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1);
    if (CloseButton) CloseButton->AddListener([] { UIManager::Instance().CloseUI(UIPath::LoadingPanel); });
}

void LoadingPanel::OnDestroy() {
    // A tween looping -1 times never completes by itself and would go on addressing the ring after
    // the panel is gone.
    m_Spin.Kill();
}

namespace {
void BuildLoadingPanel(GameObject& root) {
    auto* panel = root.AddComponent<LoadingPanel>();
    panel->ShowType = PanelShowType::Fade;
    panel->EscapeType = WindowEscapeType::None;  // a running request is left only through its button
    DialogFrame frame = MakeDialogFrame(root, "", {520, 460}, false);
    // The frame's close would go through CloseUI(this); this one names its path, as the panel does.
    GameObject* close = MakeButton("CloseButton", frame.content, "Textures/skins/theme_3/CommonCircleBtn.png",
                                   "", 0, {1, 1}, {-18, -14}, {110, 115});
    AddImage(MakeRect("Icon", close, {0.5f, 0.5f}, {0, 6}, {54, 54}), "Textures/icons/close.png")
        ->SetRaycastTarget(false);
    panel->CloseButton = Handle<ButtonTouchEffect>(close->GetComponent<ButtonTouchEffect>());

    // Twelve dots, fading round the ring, so the turn reads as a spinner.
    GameObject* ring = MakeRect("Loading", frame.body, {0.5f, 0.5f}, {0, 40}, {200, 200});
    constexpr int kDots = 12;
    for (int i = 0; i < kDots; ++i) {
        // Sine for x and cosine for y start at the top and go clockwise: dot 0 sits at (0, 80) and
        // dot 3, a quarter turn on, at (80, 0). Dividing by kDots keeps the last dot from landing
        // on the first.
        float a = float(i) / kDots * 6.2831853f;
        GameObject* dot = MakeRect("Dot" + std::to_string(i), ring, {0.5f, 0.5f},
                                   {80 * std::sin(a), 80 * std::cos(a)}, {34, 34});
        Color c = Hex("#8E6CFF");
        // Here the divisor is kDots - 1 so that the last dot reaches full opacity: dot 0 gets 0.15
        // and dot 11 gets 1. The ring turns clockwise too, so the brightest dot leads and the
        // fainter ones trail.
        c.a = 0.15f + 0.85f * float(i) / (kDots - 1);
        AddImage(dot, "Textures/ui/grid_cell.png", c)->SetRaycastTarget(false);
    }
    panel->loading = Handle<Transform>(ring->GetTransform());
    AddText(MakeRow("Caption", frame.body, 270, 60), "Please wait...", 40, DialogInk::Text);
}
}  // namespace

void LoadingPanel::Register() {
    UIManager::RegisterUI(UIPath::LoadingPanel, BuildLoadingPanel);
}

}  // namespace ws
