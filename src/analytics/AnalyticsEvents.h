/*
 * Ties reportable names to fixed numbers and declares the lookup from a value back to its text.
 * Reporting code passes a value to AnalyticsManager, and it is turned into text before a service
 * receives it. Nothing in the type separates events from user properties: the choice between
 * SendEvent and UserProperty decides how a value is used.
 */
#pragma once
// The analytics catalogue: every event and user-property name the game reports. The text sent is
// the value's name exactly as written.
#include <cstdint>
#include <string_view>

namespace ws {

// The numbers run from 0 to 67 without a gap, which the count below relies on. An enumerator's
// spelling is also the text the services receive, so renaming one changes what is reported.
enum class AnalyticsEvents : int32_t {
    // AttributionHandler sends this name and the next three as user properties and also spells
    // them out as parameter keys of the Campaign event, so a rename has to be made in both places.
    install_site = 0,
    install_network = 1,
    kochava_campaign = 2,
    install_creative = 3,
    ActiveOneDay = 4,
    ActiveThreeDay = 5,
    ActiveSevenDay = 6,
    HalfHourDuration = 7,
    AdView = 8,
    AdClick = 9,
    LevelComplete50 = 10,
    GDPRRequestFail = 11,
    GDPRRequestSuccess = 12,
    GDPRStateChange = 13,
    ShowGDPRPanel = 14,
    FacebookDeepLink = 15,
    Campaign = 16,
    CampaignLevel = 17,
    CampaignFrom = 18,
    Load_Scene_Show = 19,
    Load_Scene_End = 20,
    Click_Home_Setting = 21,
    Click_Home_Theme = 22,
    Click_Home_Balance = 23,
    Click_Home_PlayGame = 24,
    Home_Scene_Show = 25,
    Click_DailyReward_Collect = 26,
    Click_ThemeDialog_Close = 27,
    Click_ThemeDialog_ThemeBtn = 28,
    Click_LuckyPlate_Close = 29,
    Click_LuckyPlate_SpinBtn = 30,
    Click_LuckyPlate_VideoMultipleBtn = 31,
    Click_LuckyPlate_CollectBtn = 32,
    Click_LuckyPlate_VideoSpinBtn = 33,
    Click_Setting_MusicSwitch = 34,
    Click_Setting_AudioSwitch = 35,
    Click_Setting_Share = 36,
    Click_Setting_Privacy = 37,
    Click_Setting_Terms = 38,
    Click_Setting_Close = 39,
    Click_ShopCart_Home = 40,
    Click_ShopCart_Game = 41,
    Click_FreeCoins_WatchAd_Success = 42,
    Click_FreeCoins_WatchAd_Error = 43,
    Click_FreeCoins_Close = 44,
    Click_Game_Close = 45,
    Click_Game_Dictionary = 46,
    Click_Game_Shuffle = 47,
    Click_Game_HintLetterProp = 48,
    Click_Game_RocketProp = 49,
    Click_Game_WinnowerProp = 50,
    Click_Game_LuckyPlate = 51,
    Play_Game_Level = 52,
    Play_Game_CompleteLevel = 53,
    Play_Game_FirstUsePropLevel = 54,
    Play_Game_Pass20Level = 55,
    Play_Game_Pass80Level = 56,
    Show_DailyReward = 57,
    Show_FreeCoins = 58,
    Show_LuckyPlate = 59,
    Show_ThemeDialog = 60,
    Show_Game_ExtralWord = 61,
    Show_Game_Dictionary = 62,
    ShowCashOutPanel = 63,
    ShowMakeMoneyPanel = 64,
    Duration_First_Run_Game = 65,
    Game_Run_Frame = 66,
    LoginResult = 67,
};

// One more than the last value, LoginResult = 67; appending an event means raising this too.
inline constexpr int32_t kAnalyticsEventCount = 68;

// The value's name; empty for a value outside the catalogue.
std::string_view AnalyticsEventName(AnalyticsEvents event);

}  // namespace ws
