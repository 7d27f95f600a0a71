#include "game/SettingPanel.h"

#include "analytics/AnalyticsManager.h"
#include "dialogs/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "player/PlayerDataModule.h"
#include "util/NativeUtil.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/SwitchAniButton.h"

namespace ws {

void SettingPanel::Start() {
    PlayerDataModule& player = PlayerDataModule::Instance();
    engine::Handle<SettingPanel> self(this);
    if (m_MusicSwitch)
        m_MusicSwitch->AddListener(player.AudioMusicState(), [self](bool on) {
            if (self) self->OnMusicSwitch(on);
        });
    if (m_SoundSwitch)
        m_SoundSwitch->AddListener(player.AudioEffectState(), [self](bool on) {
            if (self) self->OnSoundSwitch(on);
        });
    if (m_Content) m_Content->SetSizeDelta({kWidth, kHeight});
    if (m_VibrateSwitch) m_VibrateSwitch->SetActive(false);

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
}

void SettingPanel::OnMusicSwitch(bool on) {
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_Setting_MusicSwitch);
    PlayerDataModule::Instance().SetAudioMusicState(on);
}

void SettingPanel::OnSoundSwitch(bool on) {
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_Setting_AudioSwitch);
    PlayerDataModule::Instance().SetAudioEffectState(on);
}

}  // namespace ws
