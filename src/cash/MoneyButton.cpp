/*
 * Shows the player's stored coins, counts the number up after a larger rise and flies coins into
 * the icon. A reward event credits the player data first. The burst then sets off its coins and
 * fires the refresh event, which comes back to this counter as the signal to count up. The text on
 * display doubles as the starting value of that count, so no separate "last shown" number has to
 * be kept in step. Build must fill the handles before Start runs, because Start writes to the text
 * and subscribes the handlers that use them.
 */
#include "cash/MoneyButton.h"

#include <charconv>
#include <cmath>

#include "audio/AudioModule.h"
#include "cash/AddCoinInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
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

    // The flying coins' layer: its own canvas above the dialogs.
    GameObject* collect = MakeRect("CoinCollect", go, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* layer = collect->AddComponent<Canvas>();
    layer->SetOverrideSorting(true);
    layer->SetSortingLayer(SortingLayer::UpDialog);

    auto* money = go->AddComponent<MoneyButton>();
    money->m_CoinCollectParent = Handle<RectTransform>(RectOf(collect));
    money->CoinText = Handle<Text>(text);
    money->ShoppingButton = Handle<ButtonTouchEffect>(go->GetComponent<ButtonTouchEffect>());
    money->CoinIconTrf = Handle<Transform>(icon->GetTransform());
    return money;
}

std::string MoneyButton::GetMoneyStr(int Money) {
    // 99999 is still written out, and 100000 is the first count to read "99999+". MoneyChange
    // compares the text with MaxMoney to know that it cannot count from it.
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
    bus.RegisterEvent(EventName::UI_EVENT_COIN_ANIMATION,
                      EventDelegateCallback::Of(this, &MoneyButton::AddCoinAnimation));
    // OnDestroy undoes these three registrations pair by pair, so an event added here needs its
    // removal there. The flag keeps a counter that was never started from removing anything.
    m_Subscribed = true;
    // Written directly and not through MoneyChange, which would take the template's "0" as a start
    // and count up from it.
    ShowCoins();
}

void MoneyButton::OnDestroy() {
    // Comes before the early return, so a running count-up is stopped even when there is nothing
    // to unsubscribe.
    tweener.Kill();
    if (!m_Subscribed || !EventManager::CheckInstance()) return;
    EventManager& bus = EventManager::Instance();
    bus.RemoveEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM,
                    EventDelegateCallback::Of(this, &MoneyButton::MoneyChange));
    bus.RemoveEvent(EventName::GAME_PLAY_CAN_CLICK_BUTTON,
                    EventDelegateCallback::Of(this, &MoneyButton::ControllerBtnEnable));
    bus.RemoveEvent(EventName::UI_EVENT_COIN_ANIMATION,
                    EventDelegateCallback::Of(this, &MoneyButton::AddCoinAnimation));
}

void MoneyButton::SetText(const std::string& text) {
    if (CoinText) CoinText->SetText(text);
}

void MoneyButton::ShowCoins() {
    SetText(GetMoneyStr(PlayerDataModule::Instance().Coin()));
}

// Takes the start from the displayed text and the goal from the player data. With 100 on display,
// 150 stored is a rise of 50 and counts up over a second; 120 is a rise of exactly 20 and is shown
// at once. A fall gives a negative difference, so spending coins is shown at once too.
void MoneyButton::MoneyChange(const EventInfo&) {
    std::string shown = CoinText ? CoinText->GetText() : std::string();
    // Neither text gives a usable start: an empty one has no number, and "99999+" stands for any
    // count from 100000 up.
    if (shown.empty() || shown == MaxMoney) {
        ShowCoins();
        return;
    }
    // Stops the older count-up before a new one takes over the text. The number it had reached is
    // the new start: stopped at 130 on its way to 150, with 200 now stored, the next one runs from
    // 130 to 200.
    tweener.Kill();
    int from = 0;
    // Text that does not begin with a number leaves `from` at 0.
    std::from_chars(shown.data(), shown.data() + shown.size(), from);
    int coins = PlayerDataModule::Instance().Coin();
    if (coins - from <= kCountUpAbove) {
        ShowCoins();
        return;
    }
    m_Shown = float(from);
    // The lambdas hold a handle and not `this`, since the tween may call them after the counter is
    // destroyed; each tests it before use.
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
                      // Reads the stored count again instead of keeping the tween's goal, so a
                      // change made during the count is on display at the end.
                      if (self) self->ShowCoins();
                  });
}

void MoneyButton::ControllerBtnEnable(const EventInfo& info) {
    // The pointer form of any_cast gives null for a value of another type, so such an event is
    // ignored instead of throwing.
    const bool* state = std::any_cast<bool>(&info.Value);
    if (state && ShoppingButton) ShoppingButton->ControllerBtnEnable(*state);
}

void MoneyButton::AddCoinAnimation(const EventInfo& info) {
    const auto* reward = std::any_cast<AddCoinInfo>(&info.Value);
    if (!reward) return;
    // The credit does not wait for the animation, so a burst that is cut short costs the player
    // nothing. With `addCoin` unset the coins fly without any credit.
    if (reward->addCoin) PlayerDataModule::Instance().UpdateMoney(reward->coin, false);
    // The number of flying coins is fixed and does not follow the amount: a reward of 50 and one
    // of 5 both send eight.
    StartCoinAnimationUpDialog(reward->vector3, kBurstCoins, kBurstCallbackDelay, nullptr);
}

engine::GameObject* MoneyButton::MakeCoin(engine::Vec3 worldPosition) {
    using namespace engine;
    GameObject* coin =
        MakeRect("FlyCoin", m_CoinCollectParent->GetGameObject(), {0.5f, 0.5f}, {0, 0}, {84, 84});
    if (Image* image = AddImage(coin, "Textures/icons/coin.png")) {
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
    }
    // Placed in world space after it has its parent; Fly then reads the resulting local position
    // as the start of the path. The coin starts at 1.3 times its size and stays inactive until
    // Burst sets it off.
    coin->GetTransform()->SetPosition(worldPosition);
    coin->GetTransform()->SetLocalScale(Vec3::One() * 1.3f);
    coin->SetActive(false);
    return coin;
}

void MoneyButton::StartCoinAnimationUpDialog(engine::Vec3 startPosition, int number, float callbackDelayTime,
                                             std::function<void()> completeCallback, bool) {
    // Without a visible counter, a layer or an icon there is nothing to animate. The count is
    // still brought up to date and the callback still runs, so a caller waiting for it is not left
    // hanging.
    if (!GetGameObject()->ActiveInHierarchy() || !m_CoinCollectParent || !CoinIconTrf) {
        tweener.Kill();
        ShowCoins();
        if (completeCallback) completeCallback();
        return;
    }
    AudioModule::Instance().PlayAudioEffect("coin_collect_start");
    std::vector<engine::Handle<engine::GameObject>> coins;
    for (int i = 0; i < number; ++i) coins.emplace_back(MakeCoin(startPosition));
    StartCoroutine(Burst(std::move(coins), callbackDelayTime, std::move(completeCallback)));
}

// With eight coins and a delay of 0.5 s, coins leave from about 0.05 s to 0.4 s, the refresh comes
// at 0.9 s and the callback at 1.2 s. A flight takes 0.7 s, so the first lands at about 0.75 s and
// the last at 1.1 s, while the counter is already counting. The parameters are taken by value
// because the coroutine keeps using them after its caller has returned.
engine::Routine MoneyButton::Burst(std::vector<engine::Handle<engine::GameObject>> coins,
                                   float callbackDelayTime, std::function<void()> completeCallback) {
    for (auto& coin : coins) {
        co_await engine::WaitForSeconds(kCoinInterval);
        // A coin may have been destroyed during the waits; its turn then passes without a flight.
        if (coin) {
            coin->SetActive(true);
            Fly(coin.Get());
        }
    }
    co_await engine::WaitForSeconds(callbackDelayTime);
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM);
    co_await engine::WaitForSeconds(0.3f);
    if (completeCallback) completeCallback();
}

void MoneyButton::Fly(engine::GameObject* coin) {
    using namespace engine;
    Handle<Transform> t(coin->GetTransform());
    const Vec3 s = t->LocalPosition();
    const Vec3 e{s.x + float(Random::Range(-kDriftRange, kDriftRange)),
                 s.y + float(Random::Range(-kDriftRange, kDriftRange)), 0};
    // The icon's place in the layer's own space, where the coins move. It is taken once at launch,
    // so an icon that moves during the flight is not followed.
    const Vec3 target = m_CoinCollectParent->WorldToLocal(CoinIconTrf->Position());
    // Leaves the drift's end going up or down and reaches the icon going sideways.
    const Vec3 p1{e.x, e.y + (target.y - e.y) / 3, -1};
    // With e at (90, -60) and the target at (300, 600), p1 is (90, 160) and p2 is (230, 600).
    const Vec3 p2{target.x - (target.x - e.x) / 3, target.y, -1};
    // Shared by the tween's getter and setter, so it lives as long as they do, past the end of
    // this method.
    auto progress = std::make_shared<float>(0.f);
    ++m_Flying;
    Handle<MoneyButton> self(this);
    Sequence flight = Sequence::Create();
    flight.Append(DOLocalMove(t, e, kDriftSeconds))
        .Append(Tweens::To([progress] { return *progress; },
                           [t, e, p1, p2, target, progress](float u) {
                               *progress = u;
                               if (!t) return;
                               const float v = 1 - u;
                               // Cubic Bezier curve: u = 0 gives e and u = 1 gives the target, so
                               // it joins the drift without a jump. Halfway the four points weigh
                               // 1/8, 3/8, 3/8 and 1/8.
                               t->SetLocalPosition(e * (v * v * v) + p1 * (3 * v * v * u) +
                                                   p2 * (3 * v * u * u) + target * (u * u * u));
                           },
                           1.f, kFlySeconds))
        .Join(DOScale(t, 1.f, kFlySeconds))
        .AppendCallback([t, self] {
            AudioModule::Instance().PlayAudioEffect("coin_collect");
            // Pairs with the increment at launch. Counter and coin are tested apart, as either may
            // be gone before the other.
            if (self) --self->m_Flying;
            if (t) GameObject::Destroy(t->GetGameObject());
        });
}

}  // namespace ws
