#pragma once
// The settings dialog ("Prefabs/SettingPanel") in two pages under a pair of tabs. "General": music and
// sound switches, each with its volume slider, share, the privacy policy and the terms of use.
// "Accessibility": colour-blind-safe capsules (with a preview of the eight capsules as the grid will
// draw them), large letters and reduced motion. Every control shows the stored state and writes a
// change straight through (PlayerDataModule, AccessibilitySettings); the vibration switch is kept
// hidden. The close button sits on the frame.
#include <array>

#include "dialogs/UIBase.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;
class SwitchAniButton;

class SettingPanel : public UIBase {
public:
    static constexpr float kWidth = 835, kHeight = 1040;
    enum class Page : int32_t { General = 0, Accessibility = 1 };

    // Registers the dialog's template under UIPath::SettingPanel.
    static void Register();

    // Shows one page and marks its tab.
    void ShowPage(Page page);
    Page CurrentPage() const { return m_Page; }

    // Set by the template.
    engine::Handle<SwitchAniButton> m_MusicSwitch, m_SoundSwitch;
    engine::Handle<engine::Slider> m_MusicVolume, m_EffectVolume;
    engine::Handle<SwitchAniButton> m_ColorSafeSwitch, m_LargeLettersSwitch, m_ReducedMotionSwitch;
    engine::Handle<ButtonTouchEffect> m_ShareBtn, m_PrivacyPolicyBtn, m_TermsOfUseBtn, m_CloseBtn;
    engine::Handle<engine::GameObject> m_VibrateSwitch;
    // The tabs (General, Accessibility), their pictures and captions, and the pages they show.
    std::array<engine::Handle<ButtonTouchEffect>, 2> m_Tabs;
    std::array<engine::Handle<engine::Image>, 2> m_TabImages;
    std::array<engine::Handle<engine::Text>, 2> m_TabLabels;
    std::array<engine::Handle<engine::GameObject>, 2> m_Pages;
    // Holds the eight sample capsules of the palette preview.
    engine::Handle<engine::GameObject> m_PalettePreview;

protected:
    void Start() override;

private:
    void OnMusicSwitch(bool on);
    void OnSoundSwitch(bool on);
    void OnColorSafeSwitch(bool on);
    // Redraws the sample capsules in the chosen palette.
    void RefreshPalettePreview();
    Page m_Page = Page::General;
};

}  // namespace ws
