/*
 * Connects the settings dialog's controls to stored values: Start shows each current state and
 * attaches a callback that writes changes at once, so closing needs no save step. Callbacks that
 * use the panel hold a handle to it and test it first, while the others touch only global
 * services. Tabs lead to ShowPage, which alone decides which page is active, and the colour switch
 * also redraws the sample capsules.
 */
#include "game/SettingPanel.h"

#include <cmath>
#include <string>

#include "analytics/AnalyticsManager.h"
#include "audio/AudioManager.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "player/AccessibilitySettings.h"
#include "player/PlayerDataModule.h"
#include "puzzle/CapsulePalette.h"
#include "puzzle/LevelHistory.h"
#include "puzzle/LineSpace.h"
#include "util/NativeUtil.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/SwitchAniButton.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
constexpr const char* kTabOn = "Textures/skins/theme_4/CommonFilletBtn.png";
constexpr const char* kTabOff = "Textures/ui/panel_bg.png";

// A volume slider shows the stored percent and stores every move.
void WireVolume(const Handle<Slider>& slider, int32_t percent, void (*store)(int32_t)) {
    if (!slider) return;
    // Set without notification so that showing the stored percent is not itself treated as a
    // change.
    slider->SetValueWithoutNotify(float(percent));
    slider->onValueChanged.AddListener([store](float v) {
        // Stored before ApplyVolumes is called, and kept even when there is no AudioManager.
        // Rounding to nearest turns 49.6 into 50, where a plain cast would give 49.
        store(int32_t(std::lround(v)));
        if (AudioManager* audio = AudioManager::Instance()) audio->ApplyVolumes();
    });
}
}  // namespace

void SettingPanel::Start() {
    PlayerDataModule& player = PlayerDataModule::Instance();
    // The callbacks capture this handle instead of a raw pointer, so one that fires after the
    // panel is destroyed does nothing to it.
    engine::Handle<SettingPanel> self(this);
    if (m_MusicSwitch)
        m_MusicSwitch->AddListener(player.AudioMusicState(), [self](bool on) {
            if (self) self->OnMusicSwitch(on);
        });
    if (m_SoundSwitch)
        m_SoundSwitch->AddListener(player.AudioEffectState(), [self](bool on) {
            if (self) self->OnSoundSwitch(on);
        });
    WireVolume(m_MusicVolume, AccessibilitySettings::MusicVolume(), &AccessibilitySettings::SetMusicVolume);
    WireVolume(m_EffectVolume, AccessibilitySettings::EffectVolume(),
               &AccessibilitySettings::SetEffectVolume);
    if (m_ColorSafeSwitch)
        m_ColorSafeSwitch->AddListener(AccessibilitySettings::ColorSafe(), [self](bool on) {
            if (self) self->OnColorSafeSwitch(on);
        });
    if (m_LargeLettersSwitch)
        m_LargeLettersSwitch->AddListener(AccessibilitySettings::LargeLetters(),
                                          [](bool on) { AccessibilitySettings::SetLargeLetters(on); });
    if (m_ReducedMotionSwitch)
        m_ReducedMotionSwitch->AddListener(AccessibilitySettings::ReducedMotion(),
                                           [](bool on) { AccessibilitySettings::SetReducedMotion(on); });
    if (m_Content) m_Content->SetSizeDelta({kWidth, kHeight});
    if (m_VibrateSwitch) m_VibrateSwitch->SetActive(false);

    // Captures only the event and a plain function pointer, so these buttons do not depend on the
    // panel. The event is sent before the action runs.
    auto wire = [](const engine::Handle<ButtonTouchEffect>& button, AnalyticsEvents event, void (*action)()) {
        if (!button) return;
        button->AddListener([event, action] {
            AnalyticsManager::Instance().SendEvent(event);
            action();
        });
    };
    wire(m_ShareBtn, AnalyticsEvents::Click_Setting_Share, &NativeUtil::ShareApp);
    wire(m_PrivacyPolicyBtn, AnalyticsEvents::Click_Setting_Privacy, &NativeUtil::PrivacyPolicy);
    wire(m_TermsOfUseBtn, AnalyticsEvents::Click_Setting_Terms, &NativeUtil::TermsOfUse);
    if (m_CloseBtn)
        m_CloseBtn->AddListener([self] {
            AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_Setting_Close);
            if (self) UIManager::Instance().CloseUI(self.Get());
        });
    // The tab's index is captured by value and cast to Page, so the order of m_Tabs must match the
    // enum: 0 is General, 1 is Accessibility.
    for (size_t i = 0; i < m_Tabs.size(); ++i)
        if (m_Tabs[i])
            m_Tabs[i]->AddListener([self, i] {
                if (self) self->ShowPage(Page(int32_t(i)));
            });
    RefreshPalettePreview();
    // The template leaves both pages active, so this call is what hides one of them. Passing
    // m_Page keeps a page chosen by an earlier ShowPage call.
    ShowPage(m_Page);
}

void SettingPanel::ShowPage(Page page) {
    m_Page = page;
    // Pages, tab images and tab labels are parallel arrays sharing one index. Every entry is
    // visited, so the old tab is unmarked in the same pass that marks the new one, and missing
    // widgets are skipped singly.
    for (size_t i = 0; i < m_Pages.size(); ++i) {
        const bool on = int32_t(i) == int32_t(page);
        if (m_Pages[i]) m_Pages[i]->SetActive(on);
        if (m_TabImages[i]) {
            m_TabImages[i]->SetSprite(LoadSprite(on ? kTabOn : kTabOff));
            m_TabImages[i]->SetColor(on ? Color::White() : DialogInk::Well);
        }
        if (m_TabLabels[i]) m_TabLabels[i]->SetColor(on ? Color::White() : DialogInk::Text);
    }
}

void SettingPanel::OnMusicSwitch(bool on) {
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_Setting_MusicSwitch);
    PlayerDataModule::Instance().SetAudioMusicState(on);
}

void SettingPanel::OnSoundSwitch(bool on) {
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_Setting_AudioSwitch);
    PlayerDataModule::Instance().SetAudioEffectState(on);
}

void SettingPanel::OnColorSafeSwitch(bool on) {
    // The setting is stored first because the redraw that follows is meant to show the new
    // palette.
    AccessibilitySettings::SetColorSafe(on);
    RefreshPalettePreview();
}

void SettingPanel::RefreshPalettePreview() {
    if (!m_PalettePreview) return;
    GameObject* preview = m_PalettePreview.Get();
    // One sample capsule of three letters for each colour, drawn as a found answer is.
    for (size_t i = 0; i < preview->ChildCount() && i < LevelHistory::kColors.size(); ++i) {
        GameObject* slot = preview->Child(i);
        // A capsule from an earlier refresh is looked up as the slot's first child and reused, so
        // flipping the switch repeatedly does not pile up capsules. The first refresh finds the
        // slots empty and creates them.
        LineSpace* line = slot->ChildCount() > 0 ? slot->Child(0)->GetComponent<LineSpace>() : nullptr;
        if (!line) line = LineSpace::Create(slot);
        if (!line) continue;
        // The cell side follows the slot's height, so the template sets the capsule's scale.
        const float side = RectOf(slot)->Size().y;
        // The temporary string gives Hex a terminated character pointer and lives until the end of
        // this statement, so the pointer must not be kept.
        line->SetStartPos({0, 0}, Hex(std::string(LevelHistory::kColors[i]).c_str()), side);
        // The length counts steps beyond the start cell: 2 steps cover three letters. With the
        // template's side of 56 that is 168 units, the slot's full width.
        line->ShowAnswerLine(Direction::E, 2);
    }
}

}  // namespace ws
