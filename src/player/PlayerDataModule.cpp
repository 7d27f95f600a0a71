/*
 * Keeps the player's coins, props, wheel tokens, active days, identity and cash on top of the
 * preference store. Getters read the store anew, and count changes are written first and announced
 * afterwards, through a notifier, an event or both. OnInit must run before a wheel draw, since it
 * fills the segment list, and Destroy takes back the spin subscription. InitCash fills the
 * in-memory cash table that NextCash and GetLevelCash search. Dates come from m_Now, so day checks
 * and records share one clock.
 */
#include "player/PlayerDataModule.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

#include "analytics/RemoteConfig.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "player/AppSettings.h"
#include "player/GameDefine.h"
#include "player/PlayerDate.h"
#include "player/PrefsUtil.h"

namespace ws {

namespace {

constexpr const char* kTag = "PlayerData";
constexpr int32_t kNewInstallCoins = 200;
constexpr int32_t kActiveDaysKept = 7;
constexpr int32_t kNoMoreCashLevel = 20000;
constexpr const char* kCashConfigPath = "Level/base";
constexpr const char* kCashTotal = "100";

// Registering and removing both build the callback here, so the two name the same object and
// method.
EventDelegateCallback SpinCallback(PlayerDataModule* self) {
    return EventDelegateCallback::Of(self, &PlayerDataModule::UseLuckyPlate);
}

// Counts are 32-bit in the store; sums are done wide and pinned, so a huge reward cannot wrap.
int32_t ClampedSum(int32_t a, int32_t b, int32_t low) {
    int64_t v = int64_t(a) + int64_t(b);
    // 2147483000 + 1000 is pinned at 2147483647, and 50 - 80 with a low of 0 gives 0.
    return int32_t(std::clamp<int64_t>(v, low, std::numeric_limits<int32_t>::max()));
}

// Everything the module knows per prop, indexed by PropType: where the count owned is stored, what one
// costs when none is owned, and who hears of a change.
struct PropInfo {
    const char* key;
    int32_t cost;
    PlayerDataModule::CountNotifier PlayerDataModule::*notifier;
};
// Rows must stay in the order of the PropType values, because InfoOf uses the value as the index.
constexpr PropInfo kPropInfo[] = {
    {GameDefine::PropHintLetterNum, GameDefine::PropHintLetterCost,
     &PlayerDataModule::SetPropHintLetterNumChange},
    {GameDefine::PropWinnowerNum, GameDefine::PropWinnowerCost, &PlayerDataModule::SetPropWinnowerNumChange},
    {GameDefine::PropRocketNum, GameDefine::PropRocketCost, &PlayerDataModule::SetPropRocketNumChange},
};

// The prop's row, or null for a value outside the enum.
const PropInfo* InfoOf(PropType type) {
    // A negative value turns into a huge unsigned one, so a single comparison covers both ends.
    const auto i = size_t(type);
    return i < std::size(kPropInfo) ? &kPropInfo[i] : nullptr;
}

// Returns a view into the argument, or an empty view when there is nothing but white space.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view ws = " \t\r\n\f\v";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// A decimal integer with an optional sign, nothing else.
template <class Int>
bool ParseInteger(std::string_view text, Int& out) {
    // std::from_chars takes a minus but no plus, so the plus is removed first, and "+-5" is
    // refused rather than read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end test refuses trailing text such as "12a"; a number too large for Int shows up in ec.
    return ec == std::errc() && end == text.data() + text.size();
}

// Empty parts are kept, so "a||b" gives three and empty text gives one. The parts are views into
// `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

RewardInfo Reward(RewardType::Type type, int32_t count) {
    return RewardInfo{type, 0, count, 0};
}

}  // namespace

PlayerDataModule::PlayerDataModule()
    : RewardedVideoRewardInfo{RewardType::Type::Coin, 0, GameDefine::WatchVideoRewardCoinsNum, 0},
      m_Now(&PlayerDate::Now) {}

void PlayerDataModule::OnInit() {
    EventManager::Instance().RegisterEvent(EventName::GAME_TRUNTABLE_SPIN, SpinCallback(this));
    m_SpinSubscribed = true;
    // The device's time stands in until SetPlayerData stores the one from the server.
    m_LoginTime = m_Now();
    using T = RewardType::Type;
    // Each entry's second value equals its position, and TurntableIndexForDraw returns that
    // position, so reordering the list would change the odds of the prizes.
    m_TurntableRewardInfoList = {
        {T::Rocket, 0, 1, 2},     {T::Coin, 1, 100, 3},   {T::Money, 2, 9, 0},      {T::Coin, 3, 50, 6},
        {T::HintLetter, 4, 2, 2}, {T::Winnower, 5, 2, 2}, {T::HintLetter, 6, 1, 3}, {T::Winnower, 7, 1, 3},
    };
}

void PlayerDataModule::Destroy() {
    Singleton<PlayerDataModule>::Destroy();
    // The flag keeps a Destroy without OnInit, or a second Destroy, from removing a subscription
    // that is not there.
    if (m_SpinSubscribed && EventManager::CheckInstance())
        EventManager::Instance().RemoveEvent(EventName::GAME_TRUNTABLE_SPIN, SpinCallback(this));
    m_SpinSubscribed = false;
}

// ---- Properties -------------------------------------------------------------------------------

int32_t PlayerDataModule::CurrentLevel() const {
    return PrefsUtil::GetInt(GameDefine::CurrentLevel, 0);
}
void PlayerDataModule::SetCurrentLevel(int32_t value) {
    PrefsUtil::SetInt(GameDefine::CurrentLevel, value);
}

bool PlayerDataModule::AudioEffectState() const {
    return PrefsUtil::GetBool(GameDefine::AudioEffectState, true);
}
void PlayerDataModule::SetAudioEffectState(bool value) {
    PrefsUtil::SetBool(GameDefine::AudioEffectState, value);
}

bool PlayerDataModule::AudioMusicState() const {
    return PrefsUtil::GetBool(GameDefine::AudioMusicState, true);
}
void PlayerDataModule::SetAudioMusicState(bool value) {
    PrefsUtil::SetBool(GameDefine::AudioMusicState, value);
    // Called after the store is written, so a listener that reads AudioMusicState gets the new
    // value.
    if (MusicStateChanged) MusicStateChanged(value);
}

int32_t PlayerDataModule::VibrateState() const {
    // The remote default only applies while the player never chose.
    return PrefsUtil::GetInt(GameDefine::VibrateState, RemoteConfig::Instance().VibrateDefaultState());
}
void PlayerDataModule::SetVibrateState(int32_t value) {
    PrefsUtil::SetInt(GameDefine::VibrateState, value);
}

std::string PlayerDataModule::PID() const {
    return PrefsUtil::GetString(GameDefine::PlayerID, "");
}
void PlayerDataModule::SetPID(const std::string& value) {
    PrefsUtil::SetString(GameDefine::PlayerID, value);
}

int32_t PlayerDataModule::UID() const {
    return PrefsUtil::GetInt(GameDefine::PlayerUID, -1);
}
void PlayerDataModule::SetUID(int32_t value) {
    PrefsUtil::SetInt(GameDefine::PlayerUID, value);
}

int32_t PlayerDataModule::Coin() const {
    // A missing key reads as 200, which gives new players their coins without a write; the first
    // UpdateMoney stores the sum, such as 250 after a gain of 50.
    return PrefsUtil::GetInt(GameDefine::PlayerCoin, kNewInstallCoins);
}

int32_t PlayerDataModule::PiggyBankCoins() const {
    return PrefsUtil::GetInt(GameDefine::PiggyBankCoins, 0);
}
void PlayerDataModule::SetPiggyBankCoins(int32_t value) {
    PrefsUtil::SetInt(GameDefine::PiggyBankCoins, value);
}

// Shared by every change of a prop count. The value is stored before listeners are told, so one
// that reads the count back gets the new number.
void PlayerDataModule::StoreProp(const char* key, CountNotifier& notifier, int32_t value) {
    PrefsUtil::SetInt(key, value);
    notifier.Invoke(value);
}

int32_t PlayerDataModule::PropHintLetterNum() const {
    return GetPropNum(PropType::HintLetter);
}
void PlayerDataModule::SetPropHintLetterNum(int32_t value) {
    StoreProp(GameDefine::PropHintLetterNum, SetPropHintLetterNumChange, value);
}
int32_t PlayerDataModule::PropWinnowerNum() const {
    return GetPropNum(PropType::Winnower);
}
void PlayerDataModule::SetPropWinnowerNum(int32_t value) {
    StoreProp(GameDefine::PropWinnowerNum, SetPropWinnowerNumChange, value);
}
int32_t PlayerDataModule::PropRocketNum() const {
    return GetPropNum(PropType::Rocket);
}
void PlayerDataModule::SetPropRocketNum(int32_t value) {
    StoreProp(GameDefine::PropRocketNum, SetPropRocketNumChange, value);
}

int32_t PlayerDataModule::LuckyPlateNum() const {
    return PrefsUtil::GetInt(GameDefine::LuckyPlateNum, 0);
}
void PlayerDataModule::SetLuckyPlateNum(int32_t value) {
    PrefsUtil::SetInt(GameDefine::LuckyPlateNum, value);
}

// ---- Coins and props --------------------------------------------------------------------------

void PlayerDataModule::UpdateMoney(int32_t ProcessMoney, bool refreshUI) {
    // A change of zero writes nothing and tells nobody.
    if (ProcessMoney == 0) return;
    // Spending more than is owned stops at 0: 120 coins with a change of -150 leaves 0. Callers
    // that need the full price must check Coin first, as TryUseProp does.
    int32_t coins = ClampedSum(Coin(), ProcessMoney, 0);
    PrefsUtil::SetInt(GameDefine::PlayerCoin, coins);
    SetCoinCountChange.Invoke(coins);
    if (refreshUI) EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM);
}

void PlayerDataModule::AddProp(PropType propType, int32_t num, bool refreshUI) {
    // Props are only added here; zero and negative amounts are ignored without a message.
    if (num <= 0) return;
    const PropInfo* info = InfoOf(propType);
    if (!info) {
        engine::Log::Warning(kTag, "AddProp: unknown prop type");
        return;
    }
    StoreProp(info->key, this->*info->notifier, ClampedSum(GetPropNum(propType), num, 0));
    if (refreshUI) EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_PROP_NUM, propType);
}

bool PlayerDataModule::TryUseProp(PropType propType) {
    // An unknown prop has no price; it must not be handed out for free.
    const PropInfo* info = InfoOf(propType);
    if (!info) return false;
    const int32_t count = GetPropNum(propType);
    // Owned props are used first, so the price matters only when none is left. With no rockets,
    // 200 coins are enough and 199 are not.
    if (count <= 0 && Coin() < info->cost) return false;
    if (count > 0) {
        StoreProp(info->key, this->*info->notifier, count - 1);
        EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_PROP_NUM, propType);
        return true;
    }
    // The prop is paid for and used in one step, so its stored count stays as it is and only coin
    // listeners are told.
    UpdateMoney(-info->cost, true);
    return true;
}

int32_t PlayerDataModule::GetPropNum(PropType propType) const {
    const PropInfo* info = InfoOf(propType);
    return info ? PrefsUtil::GetInt(info->key, 0) : 0;
}

int32_t PlayerDataModule::GetPropCost(PropType propType) const {
    const PropInfo* info = InfoOf(propType);
    return info ? info->cost : 0;
}

// Gives null for an unknown prop, which makes adding or removing a listener for it do nothing.
PlayerDataModule::CountNotifier* PlayerDataModule::PropNotifier(PropType propType) {
    const PropInfo* info = InfoOf(propType);
    return info ? &(this->*info->notifier) : nullptr;
}

void PlayerDataModule::AddPropNumChangeAction(PropType propType, SetCountChange callback) {
    if (CountNotifier* n = PropNotifier(propType)) n->Add(std::move(callback));
}

void PlayerDataModule::RemovePropNumChangeAction(PropType propType, const SetCountChange& callback) {
    if (CountNotifier* n = PropNotifier(propType)) n->Remove(callback);
}

// ---- Reward draws -----------------------------------------------------------------------------

std::optional<RewardInfo> PlayerDataModule::GetRewardInfo(RewardType::From from) {
    // There is no default case; a value outside the enum leaves the switch and yields nullopt.
    switch (from) {
        case RewardType::From::TurntableReward:
            return GetTurntableRewardInfo();
        case RewardType::From::VideoReward:
            return RewardedVideoRewardInfo;
        case RewardType::From::DailyReward:
            return IsActivUser() ? GetActiveDailyRewardInfo() : GetDailyRewardInfo();
    }
    return std::nullopt;
}

// Expects a roll from 0 to 99. The limits are cumulative, so a row's chance is the gap to the
// limit before it: 30% for 50 coins, 20% for 100 coins, 5% for 300 coins. Changing one limit also
// changes the row after it.
RewardInfo PlayerDataModule::DailyRewardForRoll(int32_t r) {
    using T = RewardType::Type;
    if (r < 30) return Reward(T::Coin, 50);
    if (r < 50) return Reward(T::HintLetter, 1);
    if (r < 70) return Reward(T::Coin, 100);
    if (r < 80) return Reward(T::Winnower, 1);
    if (r < 90) return Reward(T::Coin, 200);
    if (r < 95) return Reward(T::Rocket, 1);
    return Reward(T::Coin, 300);
}

// Same scheme with better odds for active players: 50 coins drop from 30% to 10%, while a rocket
// and 300 coins each rise from 5% to 10%.
RewardInfo PlayerDataModule::ActiveDailyRewardForRoll(int32_t r) {
    using T = RewardType::Type;
    if (r < 10) return Reward(T::Coin, 50);
    if (r < 30) return Reward(T::HintLetter, 1);
    if (r < 50) return Reward(T::Coin, 100);
    if (r < 65) return Reward(T::Winnower, 1);
    if (r < 80) return Reward(T::Coin, 200);
    if (r < 90) return Reward(T::Rocket, 1);
    return Reward(T::Coin, 300);
}

// Finds the first whole number above x and looks up its segment: 2.5 is below 3, so entry 2 gives
// segment 3, the 50 coins. Only a draw of 7 or more reaches segment 2.
int32_t PlayerDataModule::TurntableIndexForDraw(float x) {
    // Seven segments share [0, 7) evenly; the money segment wins only on the draw's upper end.
    static constexpr int32_t kIndexBelow[] = {6, 1, 3, 4, 7, 5, 0};
    for (int32_t i = 0; i < 7; ++i)
        if (x < float(i + 1)) return kIndexBelow[i];
    return 2;
}

RewardInfo PlayerDataModule::GetDailyRewardInfo() const {
    return DailyRewardForRoll(engine::Random::Range(0, 100));
}

RewardInfo PlayerDataModule::GetActiveDailyRewardInfo() const {
    return ActiveDailyRewardForRoll(engine::Random::Range(0, 100));
}

// Returns a reference into the list filled by OnInit, so that must have run before.
const RewardInfo& PlayerDataModule::GetTurntableRewardInfo() const {
    return m_TurntableRewardInfoList[size_t(TurntableIndexForDraw(engine::Random::Range(0.f, 7.f)))];
}

// ---- Active days and the daily reward ---------------------------------------------------------

int64_t PlayerDataModule::Today() const {
    return PlayerDate::DayOf(m_Now());
}

void PlayerDataModule::SaveActive() {
    std::string today = PlayerDate::FormatDate(m_Now());
    auto list = PrefsUtil::GetStringList(GameDefine::app_active_times);
    // One entry per date, so opening the game again on the same day changes nothing.
    if (std::find(list.begin(), list.end(), today) != list.end()) return;
    list.push_back(today);
    // Entries are appended in order of use, so the oldest are dropped from the front: an eighth
    // date pushes out the first.
    if (list.size() > size_t(kActiveDaysKept)) list.erase(list.begin(), list.end() - kActiveDaysKept);
    PrefsUtil::SetStringList(GameDefine::app_active_times, list);
}

// Measures from the last stored date, not from today. At least two earlier dates must lie 1 to 6
// days before it: days 1, 5 and 7 qualify with gaps of 6 and 2, while days 1, 8 and 9 do not, as
// the gap of 8 is too long.
bool PlayerDataModule::IsActivUser() const {
    auto list = PrefsUtil::GetStringList(GameDefine::app_active_times);
    if (list.size() < 3) return false;
    auto last = PlayerDate::ParseDay(list.back());
    if (!last) {
        engine::Log::Warning(kTag, "app_active_times: unreadable date " + list.back());
        return false;
    }
    int recent = 0;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        auto day = PlayerDate::ParseDay(list[i]);
        // An unreadable earlier date is just not counted; only the last one has to be readable,
        // because the others are measured against it.
        if (day && *last - *day >= 1 && *last - *day <= 6) ++recent;
    }
    return recent >= 2;
}

bool PlayerDataModule::CanShowDailyRewardDialogByTime() const {
    std::string stored = PrefsUtil::GetString(GameDefine::DailyRewardDate, "");
    if (stored.empty()) return true;
    auto day = PlayerDate::ParseDay(stored);
    if (!day) {
        // A date we cannot read must not lock the daily reward away for good.
        engine::Log::Warning(kTag, "DailyRewardDate: unreadable date " + stored);
        return true;
    }
    // Compares day numbers, not elapsed hours, so a dialog shown late one evening is due again
    // after midnight. A stored date in the future keeps it closed until that day has passed.
    return Today() - *day > 0;
}

// Stores the result of the date test as of now; the flag stays as it is until the next call or
// until ShowDailyRewardRecord clears it.
void PlayerDataModule::CheckDailyReward() {
    PrefsUtil::SetBool(GameDefine::DailyRewardShow, CanShowDailyRewardDialogByTime());
}

bool PlayerDataModule::CanShowDailyRewardDialogByPlayGame() const {
    return PrefsUtil::GetBool(GameDefine::DailyRewardShow, false);
}

bool PlayerDataModule::CanShowDailyRewardDialog() const {
    // The flag may have been set earlier, so the date is tested again at the moment of showing.
    return CanShowDailyRewardDialogByTime() && CanShowDailyRewardDialogByPlayGame();
}

// Resets both conditions of CanShowDailyRewardDialog: today's date fails the day test, and the
// flag must be set again by CheckDailyReward.
void PlayerDataModule::ShowDailyRewardRecord() {
    PrefsUtil::SetString(GameDefine::DailyRewardDate, PlayerDate::FormatDateTime(m_Now()));
    PrefsUtil::SetBool(GameDefine::DailyRewardShow, false);
}

// ---- Lucky-wheel tokens -----------------------------------------------------------------------

void PlayerDataModule::AddLuckyPlateNum(int32_t num, bool isShowUI) {
    int32_t count = LuckyPlateNum();
    // A full wheel returns early, with no write and no event.
    if (count >= GameDefine::LuckyPlateFullNum) return;
    // The sum is pinned to the range the wheel holds, so 2 tokens plus 5 gives 3.
    count = std::clamp(ClampedSum(count, num, 0), 0, GameDefine::LuckyPlateFullNum);
    SetLuckyPlateNum(count);
    if (isShowUI) EventManager::Instance().TriggerEvent(EventName::LUCKYPLATE_UPDATE_NUM);
}

// Runs on the spin event subscribed in OnInit and takes one token; with none left it sends no
// update.
void PlayerDataModule::UseLuckyPlate(const EventInfo&) {
    int32_t count = LuckyPlateNum();
    if (count <= 0) return;
    SetLuckyPlateNum(count - 1);
    EventManager::Instance().TriggerEvent(EventName::LUCKYPLATE_UPDATE_NUM);
}

// ---- Server identity --------------------------------------------------------------------------

bool PlayerDataModule::SetPlayerData(const DBPlayerData* PlayerData) {
    if (!PlayerData) return false;
    // The ids are stored before the time is read, so a false result from a bad login_time still
    // leaves the new ids in place, while m_LoginTime keeps its old value.
    SetPID(PlayerData->role_id);
    SetUID(PlayerData->uid);
    int64_t loginTime = 0;
    if (!ParseInteger(Trim(PlayerData->login_time), loginTime)) {
        engine::Log::Error(kTag, "login_time is not a number: " + PlayerData->login_time);
        return false;
    }
    m_LoginTime = loginTime;
    return true;
}

// ---- Cash -------------------------------------------------------------------------------------

void PlayerDataModule::UpdateCashConfig(int32_t version) {
    if (auto text = engine::Assets::LoadText(kCashConfigPath)) {
        auto lines = Split(*text, '#');
        // Any negative version means the last line: with four lines, -1 becomes 3. Split returns
        // at least one part, so the index cannot stay negative.
        if (version < 0) version = int32_t(lines.size()) - 1;
        if (size_t(version) >= lines.size()) {
            // Leave whatever was chosen before: storing a line that does not exist would break it.
            engine::Log::Error(kTag, "cash config " + std::to_string(version) + " does not exist");
            return;
        }
        std::string line(lines[size_t(version)]);
        InitCash(line);
        PrefsUtil::SetString(GameDefine::CashNum, line);
        PrefsUtil::SetString(GameDefine::CashTotal, kCashTotal);
    } else {
        engine::Log::Warning(kTag, std::string("packaged cash table missing: ") + kCashConfigPath);
    }
    // Also reached when the table is missing; the version is then stored just as it was passed.
    PrefsUtil::SetInt(GameDefine::PlayerBalanceConfig, version);
}

std::string PlayerDataModule::CashTotal() const {
    // The server pays exactly its threshold; a studio running its own with another one (a try-out
    // server started with --threshold 2) sets the same here, in whole dollars.
    const std::string set = AppSettings::Get("cash_out_threshold");
    // Accepts one to seven digits without a leading zero, so "250" is used, while "0", "2.5" and
    // "-5" fall back to the stored threshold.
    if (!set.empty() && set.size() <= 7 && set[0] != '0' &&
        set.find_first_not_of("0123456789") == std::string::npos)
        return set;
    return PrefsUtil::GetString(GameDefine::CashTotal, kCashTotal);
}

// Replaces the table with the level and amount pairs of one line: "5|0.25|12|1.50" gives 0.25 at
// level 5 and 1.50 at level 12.
void PlayerDataModule::InitCash(std::string_view cash) {
    cashData.clear();
    auto tokens = Split(cash, '|');
    for (size_t i = 0; i < tokens.size(); i += 2) {
        int32_t level = 0;
        std::optional<Decimal> amount;
        // The order of the tests matters: the length is checked before tokens[i + 1] is read. A
        // level without an amount ends the reading, and the pairs before it stay in the table.
        if (!ParseInteger(Trim(tokens[i]), level) || i + 1 >= tokens.size() ||
            !(amount = Decimal::Parse(Trim(tokens[i + 1])))) {
            engine::Log::Error(kTag, "cash table line is malformed near token " + std::to_string(i) +
                                         "; kept " + std::to_string(cashData.size()) + " entries");
            return;
        }
        cashData.emplace_back(level, *amount);
    }
}

Decimal PlayerDataModule::Balance() const {
    std::string text = PrefsUtil::GetString(GameDefine::Balance, "0");
    if (auto value = Decimal::Parse(text)) return *value;
    engine::Log::Error(kTag, "stored balance is not a number: " + text);
    // Unreadable text counts as zero here but stays in the store until the next SetBalance.
    return Decimal();
}

void PlayerDataModule::SetBalance(const Decimal& value) {
    // Stored as text with all its fraction digits, so no rounding creeps in between runs.
    PrefsUtil::SetString(GameDefine::Balance, value.ToString());
}

int32_t PlayerDataModule::BalanceLevel() const {
    return PrefsUtil::GetInt(GameDefine::PlayerBalanceLevel, 1);
}
void PlayerDataModule::SetBalanceLevel(int32_t value) {
    PrefsUtil::SetInt(GameDefine::PlayerBalanceLevel, value);
}

int32_t PlayerDataModule::BalanceConfig() const {
    return PrefsUtil::GetInt(GameDefine::PlayerBalanceConfig, 0);
}
void PlayerDataModule::SetBalanceConfig(int32_t value) {
    PrefsUtil::SetInt(GameDefine::PlayerBalanceConfig, value);
}

void PlayerDataModule::BalanceLevelUp() {
    // Stops at the largest 32-bit value instead of wrapping to a negative level.
    SetBalanceLevel(ClampedSum(BalanceLevel(), 1, std::numeric_limits<int32_t>::min()));
}

// Takes the first entry at or above `level`, so the table has to list its levels in ascending
// order. With entries at 5 and 12, level 6 gives the one at 12, and level 13 gives level 20000
// with no cash.
PlayerDataModule::CashEntry PlayerDataModule::NextCash(int32_t level) const {
    for (const auto& entry : cashData)
        if (entry.first >= level) return entry;
    return {kNoMoreCashLevel, Decimal()};
}

Decimal PlayerDataModule::GetLevelCash(int32_t LevelNum) const {
    auto [level, amount] = NextCash(LevelNum);
    // Pays only on the exact level: with an entry at 12, level 12 gets its amount and level 11
    // gets zero.
    return level == LevelNum ? amount : Decimal();
}

void PlayerDataModule::UpdateBalance(const Decimal& ProcessMoney) {
    auto sum = Decimal::Add(Balance(), ProcessMoney);
    // When the exact sum does not fit, the old balance stays as it was.
    if (!sum) {
        engine::Log::Error(kTag, "balance out of range, " + ProcessMoney.ToString() + " not applied");
        return;
    }
    // Taking away more than is there empties the balance rather than refusing: 1.00 less 1.50
    // stores 0.
    if (sum->IsNegative()) {
        SetBalance(Decimal());
        engine::Log::Error(kTag, "金币出错了!!");
        return;
    }
    SetBalance(*sum);
}

bool PlayerDataModule::IsCashAvailable() const {
    // A missing key or a value other than 1 means cash is not on offer.
    return PrefsUtil::GetInt(GameDefine::ShowBalance, 0) == 1;
}

}  // namespace ws
