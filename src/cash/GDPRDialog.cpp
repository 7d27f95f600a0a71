/*
 * Builds the consent dialog in code and turns its tick into a stored choice. Register ties the
 * builder to the dialog path, and the builder fills the handles that Start later wires to clicks.
 * The choice has no flag of its own: it is whether FillObj is active, which OnChangeConsent flips
 * and OnConfirm reads.
 */
#include "cash/GDPRDialog.h"

#include "analytics/AnalyticsManager.h"
#include "cash/GDPRConsent.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {

void BuildGDPRDialog(GameObject& root) {
    DialogFrame frame = MakeDialogFrame(root, "Your Privacy", {880, 1080}, false);
    auto* dialog = root.AddComponent<GDPRDialog>();
    dialog->ShowType = PanelShowType::Largen;
    dialog->m_Content = Handle<RectTransform>(RectOf(frame.content));
    GameObject* body = frame.body;

    GameObject* intro = MakeRow("Intro", body, 50, 420, 50);
    Text* text =
        AddText(intro,
                "We and our ad partners use data from this device to show ads that match your "
                "interests and keep the game free.\n\nYou choose whether the ads may be personalised.",
                38, DialogInk::Text, TextAnchor::UpperLeft);
    text->SetLineSpacing(1.15f);

    // The tick box and its label form one pressable row.
    GameObject* row = MakeRow("ChangeConsentButton", body, 510, 130, 50);
    AddImage(row, "Textures/ui/panel_bg.png", DialogInk::Well)->SetPixelsPerUnitMultiplier(0.5f);
    row->AddComponent<Button>();
    dialog->ChangeConsentButton = Handle<ButtonTouchEffect>(row->AddComponent<ButtonTouchEffect>());
    GameObject* box = MakeRect("Box", row, {0, 0.5f}, {80, 0}, {76, 76});
    // The box and its layers are not raycast targets, so a press on them reaches the row's own
    // image and its button.
    AddImage(box, "Textures/ui/panel_bg.png", Hex("#FFFFFF"))->SetRaycastTarget(false);
    // The negative insets make Edge larger than the box. Inner is added later and draws over its
    // middle, which leaves a rim, and the green fill lies on top.
    GameObject* boxEdge = MakeStretch("Edge", box, -4, -4, -4, -4);
    AddImage(boxEdge, "Textures/ui/panel_bg.png", DialogInk::Heading)->SetRaycastTarget(false);
    GameObject* inner = MakeStretch("Inner", box, 4, 4, 4, 4);
    AddImage(inner, "Textures/ui/panel_bg.png", Color::White())->SetRaycastTarget(false);
    GameObject* fill = MakeStretch("FillObj", box, 14, 14, 14, 14);
    AddImage(fill, "Textures/ui/panel_bg.png", Hex("#2FA84F"))->SetRaycastTarget(false);
    dialog->FillObj = Handle<GameObject>(fill);
    GameObject* label = MakeStretch("Label", row, 150, 30, 0, 0);
    AddText(label, "Personalised ads", 42, DialogInk::Heading, TextAnchor::MiddleLeft);

    GameObject* confirm =
        MakeButton("ConfirmButton", body, DialogSkin::Action, "Confirm", 54, {0.5f, 0}, {0, 90}, {560, 150});
    // A null button leaves an empty handle, which Start skips.
    dialog->ConfirmButton =
        Handle<ButtonTouchEffect>(confirm ? confirm->GetComponent<ButtonTouchEffect>() : nullptr);
}

}  // namespace

void GDPRDialog::Register() {
    UIManager::RegisterUI(GDPRConsent::DialogPath, BuildGDPRDialog);
}

void GDPRDialog::Start() {
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::ShowGDPRPanel);
    // The listeners hold a handle instead of a raw this and test it at press time, so a press
    // after the dialog is gone does nothing.
    Handle<GDPRDialog> self(this);
    if (ChangeConsentButton)
        ChangeConsentButton->AddListener([self] {
            if (self) self->OnChangeConsent();
        });
    if (ConfirmButton)
        ConfirmButton->AddListener([self] {
            if (self) self->OnConfirm();
        });
}

void GDPRDialog::OnChangeConsent() {
    if (FillObj) FillObj->SetActive(!FillObj->ActiveSelf());
}

void GDPRDialog::OnConfirm() {
    // The tick is read before CloseUI, so nothing after the close depends on the dialog's objects.
    // Without a FillObj the choice counts as false; a tick left untouched stores true.
    const bool state = FillObj && FillObj->ActiveSelf();
    GDPRConsent::Instance().SetConsentState(state);
    UIManager::Instance().CloseUI(this);
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::GDPRStateChange, state ? "True" : "False");
}

}  // namespace ws
