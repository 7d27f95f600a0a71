// The settings dialog's template: two switch rows (music, sound), three action buttons, the shared
// dialog frame with its close button, and the hidden vibration switch.
#include <string>

#include "dialogs/DialogFrame.h"
#include "dialogs/PanelShowType.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SettingPanel.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/SwitchAniButton.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;
namespace {
constexpr float kRowHeight = 150;
constexpr float kSwitchWidth = 200, kSwitchHeight = 96;
constexpr float kKnobTravel = 52;  // the knob's distance from the track's centre at either end

// The track changes picture with the state; the white knob slides; "ON" / "OFF" sit opposite it.
SwitchAniButton* MakeSwitch(const std::string& name, GameObject* parent) {
    GameObject* go = MakeRect(name, parent, {1, 0.5f}, {1, 0.5f}, {0, 0}, {kSwitchWidth, kSwitchHeight});
    Image* track = AddImage(go, "Textures/ui/progress_fill.png");
    go->AddComponent<Button>();
    auto* toggle = go->AddComponent<SwitchAniButton>();
    toggle->m_Image = Handle<Image>(track);
    toggle->m_SpriteOn = LoadSprite("Textures/ui/progress_fill.png");
    toggle->m_SpriteOff = LoadSprite("Textures/ui/progress_track.png");
    toggle->m_HandlerOnPosX = {kKnobTravel, 0};

    GameObject* on = MakeRect("OnMark", go, {0.5f, 0.5f}, {-40, 2}, {90, 60});
    AddText(on, "ON", 32, Color::White());
    GameObject* off = MakeRect("OffMark", go, {0.5f, 0.5f}, {40, 2}, {90, 60});
    AddText(off, "OFF", 32, DialogInk::Soft);
    GameObject* knob = MakeRect("Knob", go, {0.5f, 0.5f}, {kKnobTravel, 0}, {84, 84});
    AddImage(knob, "Textures/ui/grid_cell.png", Color::White())->SetRaycastTarget(false);
    toggle->m_Handler = Handle<RectTransform>(RectOf(knob));
    toggle->m_OnMark = Handle<GameObject>(on);
    toggle->m_OffMark = Handle<GameObject>(off);
    return toggle;
}

// An icon on a round badge, the row's name, and its switch at the right.
SwitchAniButton* MakeSwitchRow(const std::string& name, GameObject* body, float top, const char* icon,
                               const char* skin, const std::string& label) {
    GameObject* row = MakeRow(name + "Row", body, top, kRowHeight, 10);
    AddImage(row, "Textures/ui/panel_bg.png", DialogInk::Well)->SetPixelsPerUnitMultiplier(0.5f);
    GameObject* badge = MakeRect("Badge", row, {0, 0.5f}, {86, 4}, {104, 108});
    AddImage(badge, std::string("Textures/skins/") + skin + "/CommonCircleBtn.png")->SetRaycastTarget(false);
    AddImage(MakeRect("Icon", badge, {0.5f, 0.5f}, {0, 6}, {64, 64}),
             std::string("Textures/icons/") + icon + ".png")
        ->SetRaycastTarget(false);
    AddText(MakeStretch("Label", row, 160, 260, 0, 4), label, 46, DialogInk::Text, TextAnchor::MiddleLeft);
    GameObject* holder = MakeStretch("SwitchHolder", row, 0, 36, 0, 0);
    return MakeSwitch(name + "Switch", holder);
}

// A wide skinned button with a white glyph before its caption.
ButtonTouchEffect* MakeActionButton(const std::string& name, GameObject* body, float top, const char* skin,
                                    const char* icon, const std::string& caption) {
    GameObject* holder = MakeRow(name + "Holder", body, top, 128, 40);
    GameObject* go = MakeButton(name, holder, std::string("Textures/skins/") + skin + "/CommonFilletBtn.png",
                                "", 0, {0.5f, 0.5f}, {0, 0}, {640, 128});
    if (!go) return nullptr;
    RectOf(go)->SetAnchors({0, 0}, {1, 1});
    RectOf(go)->SetSizeDelta({0, 0});
    if (icon)
        AddImage(MakeRect("Icon", go, {0, 0.5f}, {74, 8}, {64, 64}),
                 std::string("Textures/icons/") + icon + ".png")
            ->SetRaycastTarget(false);
    GameObject* label = MakeStretch("Label", go, icon ? 110 : 20, 20, 0, 16);
    AddText(label, caption, 44, Color::White());
    return go->GetComponent<ButtonTouchEffect>();
}

void BuildSettingPanel(GameObject& root) {
    auto* panel = root.AddComponent<SettingPanel>();
    panel->ShowType = PanelShowType::Largen;
    panel->EscapeType = WindowEscapeType::Close;
    DialogFrame frame = MakeDialogFrame(root, "Settings", {SettingPanel::kWidth, SettingPanel::kHeight});
    GameObject* body = frame.body;

    panel->m_MusicSwitch =
        Handle<SwitchAniButton>(MakeSwitchRow("Music", body, 40, "music", "theme_4", "Music"));
    panel->m_SoundSwitch =
        Handle<SwitchAniButton>(MakeSwitchRow("Sound", body, 210, "sound", "theme_2", "Sound"));
    panel->m_ShareBtn =
        Handle<ButtonTouchEffect>(MakeActionButton("ShareBtn", body, 410, "theme_1", "share", "Share"));
    panel->m_PrivacyPolicyBtn = Handle<ButtonTouchEffect>(
        MakeActionButton("PrivacyPolicyBtn", body, 562, "theme_2", nullptr, "Privacy Policy"));
    panel->m_TermsOfUseBtn = Handle<ButtonTouchEffect>(
        MakeActionButton("TermsOfUseBtn", body, 714, "theme_5", nullptr, "Terms of Use"));
    panel->m_CloseBtn = Handle<ButtonTouchEffect>(frame.close);

    // Kept for a vibration setting; hidden when the dialog starts.
    GameObject* vibrate = MakeRow("VibrateSwitch", body, 40, kRowHeight, 10);
    vibrate->AddComponent<Button>();
    panel->m_VibrateSwitch = Handle<GameObject>(vibrate);
}
}  // namespace

void SettingPanel::Register() {
    UIManager::RegisterUI(UIPath::SettingPanel, BuildSettingPanel);
}

}  // namespace ws
