/*
 * Fills one card from a theme and the player's level, and turns a tap into a theme choice. InitUI
 * can run again on the same card, so it sets each mark both ways and replaces the tap listener.
 * Click then works from the data InitUI stored.
 */
#include "themes/ThemeItem.h"

#include <cctype>

#include "analytics/AnalyticsManager.h"
#include "audio/AudioModule.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/PlayerDataModule.h"
#include "themes/ThemeSwapController.h"

namespace ws {
namespace {
// Only the first letter changes. The cast matters because toupper is undefined for negative char
// values.
std::string Title(std::string id) {
    if (!id.empty()) id[0] = char(std::toupper(static_cast<unsigned char>(id[0])));
    return id;
}
}  // namespace

void ThemeItem::InitUI(const ThemeData& theme, const std::string& currentThemeId) {
    m_ThemeData = theme;
    // With CompleteLevel 10, level index 9 is still locked and 10 opens the theme. Index 10 means
    // ten levels are done, so the label below shows the number unchanged.
    m_Available = PlayerDataModule::Instance().CurrentLevel() >= theme.CompleteLevel;
    const bool current = m_Available && theme.ThemeId == currentThemeId;
    if (BgImage) {
        BgImage->GetGameObject()->SetActive(m_Available);
        if (m_Available)
            BgImage->SetSprite(ThemeSwapController::Instance().GetThemeSmallBG(theme.PreviewPath));
    }
    if (Selected) Selected->SetActive(current);
    if (UnLock) UnLock->SetActive(m_Available && !current);
    if (Locked) Locked->SetActive(!m_Available);
    if (LevelText) {
        LevelText->GetGameObject()->SetActive(!m_Available);
        LevelText->SetText("Complete\nLevel " + std::to_string(theme.CompleteLevel));
    }
    if (NameText) NameText->SetText(Title(theme.ThemeId));
    if (m_Button) {
        // Without this a refilled card would keep its earlier listeners, and one tap would run
        // Click several times.
        m_Button->onClick.RemoveAllListeners();
        if (m_Available) {
            engine::Handle<ThemeItem> self(this);
            m_Button->onClick.AddListener([self] {
                if (ThemeItem* item = self.Get()) item->Click();
            });
        }
    }
}

void ThemeItem::Click() {
    if (!m_Available) return;
    AudioModule::Instance().PlayAudioEffect("click");
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_ThemeDialog_ThemeBtn, m_ThemeData.ThemeId);
    // A copy, so the choice keeps its data even if this card is refilled meanwhile.
    const ThemeData chosen = m_ThemeData;
    ThemeSwapController::Instance().CheckedTheme(chosen);
    UIManager::Instance().CloseUI(UIPath::ThemePanel);
}

}  // namespace ws
