#include "puzzle/BonusWordPanel.h"

#include "analytics/AnalyticsManager.h"
#include "dialogs/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/GameScene.h"
#include "puzzle/TextFields.h"
#include "widgets/ButtonTouchEffect.h"

namespace ws {
using namespace engine;

void BonusWordPanel::Start() {
    Handle<BonusWordPanel> self = GetHandle<BonusWordPanel>();
    if (m_DictionaryBtn)
        m_DictionaryBtn->AddListener([self] {
            if (self) self->OnClickDictionaryBtn();
        });
    if (m_CloseBtn)
        m_CloseBtn->AddListener([self] {
            if (self) self->OnBackBtnClick();
        });
    m_IsShowDic = false;
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Show_Game_ExtralWord);
}

void BonusWordPanel::OnShow(const std::vector<std::any>& Parm) {
    for (Handle<GameObject>& item : m_Items)
        if (item) Object::Destroy(item.Get());
    m_Items.clear();
    if (Parm.empty()) return;
    const auto* words = std::any_cast<std::vector<std::string>>(&Parm[0]);
    if (!words) {
        Log::Warning("BonusWordPanel", "argument 0 is not a word list; nothing to show");
        return;
    }
    m_ExtraList = *words;
    Handle<BonusWordPanel> self = GetHandle<BonusWordPanel>();
    for (const std::string& word : m_ExtraList) {
        if (!m_ItemObj || !m_Parent) break;
        GameObject* item =
            Templates::Instantiate<RectTransform>(m_ItemObj, m_Parent->GetGameObject(), "BonusWord");
        if (!item) continue;
        item->SetActive(true);
        std::string upper;
        text::AppendUpperUtf8(word, upper);
        if (Text* label = item->GetComponentInChildren<Text>(true)) label->SetText(upper);
        if (auto* btn = item->GetComponent<ButtonTouchEffect>())
            btn->AddListener([self, word] {
                if (self) self->SelectAndClose(word);
            });
        m_Items.emplace_back(item);
    }
    if (m_DictionaryBtn) m_DictionaryBtn->SetInteractable(!m_ExtraList.empty());
    if (m_EmptyText) m_EmptyText->GetGameObject()->SetActive(m_ExtraList.empty());
}

void BonusWordPanel::SelectAndClose(const std::string& word) {
    m_IsShowDic = true;
    m_CheckedExtra = word;
    UIManager::Instance().CloseUI(this);
}

void BonusWordPanel::OnClickDictionaryBtn() {
    SelectAndClose(m_ExtraList.empty() ? std::string() : m_ExtraList.front());
}

void BonusWordPanel::OnBackBtnClick() {
    UIManager::Instance().CloseUI(this);
}

void BonusWordPanel::OnCloseOver() {
    if (!m_IsShowDic || !UIManager::CheckInstance()) return;
    if (GameScene* scene = GameScene::Instance()) scene->ShowExtraDictionary(m_CheckedExtra);
}

}  // namespace ws
