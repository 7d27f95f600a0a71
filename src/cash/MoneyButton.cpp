#include "cash/MoneyButton.h"

#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "player/PlayerDataModule.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {

MoneyButton* MoneyButton::Build(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 pos) {
    using namespace engine;
    GameObject* go =
        MakeButton("MoneyButton", parent, "Textures/ui/counter_bg.png", "", 0, anchor, pos, {300, 96});
    if (!go) return nullptr;
    GameObject* icon = MakeRect("CoinIcon", go, {0, 0.5f}, {0, 0.5f}, {-14, 3}, {96, 96});
    if (Image* image = AddImage(icon, "Textures/icons/coin.png")) {
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
    }
    GameObject* count = MakeStretch("CoinText", go, 104, 74, 0, 6);
    Text* text = AddText(count, "0", 44, Color::White(), TextAnchor::MiddleCenter);
    // The plus badge says "shop" without words.
    GameObject* plus = MakeRect("Plus", go, {1, 0.5f}, {-40, 2}, {68, 72});
    AddImage(plus, "Textures/skins/theme_1/CommonCircleBtn.png")->SetRaycastTarget(false);
    GameObject* plusLabel = MakeStretch("Label", plus, 0, 0, 0, 10);
    AddText(plusLabel, "+", 52, Color::White());

    auto* money = go->AddComponent<MoneyButton>();
    money->CoinText = Handle<Text>(text);
    money->ShoppingButton = Handle<ButtonTouchEffect>(go->GetComponent<ButtonTouchEffect>());
    money->CoinIconTrf = Handle<Transform>(icon->Transform());
    return money;
}

std::string MoneyButton::GetMoneyStr(int Money) {
    return Money >= kMaxShown ? std::string(MaxMoney) : std::to_string(Money);
}

void MoneyButton::AddListener(std::function<void()> ShoppingCartButtonClick) {
    if (!ShoppingButton || !ShoppingCartButtonClick) return;
    ShoppingButton->AddListener(std::move(ShoppingCartButtonClick));
}

void MoneyButton::Start() {
    EventManager& bus = EventManager::Instance();
    bus.RegisterEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM,
                      EventDelegateCallback::Of(this, &MoneyButton::MoneyChange));
    bus.RegisterEvent(EventName::GAME_PLAY_CAN_CLICK_BUTTON,
                      EventDelegateCallback::Of(this, &MoneyButton::ControllerBtnEnable));
    m_Subscribed = true;
    ShowCoins();
}

void MoneyButton::OnDestroy() {
    tweener.Kill();
    if (!m_Subscribed || !EventManager::CheckInstance()) return;
    EventManager& bus = EventManager::Instance();
    bus.RemoveEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM,
                    EventDelegateCallback::Of(this, &MoneyButton::MoneyChange));
    bus.RemoveEvent(EventName::GAME_PLAY_CAN_CLICK_BUTTON,
                    EventDelegateCallback::Of(this, &MoneyButton::ControllerBtnEnable));
}

void MoneyButton::SetText(const std::string& text) {
    if (CoinText) CoinText->SetText(text);
}

void MoneyButton::ShowCoins() {
    SetText(GetMoneyStr(PlayerDataModule::Instance().Coin()));
}

void MoneyButton::MoneyChange(const EventInfo&) {
    std::string shown = CoinText ? CoinText->GetText() : std::string();
    if (shown.empty() || shown == MaxMoney) {
        ShowCoins();
        return;
    }
    tweener.Kill();
    int from = 0;
    std::from_chars(shown.data(), shown.data() + shown.size(), from);
    int coins = PlayerDataModule::Instance().Coin();
    if (coins - from <= kCountUpAbove) {
        ShowCoins();
        return;
    }
    m_Shown = float(from);
    engine::Handle<MoneyButton> self(this);
    tweener = engine::Tweens::To([self] { return self ? self->m_Shown : 0.f; },
                                 [self](float v) {
                                     if (!self) return;
                                     self->m_Shown = v;
                                     self->SetText(GetMoneyStr(int(std::floor(v))));
                                 },
                                 float(coins), kCountUpSeconds)
                  .SetLink([self] { return bool(self); })
                  .OnComplete([self] {
                      if (self) self->ShowCoins();
                  });
}

void MoneyButton::ControllerBtnEnable(const EventInfo& info) {
    const bool* state = std::any_cast<bool>(&info.Value);
    if (state && ShoppingButton) ShoppingButton->ControllerBtnEnable(*state);
}

}  // namespace ws
