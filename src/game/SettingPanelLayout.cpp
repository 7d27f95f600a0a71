// The settings dialog's template: the shared dialog frame with its close button, two tabs, and their
// pages. General: music and sound rows (switch and volume slider), share, privacy policy and terms
// of use. Accessibility: the colour-blind-safe switch over a preview of the eight capsules, large
// letters and reduced motion. The hidden vibration switch stays for a later setting.
#include <string>

#include "dialogs/DialogFrame.h"
#include "dialogs/PanelShowType.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/SettingPanel.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/SwitchAniButton.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;
namespace {
constexpr float kTabHeight = kMinTouch;
constexpr float kPageTop = kTabHeight + 20;  // pages start below the tabs
constexpr float kRowHeight = 150;
constexpr float kVolumeRowHeight = 206;  // a switch row with its slider under it
constexpr float kSwitchWidth = 200, kSwitchHeight = 96;
constexpr float kKnobTravel = 52;  // the knob's distance from the track's centre at either end
constexpr float kSliderInsetLeft = 150, kSliderInsetRight = 60;
constexpr float kPreviewHeight = 130;
constexpr float kPreviewSide = 56;                        // cell side of the sample capsules
constexpr float kBodyWidth = SettingPanel::kWidth - 100;  // the frame's body between its side insets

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
    EnsureTouchSize(go);  // the track is drawn slimmer than a finger
    return toggle;
}

// A row's tinted well, its icon on a round badge and its name (with a second, softer line when
// `note` is given). `badgeY` is the badge's centre below the row's top.
GameObject* MakeRowFrame(const std::string& name, GameObject* page, float top, float height, float badgeY,
                         const char* icon, const char* skin, const std::string& label, const char* note) {
    GameObject* row = MakeRow(name + "Row", page, top, height, 10);
    AddImage(row, "Textures/ui/panel_bg.png", DialogInk::Well)->SetPixelsPerUnitMultiplier(0.5f);
    GameObject* badge = MakeRect("Badge", row, {0, 1}, {86, -badgeY}, {100, 104});
    AddImage(badge, std::string("Textures/skins/") + skin + "/CommonCircleBtn.png")->SetRaycastTarget(false);
    AddImage(MakeRect("Icon", badge, {0.5f, 0.5f}, {0, 6}, {62, 62}),
             std::string("Textures/icons/") + icon + ".png")
        ->SetRaycastTarget(false);
    const float labelTop = note ? badgeY - 56 : badgeY - 50;
    GameObject* title = MakeRect("Label", row, {0, 1}, {0, 1}, {154, -labelTop}, {320, note ? 64.f : 100.f});
    if (Text* t = AddText(title, label, note ? 39 : 46, DialogInk::Text, TextAnchor::MiddleLeft))
        t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    if (note) {
        GameObject* line = MakeRect("Note", row, {0, 1}, {0, 1}, {154, -labelTop - 60}, {320, 44});
        AddText(line, note, 28, DialogInk::Soft, TextAnchor::MiddleLeft);
    }
    return row;
}

// A switch at the right of a row, level with its badge.
SwitchAniButton* AddRowSwitch(const std::string& name, GameObject* row, float badgeY) {
    GameObject* holder = MakeRect("SwitchHolder", row, {1, 1}, {1, 0.5f}, {-36, -badgeY}, {kSwitchWidth, 10});
    return MakeSwitch(name + "Switch", holder);
}

SwitchAniButton* MakeSwitchRow(const std::string& name, GameObject* page, float top, const char* icon,
                               const char* skin, const std::string& label, const char* note) {
    GameObject* row = MakeRowFrame(name, page, top, kRowHeight, kRowHeight / 2, icon, skin, label, note);
    return AddRowSwitch(name, row, kRowHeight / 2);
}

// A volume slider: a slim track, its fill from the left and a white knob riding the fill's end; taps
// and drags land anywhere over a finger-high strip.
Slider* MakeVolumeSlider(const std::string& name, GameObject* row, float centreY) {
    GameObject* go = MakeRect(name, row, {0, 1}, {0, 0.5f}, {kSliderInsetLeft, -centreY}, {10, kMinTouch});
    RectOf(go)->SetAnchors({0, 1}, {1, 1});
    RectOf(go)->SetSizeDelta({-kSliderInsetLeft - kSliderInsetRight, kMinTouch});
    if (Image* hit = AddImage(go, "", Color::Clear())) hit->SetRaycastTarget(true);
    GameObject* track = MakeRect("Track", go, {0, 0.5f}, {0, 0}, {10, 28});
    RectOf(track)->SetAnchors({0, 0.5f}, {1, 0.5f});
    RectOf(track)->SetSizeDelta({0, 28});
    AddImage(track, "Textures/ui/progress_track.png")->SetRaycastTarget(false);
    GameObject* fill = MakeStretch("Fill", track);
    AddImage(fill, "Textures/ui/progress_fill.png")->SetRaycastTarget(false);
    GameObject* knob = MakeRect("Knob", fill, {1, 0.5f}, {0, 0}, {64, 64});
    AddImage(knob, "Textures/ui/grid_cell.png", Color::White())->SetRaycastTarget(false);
    auto* slider = go->AddComponent<Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    slider->SetFillRect(RectOf(fill));
    return slider;
}

// A switch row with a volume slider under the switch line.
GameObject* MakeVolumeRow(const std::string& name, GameObject* page, float top, const char* icon,
                          const char* skin, const std::string& label) {
    return MakeRowFrame(name, page, top, kVolumeRowHeight, 64, icon, skin, label, nullptr);
}

// A skinned button with a white glyph before its caption, filling a holder `width` wide (0: the page's
// width) at `left`.
ButtonTouchEffect* MakeActionButton(const std::string& name, GameObject* page, float top, float left,
                                    float width, const char* skin, const char* icon,
                                    const std::string& caption) {
    GameObject* holder = MakeRow(name + "Holder", page, top, kMinTouch, 10);
    if (width > 0) {
        RectOf(holder)->SetAnchors({0, 1}, {0, 1});
        RectOf(holder)->SetPivot({0, 1});
        RectOf(holder)->SetAnchoredPosition({left, -top});
        RectOf(holder)->SetSizeDelta({width, kMinTouch});
    }
    GameObject* go = MakeButton(name, holder, std::string("Textures/skins/") + skin + "/CommonFilletBtn.png",
                                "", 0, {0.5f, 0.5f}, {0, 0}, {width > 0 ? width : 640, kMinTouch});
    if (!go) return nullptr;
    RectOf(go)->SetAnchors({0, 0}, {1, 1});
    RectOf(go)->SetSizeDelta({0, 0});
    if (icon)
        AddImage(MakeRect("Icon", go, {0, 0.5f}, {74, 8}, {60, 60}),
                 std::string("Textures/icons/") + icon + ".png")
            ->SetRaycastTarget(false);
    GameObject* label = MakeStretch("Label", go, icon ? 110 : 16, 16, 0, 16);
    AddText(label, caption, icon ? 44 : 38, Color::White());
    return go->GetComponent<ButtonTouchEffect>();
}

void BuildTabs(SettingPanel* panel, GameObject* body) {
    const char* captions[] = {"General", "Accessibility"};
    for (size_t i = 0; i < 2; ++i) {
        GameObject* go =
            MakeButton(std::string(i == 0 ? "General" : "Accessibility") + "Tab", body,
                       "Textures/ui/panel_bg.png", "", 0, {i == 0 ? 0.f : 1.f, 1}, {0, 0}, {348, kTabHeight});
        if (!go) continue;
        RectOf(go)->SetPivot({i == 0 ? 0.f : 1.f, 1});
        RectOf(go)->SetAnchoredPosition({i == 0 ? 10.f : -10.f, 0});
        panel->m_Tabs[i] = Handle<ButtonTouchEffect>(go->GetComponent<ButtonTouchEffect>());
        panel->m_TabImages[i] = Handle<Image>(go->GetComponent<Image>());
        GameObject* label = MakeStretch("Label", go, 10, 10, 0, 14);
        panel->m_TabLabels[i] = Handle<Text>(AddText(label, captions[i], 40, DialogInk::Text));
    }
}

void BuildGeneralPage(SettingPanel* panel, GameObject* page) {
    GameObject* music = MakeVolumeRow("Music", page, 0, "music", "theme_4", "Music");
    panel->m_MusicSwitch = Handle<SwitchAniButton>(AddRowSwitch("Music", music, 64));
    panel->m_MusicVolume = Handle<Slider>(MakeVolumeSlider("MusicVolume", music, 154));
    GameObject* sound = MakeVolumeRow("Sound", page, 222, "sound", "theme_2", "Sound");
    panel->m_SoundSwitch = Handle<SwitchAniButton>(AddRowSwitch("Sound", sound, 64));
    panel->m_EffectVolume = Handle<Slider>(MakeVolumeSlider("EffectVolume", sound, 154));

    panel->m_ShareBtn =
        Handle<ButtonTouchEffect>(MakeActionButton("ShareBtn", page, 452, 0, 0, "theme_1", "share", "Share"));
    panel->m_PrivacyPolicyBtn = Handle<ButtonTouchEffect>(
        MakeActionButton("PrivacyPolicyBtn", page, 594, 10, 348, "theme_2", nullptr, "Privacy Policy"));
    panel->m_TermsOfUseBtn = Handle<ButtonTouchEffect>(
        MakeActionButton("TermsOfUseBtn", page, 594, 377, 348, "theme_5", nullptr, "Terms of Use"));
}

void BuildAccessibilityPage(SettingPanel* panel, GameObject* page) {
    panel->m_ColorSafeSwitch = Handle<SwitchAniButton>(
        MakeSwitchRow("ColorSafe", page, 0, "eye", "theme_3", "Colour-blind", "safe capsule colours"));

    // Two rows of four sample capsules; each slot holds one (made by the panel).
    GameObject* preview = MakeRow("PalettePreview", page, kRowHeight + 26, kPreviewHeight, 10);
    const float width = 3 * kPreviewSide, gapX = (kBodyWidth - 20 - 4 * width) / 3,
                gapY = kPreviewHeight - 2 * kPreviewSide;
    for (int i = 0; i < 8; ++i) {
        const float x = float(i % 4) * (width + gapX), y = float(i / 4) * (kPreviewSide + gapY);
        MakeRect("Sample" + std::to_string(i), preview, {0, 1}, {0, 1}, {x, -y}, {width, kPreviewSide});
    }
    panel->m_PalettePreview = Handle<GameObject>(preview);

    const float next = kRowHeight + kPreviewHeight + 52;
    panel->m_LargeLettersSwitch = Handle<SwitchAniButton>(MakeSwitchRow(
        "LargeLetters", page, next, "letters", "theme_1", "Large letters", "grid and word list"));
    panel->m_ReducedMotionSwitch =
        Handle<SwitchAniButton>(MakeSwitchRow("ReducedMotion", page, next + kRowHeight + 24, "motion",
                                              "theme_5", "Reduced motion", "no shakes or sparkles"));
}

void BuildSettingPanel(GameObject& root) {
    auto* panel = root.AddComponent<SettingPanel>();
    panel->ShowType = PanelShowType::Largen;
    panel->EscapeType = WindowEscapeType::Close;
    DialogFrame frame = MakeDialogFrame(root, "Settings", {SettingPanel::kWidth, SettingPanel::kHeight});
    GameObject* body = frame.body;

    BuildTabs(panel, body);
    GameObject* general = MakeStretch("GeneralPage", body, 0, 0, kPageTop, 0);
    GameObject* access = MakeStretch("AccessibilityPage", body, 0, 0, kPageTop, 0);
    panel->m_Pages = {Handle<GameObject>(general), Handle<GameObject>(access)};
    BuildGeneralPage(panel, general);
    BuildAccessibilityPage(panel, access);
    panel->m_CloseBtn = Handle<ButtonTouchEffect>(frame.close);

    // Kept for a vibration setting; hidden when the dialog starts.
    GameObject* vibrate = MakeRow("VibrateSwitch", general, 0, kRowHeight, 10);
    vibrate->AddComponent<Button>();
    panel->m_VibrateSwitch = Handle<GameObject>(vibrate);
}
}  // namespace

void SettingPanel::Register() {
    UIManager::RegisterUI(UIPath::SettingPanel, BuildSettingPanel);
}

}  // namespace ws
