/*
 * Checks the player's saved state: coins, props, wheel tokens, rewards, activity days and server
 * identity. Most tests take the module from Data(), prepare state through its setters or by
 * writing keys straight to the preference store, act, and then compare the getters, the stored
 * values and the published events. The store, the event bus and the module instance are shared by
 * all rows of a table inside one test, so a row that needs a clean start resets them itself.
 * Listen() has to run before the action whose events are counted. The reward mappings are static
 * functions, tested with fixed rolls so that no random draw is involved.
 */
#include "player/PlayerDataModule.h"

#include <functional>
#include <limits>

#include "PlayerFixture.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/EventName.h"
#include "player/GameDefine.h"
#include "player/InternationalizationDefine.h"
#include "player/PlayerDate.h"
#include "player/PrefsUtil.h"

namespace ws::test {
namespace {

using engine::PlayerPrefs;
using T = RewardType::Type;
using PlayerDataTest = PlayerTest;

TEST_F(PlayerDataTest, NewInstallDefaults) {
    auto& d = Data();
    EXPECT_EQ(d.Coin(), 200);
    EXPECT_EQ(d.PropHintLetterNum(), 0);
    EXPECT_EQ(d.PropWinnowerNum(), 0);
    EXPECT_EQ(d.PropRocketNum(), 0);
    EXPECT_EQ(d.CurrentLevel(), 0);
    EXPECT_TRUE(d.AudioMusicState());
    EXPECT_TRUE(d.AudioEffectState());
    EXPECT_EQ(d.UID(), -1);
    EXPECT_EQ(d.PID(), "");
    EXPECT_EQ(d.LuckyPlateNum(), 0);
    EXPECT_EQ(d.PiggyBankCoins(), 0);
    // The remote configuration is not ready, so vibration defaults to off.
    EXPECT_EQ(d.VibrateState(), 0);
    // The offer needs a flag that CheckDailyReward() stores, and nothing has stored it yet in an
    // empty store.
    EXPECT_FALSE(d.CanShowDailyRewardDialog());
    EXPECT_FALSE(d.IsCashAvailable());
}

TEST_F(PlayerDataTest, PropertiesWriteThroughToTheStore) {
    auto& d = Data();
    d.SetCurrentLevel(41);
    d.SetAudioEffectState(false);
    d.SetAudioMusicState(false);
    d.SetVibrateState(2);
    d.SetPID("r-17");
    d.SetUID(9);
    EXPECT_EQ(PlayerPrefs::GetInt(GameDefine::CurrentLevel), 41);
    EXPECT_EQ(PlayerPrefs::GetString(GameDefine::AudioEffectState), "0");
    EXPECT_EQ(PlayerPrefs::GetString(GameDefine::AudioMusicState), "0");
    // A second instance reads the same values: nothing is cached.
    d.Destroy();
    auto& again = Data();
    EXPECT_EQ(again.CurrentLevel(), 41);
    EXPECT_FALSE(again.AudioEffectState());
    EXPECT_FALSE(again.AudioMusicState());
    EXPECT_EQ(again.VibrateState(), 2);
    EXPECT_EQ(again.PID(), "r-17");
    EXPECT_EQ(again.UID(), 9);
}

// Other modules read these keys straight from the store, so each value must be written with the
// kind they read it back with: a bool as the text "1"/"0", an int as an int, a text as a text.
TEST_F(PlayerDataTest, EachValueIsStoredWithItsKind) {
    enum class Kind { Int, Text };
    struct Case {
        const char* key;
        std::function<void(PlayerDataModule&)> set;
        Kind kind;
        int32_t intValue;
        // Null in the Int rows, where it is not read.
        const char* textValue;
    };
    // The expected numbers build on the defaults of an empty store: UpdateMoney(5) gives 205
    // because a new player starts with 200 coins, and one BalanceLevelUp() stores 2.
    const Case cases[] = {
        {GameDefine::CurrentLevel, [](auto& d) { d.SetCurrentLevel(4); }, Kind::Int, 4, nullptr},
        {GameDefine::VibrateState, [](auto& d) { d.SetVibrateState(2); }, Kind::Int, 2, nullptr},
        {GameDefine::PlayerUID, [](auto& d) { d.SetUID(77); }, Kind::Int, 77, nullptr},
        {GameDefine::PiggyBankCoins, [](auto& d) { d.SetPiggyBankCoins(30); }, Kind::Int, 30, nullptr},
        {GameDefine::PlayerCoin, [](auto& d) { d.UpdateMoney(5, false); }, Kind::Int, 205, nullptr},
        {GameDefine::PropHintLetterNum, [](auto& d) { d.AddProp(PropType::HintLetter, 2, false); }, Kind::Int,
         2, nullptr},
        {GameDefine::PropWinnowerNum, [](auto& d) { d.SetPropWinnowerNum(3); }, Kind::Int, 3, nullptr},
        {GameDefine::PropRocketNum, [](auto& d) { d.SetPropRocketNum(1); }, Kind::Int, 1, nullptr},
        {GameDefine::LuckyPlateNum, [](auto& d) { d.AddLuckyPlateNum(1, false); }, Kind::Int, 1, nullptr},
        {GameDefine::PlayerBalanceLevel, [](auto& d) { d.BalanceLevelUp(); }, Kind::Int, 2, nullptr},
        {GameDefine::PlayerBalanceConfig, [](auto& d) { d.SetBalanceConfig(3); }, Kind::Int, 3, nullptr},
        {GameDefine::AudioEffectState, [](auto& d) { d.SetAudioEffectState(true); }, Kind::Text, 0, "1"},
        {GameDefine::AudioMusicState, [](auto& d) { d.SetAudioMusicState(false); }, Kind::Text, 0, "0"},
        {GameDefine::DailyRewardShow, [](auto& d) { d.CheckDailyReward(); }, Kind::Text, 0, "1"},
        {GameDefine::DailyRewardDate, [](auto& d) { d.ShowDailyRewardRecord(); }, Kind::Text, 0,
         "2024-03-13 12:00:00"},
        {GameDefine::PlayerID, [](auto& d) { d.SetPID("r-1"); }, Kind::Text, 0, "r-1"},
        {GameDefine::Balance, [](auto& d) { d.UpdateBalance(Decimal::FromInt(2)); }, Kind::Text, 0, "2"},
    };
    // Serves as the default for reads. No row stores this number, so getting it back means that no
    // int was found under the key.
    constexpr int32_t kNoInt = std::numeric_limits<int32_t>::min();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Without this, values from earlier rows would add up and the expected results would
        // depend on the order of the table.
        PlayerPrefs::DeleteAll();
        c.set(Data());
        ASSERT_TRUE(PlayerPrefs::HasKey(c.key));
        if (c.kind == Kind::Int) {
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, kNoInt), c.intValue);
            // Reading with the other kind must give the default back. This is what catches a value
            // written as the wrong kind, since HasKey() alone would accept it.
            EXPECT_EQ(PlayerPrefs::GetString(c.key, "-"), "-");
        } else {
            EXPECT_EQ(PlayerPrefs::GetString(c.key, "-"), c.textValue);
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, kNoInt), kNoInt);
        }
    }
}

TEST_F(PlayerDataTest, CoinsNeverGoBelowZero) {
    auto& d = Data();
    std::vector<int32_t> seen;
    // This notifier belongs to the module and is separate from the event bus. It receives the new
    // total, not the difference.
    d.SetCoinCountChange.Add(
        PlayerDataModule::SetCountChange::Bind(this, [&](int32_t c) { seen.push_back(c); }));
    Listen(EventName::UI_EVENT_REFRESH_MONEY_NUM);

    // Written straight to the store, so the notifier does not see the 120.
    PrefsUtil::SetInt(GameDefine::PlayerCoin, 120);
    // 120 - 500 would be -380, and the balance stops at 0. Passing false holds back the bus event
    // only: the notifier still receives the 0.
    d.UpdateMoney(-500, false);
    EXPECT_EQ(d.Coin(), 0);
    EXPECT_EQ(Published(EventName::UI_EVENT_REFRESH_MONEY_NUM), 0u);

    d.UpdateMoney(0, true);  // no change, no notice
    d.UpdateMoney(75, true);
    EXPECT_EQ(d.Coin(), 75);
    EXPECT_EQ(Published(EventName::UI_EVENT_REFRESH_MONEY_NUM), 1u);
    // Two entries for three updates: the zero change in between told nobody.
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 75}));

    // A huge credit is pinned instead of wrapping negative.
    PrefsUtil::SetInt(GameDefine::PlayerCoin, std::numeric_limits<int32_t>::max() - 1);
    // The sum would be 9 above the largest int32_t.
    d.UpdateMoney(10, false);
    EXPECT_EQ(d.Coin(), std::numeric_limits<int32_t>::max());
}

// An owned prop is spent first, and coins are touched only when none is owned. A refused use
// changes neither count and publishes nothing.
TEST_F(PlayerDataTest, TryUsePropSpendsAPropOrItsPrice) {
    struct Case {
        PropType prop;
        int32_t owned, coins;
        bool used;
        int32_t ownedAfter, coinsAfter;
        size_t moneyEvents, propEvents;
    };
    // Each price is met at its edge or exactly: a Rocket costs 200, so 199 coins are refused and
    // 200 leave 0. With 2 Winnowers and 1000 coins, one Winnower goes and the coins stay.
    const Case cases[] = {
        {PropType::Rocket, 0, 199, false, 0, 199, 0, 0}, {PropType::Rocket, 0, 200, true, 0, 0, 1, 0},
        {PropType::HintLetter, 1, 0, true, 0, 0, 0, 1},  {PropType::HintLetter, 0, 99, false, 0, 99, 0, 0},
        {PropType::Winnower, 0, 150, true, 0, 0, 1, 0},  {PropType::Winnower, 2, 1000, true, 1, 1000, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(PropTypeName(c.prop)) + " owned " + std::to_string(c.owned) + " coins " +
                     std::to_string(c.coins));
        PlayerPrefs::DeleteAll();
        // Published() counts everything recorded since the last clear, so events of the previous
        // row would be counted again.
        m_Events.clear();
        // Listen() adds a new callback on each call. If the old ones stayed, one event would be
        // recorded several times in later rows.
        EventManager::Instance().RemoveAllEvent();
        Listen(EventName::UI_EVENT_REFRESH_MONEY_NUM);
        Listen(EventName::UI_EVENT_REFRESH_PROP_NUM);
        auto& d = Data();
        PrefsUtil::SetInt(GameDefine::PlayerCoin, c.coins);
        // Adding 0 does nothing, which suits the rows that own no prop. Passing false keeps this
        // setup out of the event counts below.
        d.AddProp(c.prop, c.owned, false);

        EXPECT_EQ(d.TryUseProp(c.prop), c.used);
        EXPECT_EQ(d.GetPropNum(c.prop), c.ownedAfter);
        EXPECT_EQ(d.Coin(), c.coinsAfter);
        EXPECT_EQ(Published(EventName::UI_EVENT_REFRESH_MONEY_NUM), c.moneyEvents);
        // Fatal on a mismatch, because the next step reads the first recorded value and must not
        // run on an empty list.
        ASSERT_EQ(Published(EventName::UI_EVENT_REFRESH_PROP_NUM), c.propEvents);
        if (c.propEvents) {
            EXPECT_EQ(std::any_cast<PropType>(Values(EventName::UI_EVENT_REFRESH_PROP_NUM)[0]), c.prop);
        }
    }
}

TEST_F(PlayerDataTest, PricesAndUnknownProps) {
    auto& d = Data();
    EXPECT_EQ(d.GetPropCost(PropType::HintLetter), 100);
    EXPECT_EQ(d.GetPropCost(PropType::Winnower), 150);
    EXPECT_EQ(d.GetPropCost(PropType::Rocket), 200);
    // A value with no matching prop. It costs 0, so a check of the price alone would let any
    // player afford it.
    const auto bogus = PropType(7);
    EXPECT_EQ(d.GetPropCost(bogus), 0);
    EXPECT_EQ(d.GetPropNum(bogus), 0);
    // Free of charge would be a gift: an unknown prop is never "used".
    EXPECT_FALSE(d.TryUseProp(bogus));
    EXPECT_EQ(d.Coin(), 200);
}

TEST_F(PlayerDataTest, AddPropIgnoresNonPositiveCountsAndPublishesOnRequest) {
    auto& d = Data();
    Listen(EventName::UI_EVENT_REFRESH_PROP_NUM);
    d.AddProp(PropType::Rocket, 0, true);
    // A negative count is ignored rather than subtracted, so AddProp() cannot be used to take
    // props away.
    d.AddProp(PropType::Rocket, -3, true);
    EXPECT_EQ(d.PropRocketNum(), 0);
    EXPECT_EQ(Published(EventName::UI_EVENT_REFRESH_PROP_NUM), 0u);
    d.AddProp(PropType::Rocket, 2, false);
    EXPECT_EQ(Published(EventName::UI_EVENT_REFRESH_PROP_NUM), 0u);
    d.AddProp(PropType::Rocket, 1, true);
    EXPECT_EQ(d.PropRocketNum(), 3);
    ASSERT_EQ(Published(EventName::UI_EVENT_REFRESH_PROP_NUM), 1u);
    EXPECT_EQ(std::any_cast<PropType>(Values(EventName::UI_EVENT_REFRESH_PROP_NUM)[0]), PropType::Rocket);
}

TEST_F(PlayerDataTest, PropNotifiersReachOnlyTheirOwnSubscribers) {
    auto& d = Data();
    std::vector<int32_t> rockets, winnowers;
    // Kept in a variable because the same delegate is needed again to unsubscribe. Both delegates
    // share one owner, and the last argument gives them different numbers.
    auto onRocket = PlayerDataModule::SetCountChange::Bind(
        this, [&](int32_t c) { rockets.push_back(c); }, 1);
    auto onWinnower = PlayerDataModule::SetCountChange::Bind(
        this, [&](int32_t c) { winnowers.push_back(c); }, 2);
    d.AddPropNumChangeAction(PropType::Rocket, onRocket);
    d.AddPropNumChangeAction(PropType::Winnower, onWinnower);
    d.AddPropNumChangeAction(PropType(9), onWinnower);  // ignored

    // The notifier runs even though no bus event was asked for. The plain setter on the next line
    // triggers its notifier as well.
    d.AddProp(PropType::Rocket, 2, false);
    d.SetPropWinnowerNum(5);
    d.AddProp(PropType::HintLetter, 1, false);
    EXPECT_EQ(rockets, std::vector<int32_t>{2});
    EXPECT_EQ(winnowers, std::vector<int32_t>{5});

    d.RemovePropNumChangeAction(PropType::Rocket, onRocket);
    // The count does change to 1 here, but after the removal the recorded list stays as it was.
    d.SetPropRocketNum(1);
    EXPECT_EQ(rockets, std::vector<int32_t>{2});
}

TEST_F(PlayerDataTest, LuckyPlateTokensStayWithinZeroAndThree) {
    struct Case {
        int32_t start, num;
        bool show;
        int32_t expected;
        size_t events;
    };
    // An event needs both the request and a real change. At 3 tokens, adding 1 changes nothing and
    // stays silent. 1 + 5 is cut to 3 but was not to be shown. 1 - 5 stops at 0 and is published.
    const Case cases[] = {
        {2, 1, true, 3, 1}, {3, 1, true, 3, 0}, {1, 5, false, 3, 0}, {0, 1, true, 1, 1}, {1, -5, true, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.num));
        m_Events.clear();
        EventManager::Instance().RemoveAllEvent();
        Listen(EventName::LUCKYPLATE_UPDATE_NUM);
        auto& d = Data();
        // Runs after Listen(), so the rows that expect 0 events also show that the plain setter
        // publishes nothing.
        d.SetLuckyPlateNum(c.start);
        d.AddLuckyPlateNum(c.num, c.show);
        EXPECT_EQ(d.LuckyPlateNum(), c.expected);
        EXPECT_EQ(Published(EventName::LUCKYPLATE_UPDATE_NUM), c.events);
    }
}

TEST_F(PlayerDataTest, AWheelSpinSpendsOneTokenWhileSubscribed) {
    // The module has to exist before the first spin, because its own subscription is what spends
    // the token.
    auto& d = Data();
    Listen(EventName::LUCKYPLATE_UPDATE_NUM);
    // With no tokens left, a spin neither goes below zero nor publishes an update.
    EventManager::Instance().TriggerEvent(EventName::GAME_TRUNTABLE_SPIN);
    EXPECT_EQ(d.LuckyPlateNum(), 0);
    EXPECT_EQ(Published(EventName::LUCKYPLATE_UPDATE_NUM), 0u);

    d.SetLuckyPlateNum(2);
    EventManager::Instance().TriggerEvent(EventName::GAME_TRUNTABLE_SPIN);
    EXPECT_EQ(d.LuckyPlateNum(), 1);
    EXPECT_EQ(Published(EventName::LUCKYPLATE_UPDATE_NUM), 1u);

    d.Destroy();
    EXPECT_EQ(EventManager::Instance().CallbackCount(EventName::GAME_TRUNTABLE_SPIN), 0u);
    EventManager::Instance().TriggerEvent(EventName::GAME_TRUNTABLE_SPIN);
    // Read from the store because d is gone after Destroy(). The count is still 1, so the last
    // spin reached no handler.
    EXPECT_EQ(PrefsUtil::GetInt(GameDefine::LuckyPlateNum), 1);
}

TEST(RewardDrawTest, DailyRollsMapToTheirRewards) {
    struct Case {
        int32_t r;
        RewardInfo standard, active;
    };
    // Fills in only the type and the count. The other two fields stay 0, as in the daily rewards
    // being compared.
    auto R = [](T type, int32_t count) { return RewardInfo{type, 0, count, 0}; };
    // The rolls sit on both edges of every band in either table, so moving a boundary by one fails
    // a row. For example, 64 and 65 both give 100 coins in the standard table, but a Winnower and
    // then 200 coins in the active one.
    const Case cases[] = {
        {0, R(T::Coin, 50), R(T::Coin, 50)},        {9, R(T::Coin, 50), R(T::Coin, 50)},
        {10, R(T::Coin, 50), R(T::HintLetter, 1)},  {29, R(T::Coin, 50), R(T::HintLetter, 1)},
        {30, R(T::HintLetter, 1), R(T::Coin, 100)}, {49, R(T::HintLetter, 1), R(T::Coin, 100)},
        {50, R(T::Coin, 100), R(T::Winnower, 1)},   {64, R(T::Coin, 100), R(T::Winnower, 1)},
        {65, R(T::Coin, 100), R(T::Coin, 200)},     {69, R(T::Coin, 100), R(T::Coin, 200)},
        {70, R(T::Winnower, 1), R(T::Coin, 200)},   {79, R(T::Winnower, 1), R(T::Coin, 200)},
        {80, R(T::Coin, 200), R(T::Rocket, 1)},     {89, R(T::Coin, 200), R(T::Rocket, 1)},
        {90, R(T::Rocket, 1), R(T::Coin, 300)},     {94, R(T::Rocket, 1), R(T::Coin, 300)},
        {95, R(T::Coin, 300), R(T::Coin, 300)},     {99, R(T::Coin, 300), R(T::Coin, 300)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerDataModule::DailyRewardForRoll(c.r), c.standard) << c.r;
        EXPECT_EQ(PlayerDataModule::ActiveDailyRewardForRoll(c.r), c.active) << c.r;
    }
}

TEST_F(PlayerDataTest, WheelDrawsMapToSegmentsAndMoneyOnlyOnTheUpperEnd) {
    struct Case {
        float x;
        int32_t index;
        T type;
        int32_t count;
    };
    // The whole part of the draw picks the segment, in a shuffled order. 6.9999995f is the closest
    // float below 7 and still gives the Rocket, so Money needs a draw of exactly 7.
    const Case cases[] = {
        {0.f, 6, T::HintLetter, 1}, {0.999f, 6, T::HintLetter, 1}, {1.f, 1, T::Coin, 100},
        {2.f, 3, T::Coin, 50},      {3.5f, 4, T::HintLetter, 2},   {4.f, 7, T::Winnower, 1},
        {5.f, 5, T::Winnower, 2},   {6.f, 0, T::Rocket, 1},        {6.9999995f, 0, T::Rocket, 1},
        {7.f, 2, T::Money, 9},
    };
    const auto& list = Data().GetTurntableRewardInfoList();
    ASSERT_EQ(list.size(), size_t(GameDefine::LuckyPlateCellNum));
    // A record's Index equals its position, which is what lets an index be used directly as a
    // subscript into this list.
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].Index, int32_t(i));
    for (const auto& c : cases) {
        int32_t index = PlayerDataModule::TurntableIndexForDraw(c.x);
        EXPECT_EQ(index, c.index) << c.x;
        EXPECT_EQ(list[size_t(index)].Type, c.type) << c.x;
        EXPECT_EQ(list[size_t(index)].Count, c.count) << c.x;
    }
    EXPECT_EQ(list[0].Rate, 2);
    EXPECT_EQ(list[3].Rate, 6);
}

TEST_F(PlayerDataTest, GetRewardInfoPerSource) {
    auto& d = Data();
    EXPECT_EQ(d.GetRewardInfo(RewardType::From::VideoReward), (RewardInfo{T::Coin, 0, 50, 0}));
    EXPECT_FALSE(d.GetRewardInfo(RewardType::From(5)).has_value());

    // The wheel hands back the drawn segment's own record.
    const RewardInfo& drawn = d.GetTurntableRewardInfo();
    // Compares addresses: the result refers to the element inside the list and is not a copy.
    EXPECT_EQ(&drawn, &d.GetTurntableRewardInfoList()[size_t(drawn.Index)]);
    int hits[8] = {};
    for (int i = 0; i < 2000; ++i) ++hits[d.GetRewardInfo(RewardType::From::TurntableReward)->Index];
    // Segment 2 is left out because only a draw of exactly 7 reaches it, which 2000 draws may well
    // not produce. The fixture seeds the generator, so the outcome repeats from run to run.
    for (int index : {0, 1, 3, 4, 5, 6, 7}) EXPECT_GT(hits[index], 0) << index;

    // The daily draw uses the active-player table once the player is active.
    auto dailyFor = [&](uint64_t seed) {
        engine::Random::Seed(seed);
        return *d.GetRewardInfo(RewardType::From::DailyReward);
    };
    auto rollFor = [](uint64_t seed) {
        engine::Random::Seed(seed);
        return engine::Random::Range(0, 100);
    };
    uint64_t seed = 1;
    // Looks for a seed whose roll pays differently in the two tables. With a roll such as 5, which
    // gives 50 coins in both, the checks below would pass even if the wrong table were used.
    while (PlayerDataModule::DailyRewardForRoll(rollFor(seed)) ==
           PlayerDataModule::ActiveDailyRewardForRoll(rollFor(seed)))
        ++seed;
    EXPECT_EQ(dailyFor(seed), PlayerDataModule::DailyRewardForRoll(rollFor(seed)));
    // Two other days within the week before the last entry make the player active, so the same
    // seed must now pay from the other table.
    PrefsUtil::SetStringList(GameDefine::app_active_times, {"2024-03-10", "2024-03-12", "2024-03-13"});
    EXPECT_EQ(dailyFor(seed), PlayerDataModule::ActiveDailyRewardForRoll(rollFor(seed)));
}

TEST(RewardTypeTest, PropRewardsConvertByName) {
    EXPECT_EQ(RewardType::ToPropType(T::HintLetter), PropType::HintLetter);
    EXPECT_EQ(RewardType::ToPropType(T::Winnower), PropType::Winnower);
    EXPECT_EQ(RewardType::ToPropType(T::Rocket), PropType::Rocket);
    // Coins and money are not props, so there is nothing to convert to and the result is empty.
    EXPECT_FALSE(RewardType::ToPropType(T::Coin).has_value());
    EXPECT_FALSE(RewardType::ToPropType(T::Money).has_value());
}

TEST(InternationalizationDefineTest, ShareMessageNamesTheAppAndItsStorePage) {
    const std::string& text = InternationalizationDefine::ShareApp();
    auto& platform = engine::Platform::Current();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind(platform.ProductName() + " is so amazing! Try it: https://", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with(platform.PackageIdentifier())) << text;
    // The same address on a second call means that one string is kept and handed out by reference.
    EXPECT_EQ(&text, &InternationalizationDefine::ShareApp());
}

TEST_F(PlayerDataTest, SaveActiveKeepsSevenDistinctDays) {
    auto& d = Data();
    d.SaveActive();
    d.SaveActive();
    // Two saves on one day leave a single entry, and each entry ends with a newline.
    EXPECT_EQ(PlayerPrefs::GetString(GameDefine::app_active_times), "2024-03-13\n");
    for (int i = 1; i <= 7; ++i) {
        // The module's clock reads m_Now at every call, so moving it is enough to reach the next
        // day.
        m_Now += kDay;
        d.SaveActive();
    }
    auto days = PrefsUtil::GetStringList(GameDefine::app_active_times);
    ASSERT_EQ(days.size(), 7u);
    // Eight different days were saved. The oldest, 2024-03-13, was dropped to stay at seven.
    EXPECT_EQ(days.front(), "2024-03-14");
    EXPECT_EQ(days.back(), "2024-03-20");
}

TEST_F(PlayerDataTest, ActivePlayersHaveTwoOtherDaysInTheLastWeek) {
    struct Case {
        std::vector<std::string> days;
        bool active;
    };
    // The week is counted back from the last entry, not from the clock: the leap-day row is active
    // although the clock stands at 2024-03-13. There the other days are 4 and 2 days back. An
    // unreadable entry in the middle is skipped, but an unreadable last entry leaves nothing to
    // count from.
    const Case cases[] = {
        {{"2024-03-10", "2024-03-12", "2024-03-13"}, true},
        {{"2024-03-01", "2024-03-12", "2024-03-13"}, false},
        {{"2024-03-12", "2024-03-13"}, false},
        {{"2024-03-06", "2024-03-07", "2024-03-13"}, false},  // 7 days back is too old
        {{"2024-03-07", "2024-03-08", "2024-03-13"}, true},   // 6 and 5 days back
        {{"2024-02-28", "2024-03-01", "2024-03-03"}, true},   // across a leap day
        {{"2024-03-10", "garbage", "2024-03-12", "2024-03-13"}, true},
        {{"2024-03-10", "2024-03-12", "garbage"}, false},
    };
    auto& d = Data();
    for (const auto& c : cases) {
        PrefsUtil::SetStringList(GameDefine::app_active_times, c.days);
        EXPECT_EQ(d.IsActivUser(), c.active) << ::testing::PrintToString(c.days);
    }
    // The two rows with an unreadable date leave one warning between them. It has to be taken
    // here, or the fixture fails the test when it ends.
    EXPECT_EQ(m_Log.Take("[warning] PlayerData: app_active_times: unreadable date garbage"), 1u);
}

TEST_F(PlayerDataTest, DailyRewardIsOfferedOncePerUtcDayAfterALevelStarts) {
    auto& d = Data();
    // No reward date is stored yet, so the time condition is already met and only the started
    // level is missing.
    EXPECT_TRUE(d.CanShowDailyRewardDialogByTime());
    EXPECT_FALSE(d.CanShowDailyRewardDialogByPlayGame());  // no level started yet

    d.CheckDailyReward();
    EXPECT_TRUE(d.CanShowDailyRewardDialog());
    d.ShowDailyRewardRecord();
    EXPECT_EQ(PlayerPrefs::GetString(GameDefine::DailyRewardDate), "2024-03-13 12:00:00");
    EXPECT_FALSE(d.CanShowDailyRewardDialog());

    // Same day, later: entering a level clears the flag again.
    m_Now += 11 * 3600 + 59 * 60;
    d.CheckDailyReward();
    EXPECT_EQ(PlayerPrefs::GetString(GameDefine::DailyRewardShow), "0");
    EXPECT_FALSE(d.CanShowDailyRewardDialog());

    // Two minutes later it is the next UTC day.
    m_Now += 120;
    EXPECT_TRUE(d.CanShowDailyRewardDialogByTime());
    // A new day is not enough: the stored flag is still "0" from the last check and changes only
    // when CheckDailyReward() runs again.
    EXPECT_FALSE(d.CanShowDailyRewardDialog());
    d.CheckDailyReward();
    EXPECT_TRUE(d.CanShowDailyRewardDialog());

    // An unreadable stored date does not lock the reward away.
    PrefsUtil::SetString(GameDefine::DailyRewardDate, "13/03/2024");
    EXPECT_TRUE(d.CanShowDailyRewardDialogByTime());
    EXPECT_EQ(m_Log.Take("[warning] PlayerData: DailyRewardDate: unreadable date 13/03/2024"), 1u);
}

TEST_F(PlayerDataTest, SetPlayerDataAppliesTheServerIdentity) {
    // Read before Data() creates the module, so that the login time must lie between two readings
    // of the same clock.
    int64_t before = PlayerDate::Now();
    auto& d = Data();
    // Until the server answers, the login time is the moment the store was made.
    EXPECT_GE(d.LoginTime(), before);
    EXPECT_LE(d.LoginTime(), PlayerDate::Now());
    // A null record is refused and leaves the identity as it was.
    EXPECT_FALSE(d.SetPlayerData(nullptr));
    EXPECT_EQ(d.UID(), -1);

    DBPlayerData record;
    record.role_id = "role-5";
    record.uid = 5;
    record.login_time = "1700000000";
    EXPECT_TRUE(d.SetPlayerData(&record));
    EXPECT_EQ(d.PID(), "role-5");
    EXPECT_EQ(d.UID(), 5);
    EXPECT_EQ(d.LoginTime(), 1700000000);

    // Empty, a trailing letter, a fraction, and a number too large for int64_t. The whole text
    // must be a valid integer, so 17x is not read as 17.
    for (const char* bad : {"", "17x", "1.5", "99999999999999999999"}) {
        record.uid = 6;
        record.login_time = bad;
        EXPECT_FALSE(d.SetPlayerData(&record)) << bad;
        // A failed call is not undone: the new uid is applied even though the result is false,
        // while the login time keeps its last good value.
        EXPECT_EQ(d.UID(), 6);
        EXPECT_EQ(d.LoginTime(), 1700000000) << bad;
    }
    // One error for each of the four bad texts, matched by the part of the line they share.
    EXPECT_EQ(m_Log.Take("[error] PlayerData: login_time is not a number: "), 4u);
}

}  // namespace
}  // namespace ws::test
