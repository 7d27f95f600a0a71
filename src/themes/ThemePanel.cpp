#include "themes/ThemePanel.h"

#include "analytics/AnalyticsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "themes/EffectLayerManager.h"
#include "themes/ThemeItem.h"
#include "themes/ThemeSwapController.h"
#include "widgets/ButtonTouchEffect.h"

namespace ws {

void ThemePanel::OnShow(const std::vector<std::any>&) {
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Show_ThemeDialog);
    for (const auto& item : m_Items)
        if (item) engine::Object::Destroy(item->GetGameObject());
    m_Items.clear();
    engine::RectTransform* parent = ItemsTransform.Get();
    if (!parent) return;
    ThemeSwapController& themes = ThemeSwapController::Instance();
    const std::string current = themes.CurrentThemeId();
    const auto& list = themes.GetThemeDataList();
    const float rowWidth = kColumns * ThemeItem::kWidth + (kColumns - 1) * kColumnGap;
    for (size_t i = 0; i < list.size(); ++i) {
        engine::GameObject* go =
            engine::Templates::Instantiate(ThemeItem::TemplatePath, parent->GetGameObject());
        ThemeItem* item = go ? go->GetComponent<ThemeItem>() : nullptr;
        if (!item) continue;
        go->SetActive(true);
        const int col = int(i) % kColumns, row = int(i) / kColumns;
        auto* rect = go->TransformAs<engine::RectTransform>();
        rect->SetAnchoredPosition(
            {-rowWidth / 2 + ThemeItem::kWidth / 2 + col * (ThemeItem::kWidth + kColumnGap),
             -20 - ThemeItem::kHeight / 2 - row * kRowPitch});
        item->InitUI(list[i], current);
        m_Items.emplace_back(item);
    }
    const int rows = (int(list.size()) + kColumns - 1) / kColumns;
    parent->SetSizeDelta({parent->SizeDelta().x, 40 + ThemeItem::kHeight + (rows - 1) * kRowPitch});
}

void ThemePanel::Start() {
    UIBase::Start();
    if (CloseButton)
        CloseButton->AddListener(
            [] { AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_ThemeDialog_Close); });
    if (EffectLayerManager* layers = EffectLayerManager::Instance()) layers->SetCanvasLayer(SortLayer::UpUI);
}

void ThemePanel::OnCloseOver() {
    if (EffectLayerManager* layers = EffectLayerManager::Instance())
        layers->SetCanvasLayer(SortLayer::Default);
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_PLAY_HOME_ANI);
}

}  // namespace ws
