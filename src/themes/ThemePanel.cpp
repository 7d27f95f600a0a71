/*
 * Feeds the theme list to a grid that asks for each card by index, and moves the background
 * between sorting layers while the dialog is up. OnShow installs the fill callback before
 * ShowList, which needs it to fill the cards. Start raises the background and OnCloseOver lowers
 * it again.
 */
#include "themes/ThemePanel.h"

#include "analytics/AnalyticsManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "themes/EffectLayerManager.h"
#include "themes/ThemeItem.h"
#include "themes/ThemeSwapController.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/CircularScrollRect.h"

namespace ws {

void ThemePanel::OnShow(const std::vector<std::any>&) {
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Show_ThemeDialog);
    CircularScrollRect* grid = ItemsList.Get();
    if (!grid) return;
    // Each card is filled from the list as it comes into view; the current theme is read once per
    // opening, as a choice closes the dialog.
    ThemeSwapController& themes = ThemeSwapController::Instance();
    const std::string current = themes.CurrentThemeId();
    // The id is captured by value because the callback outlives this call. The list is fetched
    // anew each time, and an index outside it leaves the card as it was.
    grid->Init([current](engine::GameObject* cell, int index) {
        const auto& list = ThemeSwapController::Instance().GetThemeDataList();
        ThemeItem* item = cell ? cell->GetComponent<ThemeItem>() : nullptr;
        if (item && index >= 0 && index < int(list.size())) item->InitUI(list[size_t(index)], current);
    });
    const auto& list = themes.GetThemeDataList();
    // Stays at the first entry when the current theme is not in the list.
    int currentIndex = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].ThemeId == current) currentIndex = int(i);
    // Opens with the current theme's row in view.
    grid->ShowList(int(list.size()), currentIndex);
}

std::vector<engine::Handle<ThemeItem>> ThemePanel::Items() const {
    std::vector<engine::Handle<ThemeItem>> items;
    // Cells whose card does not exist now have an empty handle and are skipped, so the result can
    // be shorter than the theme list.
    if (const CircularScrollRect* grid = ItemsList.Get())
        for (const CellInfo& cell : grid->CellInfos())
            if (engine::GameObject* go = cell.obj.Get())
                if (ThemeItem* item = go->GetComponent<ThemeItem>()) items.emplace_back(item);
    return items;
}

void ThemePanel::Start() {
    UIBase::Start();
    if (CloseButton)
        CloseButton->AddListener(
            [] { AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_ThemeDialog_Close); });
    if (EffectLayerManager* layers = EffectLayerManager::Instance()) layers->SetCanvasLayer(SortLayer::UpUI);
}

// Undoes the raise made in Start, and does so before the home animation is triggered, so the
// background is already back below the interface when the home screen comes in.
void ThemePanel::OnCloseOver() {
    if (EffectLayerManager* layers = EffectLayerManager::Instance())
        layers->SetCanvasLayer(SortLayer::Default);
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_PLAY_HOME_ANI);
}

}  // namespace ws
