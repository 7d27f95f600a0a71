#pragma once
// The settings dialog ("Prefabs/SettingPanel"): music and sound switches, share, the privacy policy
// and the terms of use, and a close button. The switches show the stored states and write a change
// straight through to the player data; the vibration switch is kept hidden.
#include "dialogs/UIBase.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;
class SwitchAniButton;

class SettingPanel : public UIBase {
public:
    static constexpr float kWidth = 835, kHeight = 1040;

    // Registers the dialog's template under UIPath::SettingPanel.
    static void Register();

    // Set by the template.
    engine::Handle<SwitchAniButton> m_MusicSwitch, m_SoundSwitch;
    engine::Handle<ButtonTouchEffect> m_ShareBtn, m_PrivacyPolicyBtn, m_TermsOfUseBtn, m_CloseBtn;
    engine::Handle<engine::GameObject> m_VibrateSwitch;

protected:
    void Start() override;

private:
    void OnMusicSwitch(bool on);
    void OnSoundSwitch(bool on);
};

}  // namespace ws
