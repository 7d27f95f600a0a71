/*
 * Shows the caller's words in a scrolling list and hands one of them on to the dictionary. OnShow
 * takes the words and fills the list, and Start wires the buttons and fills it again; after that
 * Update keeps the thumb and fades in step with scrolling. Picking a word only records it and asks
 * for the close; OnCloseOver reads that record and opens the dictionary.
 */
#include "puzzle/BonusWordPanel.h"

#include <algorithm>

#include "analytics/AnalyticsManager.h"
#include "dialogs/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/BonusWordRow.h"
#include "puzzle/GameScene.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/LoopScrollRect.h"

namespace ws {
using namespace engine;

void BonusWordPanel::Start() {
    // The listeners hold a handle instead of this, so a tap that arrives after the panel is gone
    // does nothing.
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
    // The dialog is laid out by now: the list takes its view's final height.
    RefreshList();
}

void BonusWordPanel::OnShow(const std::vector<std::any>& Parm) {
    m_ExtraList.clear();
    if (!Parm.empty()) {
        // The pointer form of any_cast gives null on a mismatch instead of throwing; the argument
        // must be exactly a vector of std::string.
        if (const auto* words = std::any_cast<std::vector<std::string>>(&Parm[0]))
            m_ExtraList = *words;
        else
            Log::Warning("BonusWordPanel", "argument 0 is not a word list; nothing to show");
    }
    RefreshList();
}

void BonusWordPanel::RefreshList() {
    // Rounds up so a partly filled last row counts: with three columns, 7 words give (7 + 2) / 3 =
    // 3 rows.
    const int rows = int((m_ExtraList.size() + BonusWordRow::kColumns - 1) / BonusWordRow::kColumns);
    // With no words the list is not refreshed, only hidden, so rows from an earlier fill may
    // remain; Items() checks for this hidden state.
    if (m_Parent) m_Parent->GetGameObject()->SetActive(rows > 0);
    if (m_List && rows > 0) m_List->RefreshScrollView(0, rows);
    if (m_DictionaryBtn) m_DictionaryBtn->SetInteractable(!m_ExtraList.empty());
    if (m_EmptyText) m_EmptyText->GetGameObject()->SetActive(m_ExtraList.empty());
    UpdateScrollThumb();
}

void BonusWordPanel::Update() {
    UpdateScrollThumb();
}

void BonusWordPanel::UpdateScrollThumb() {
    RectTransform* thumb = m_ScrollThumb.Get();
    RectTransform* content = m_Parent.Get();
    auto* track = thumb ? thumb->Parent() : nullptr;
    auto* view = m_List ? m_List->GetGameObject()->TransformAs<RectTransform>() : nullptr;
    if (!thumb || !content || !view || !track) return;
    const float viewHeight = view->Rect().height, contentHeight = content->SizeDelta().y;
    const bool scrolls = content->GetGameObject()->ActiveSelf() && contentHeight > viewHeight + 1;
    track->GetGameObject()->SetActive(scrolls);
    const float y = content->AnchoredPosition().y;
    if (GameObject* fade = m_ListFade.Get()) fade->SetActive(scrolls && y < contentHeight - viewHeight - 4);
    if (GameObject* fade = m_ListFadeTop.Get()) fade->SetActive(scrolls && y > 4);
    // Past this point the content is more than one unit taller than the view, so neither division
    // below can be by zero.
    if (!scrolls) return;
    // The thumb is as tall as the share of the list in view and travels the track as it scrolls.
    auto* trackRect = track->GetGameObject()->TransformAs<RectTransform>();
    const float trackHeight = trackRect ? trackRect->Rect().height : viewHeight;
    // A view of 800 on content of 3200 with a track of 752 gives a thumb of 188; the floor of 60
    // keeps it visible on very long lists.
    const float height = std::max(60.f, trackHeight * viewHeight / contentHeight);
    // Clamped so that a drag past either end does not push the thumb off its track. In the example
    // above, y = 1200 is 1200 / 2400 = 0.5, which puts the thumb 282 below the track's top.
    const float scrolled = std::clamp(y / (contentHeight - viewHeight), 0.f, 1.f);
    thumb->SetSizeDelta({thumb->SizeDelta().x, height});
    thumb->SetAnchoredPosition({0, -(trackHeight - height) * scrolled});
}

std::vector<Handle<GameObject>> BonusWordPanel::Items() const {
    std::vector<Handle<GameObject>> out;
    if (!m_List || !m_Parent || !m_Parent->GetGameObject()->ActiveSelf()) return out;
    for (const Handle<LoopScrollRectItem>& item : m_List->VisualItems())
        if (const auto* row = dynamic_cast<const BonusWordRow*>(item.Get()))
            for (const Handle<GameObject>& chip : row->Chips())
                if (chip && chip->ActiveSelf()) out.push_back(chip);
    return out;
}

void BonusWordPanel::OnClickWord(int index) {
    if (index >= 0 && size_t(index) < m_ExtraList.size()) SelectAndClose(m_ExtraList[size_t(index)]);
}

void BonusWordPanel::SelectAndClose(const std::string& word) {
    // Both fields are set before CloseUI because OnCloseOver depends on them.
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
    // A plain close also ends here, with m_IsShowDic still false, and opens nothing.
    if (!m_IsShowDic || !UIManager::CheckInstance()) return;
    if (GameScene* scene = GameScene::Instance()) scene->ShowExtraDictionary(m_CheckedExtra);
}

}  // namespace ws
