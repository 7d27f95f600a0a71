#pragma once
// The player's persistent state: coins, props, level, settings, wheel tokens, daily-reward
// bookkeeping, server identity and the cash balance. Every property reads or writes the preference
// store on each access, so all readers agree; only the cash table, the fixed reward records and the
// change notifiers live in memory. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/Delegate.h"
#include "framework/EventInfo.h"
#include "framework/Singleton.h"
#include "player/DBPlayerData.h"
#include "player/Decimal.h"
#include "player/PropType.h"
#include "player/RewardInfo.h"

namespace ws {

class PlayerDataModule : public Singleton<PlayerDataModule> {
public:
    using SetCountChange = Delegate<void(int32_t)>;
    // One level of the cash table and what completing it pays.
    using CashEntry = std::pair<int32_t, Decimal>;

    // Subscribers of a count, called in subscription order inside the setter.
    class CountNotifier {
    public:
        void Add(SetCountChange callback) {
            if (callback) m_Callbacks.push_back(std::move(callback));
        }
        // Removes the most recently added equal callback.
        void Remove(const SetCountChange& callback) {
            for (auto it = m_Callbacks.rbegin(); it != m_Callbacks.rend(); ++it)
                if (*it == callback) {
                    m_Callbacks.erase(std::next(it).base());
                    return;
                }
        }
        void Invoke(int32_t count) const {
            // A copy, so a subscriber may unsubscribe from inside its call.
            auto callbacks = m_Callbacks;
            for (const auto& cb : callbacks) cb(count);
        }
        size_t Count() const { return m_Callbacks.size(); }

    private:
        std::vector<SetCountChange> m_Callbacks;
    };

    PlayerDataModule();
    void OnInit() override;
    // Also drops the wheel-spin subscription while the event bus is still there.
    void Destroy() override;

    // The cash table, filled by InitCash in text order.
    std::vector<CashEntry> cashData;
    CountNotifier SetCoinCountChange;
    CountNotifier SetPropHintLetterNumChange;
    CountNotifier SetPropWinnowerNumChange;
    CountNotifier SetPropRocketNumChange;
    // 50 coins for a rewarded video.
    RewardInfo RewardedVideoRewardInfo;

    // Properties.
    int32_t CurrentLevel() const;
    void SetCurrentLevel(int32_t value);
    bool AudioEffectState() const;
    void SetAudioEffectState(bool value);
    bool AudioMusicState() const;
    // Also starts (true) or pauses (false) the background music through MusicStateChanged.
    void SetAudioMusicState(bool value);
    // Told the new music switch after each change. The audio module, which sits above the player
    // data, installs it when it is created; without it nothing plays anyway.
    static inline std::function<void(bool)> MusicStateChanged;
    int32_t VibrateState() const;
    void SetVibrateState(int32_t value);
    std::string PID() const;
    void SetPID(const std::string& value);
    int32_t UID() const;
    void SetUID(int32_t value);
    int32_t Coin() const;
    int32_t PiggyBankCoins() const;
    void SetPiggyBankCoins(int32_t value);
    int32_t PropHintLetterNum() const;
    void SetPropHintLetterNum(int32_t value);
    int32_t PropWinnowerNum() const;
    void SetPropWinnowerNum(int32_t value);
    int32_t PropRocketNum() const;
    void SetPropRocketNum(int32_t value);
    int32_t LuckyPlateNum() const;
    void SetLuckyPlateNum(int32_t value);
    int64_t LoginTime() const { return m_LoginTime; }
    void SetLoginTime(int64_t value) { m_LoginTime = value; }

    // Coins and props.
    // Adds a signed amount; the balance never goes below 0.
    void UpdateMoney(int32_t ProcessMoney, bool refreshUI);
    void AddProp(PropType propType, int32_t num, bool refreshUI);
    // Spends one prop, or else its price in coins; false (and nothing changes) when neither is there.
    bool TryUseProp(PropType propType);
    int32_t GetPropNum(PropType propType) const;
    int32_t GetPropCost(PropType propType) const;
    void AddPropNumChangeAction(PropType propType, SetCountChange callback);
    void RemovePropNumChangeAction(PropType propType, const SetCountChange& callback);

    // Reward draws.
    std::optional<RewardInfo> GetRewardInfo(RewardType::From from);
    RewardInfo GetDailyRewardInfo() const;
    RewardInfo GetActiveDailyRewardInfo() const;
    // The drawn segment's own record in the wheel list.
    const RewardInfo& GetTurntableRewardInfo() const;
    const std::vector<RewardInfo>& GetTurntableRewardInfoList() const { return m_TurntableRewardInfoList; }
    // The draws' mappings, from the roll r in [0, 100) and the wheel draw x in [0, 7].
    static RewardInfo DailyRewardForRoll(int32_t r);
    static RewardInfo ActiveDailyRewardForRoll(int32_t r);
    static int32_t TurntableIndexForDraw(float x);

    // Active days and the daily reward dialog.
    void SaveActive();
    bool IsActivUser() const;
    void CheckDailyReward();
    bool CanShowDailyRewardDialog() const;
    bool CanShowDailyRewardDialogByTime() const;
    bool CanShowDailyRewardDialogByPlayGame() const;
    void ShowDailyRewardRecord();

    // Lucky-wheel tokens, held within 0 to LuckyPlateFullNum.
    void AddLuckyPlateNum(int32_t num, bool isShowUI);
    // "GAME_TRUNTABLE_SPIN": one spin spends one token.
    void UseLuckyPlate(const EventInfo& info);

    // Applies the server's record. False when login_time is not a decimal integer (PID and UID are
    // stored all the same), so the caller can fail the login.
    bool SetPlayerData(const DBPlayerData* PlayerData);

    // Cash.
    // Chooses line `version` of the packaged "Level/base" (-1: the last) and stores it.
    void UpdateCashConfig(int32_t version);
    // Rebuilds the cash table from one line "level|amount|level|amount..."; a bad token ends it.
    void InitCash(std::string_view cash);
    Decimal Balance() const;
    void SetBalance(const Decimal& value);
    int32_t BalanceLevel() const;
    void SetBalanceLevel(int32_t value);
    int32_t BalanceConfig() const;
    void SetBalanceConfig(int32_t value);
    void BalanceLevelUp();
    // The first entry whose level is at least `level`; (20000, 0) when there is none.
    CashEntry NextCash(int32_t level) const;
    // What completing exactly this balance level pays; 0 when it pays nothing.
    Decimal GetLevelCash(int32_t LevelNum) const;
    // Adds a signed amount; a balance that would go below 0 is stored as 0.
    void UpdateBalance(const Decimal& ProcessMoney);
    bool IsCashAvailable() const;
    // The cash-out threshold in whole dollars, as text: the "cash_out_threshold" setting when it is a
    // whole number, else "CashTotal" ("100" until a cash table set it).
    std::string CashTotal() const;

    // The clock behind "today" and the login time (Unix seconds); tests set a manual one.
    void SetClock(std::function<int64_t()> now) { m_Now = std::move(now); }
    // The moment that clock reads now (Unix seconds).
    int64_t NowSeconds() const { return m_Now(); }

private:
    CountNotifier* PropNotifier(PropType propType);
    void StoreProp(const char* key, CountNotifier& notifier, int32_t value);
    int64_t Today() const;

    int64_t m_LoginTime = 0;
    std::vector<RewardInfo> m_TurntableRewardInfoList;
    std::function<int64_t()> m_Now;
    bool m_SpinSubscribed = false;
};

}  // namespace ws
