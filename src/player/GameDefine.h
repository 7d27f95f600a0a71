#pragma once
// Fixed values of the game: the preference keys (each constant is named by its own text), prop prices,
// wheel sizes and the fixed texts shown to the player.
#include <cstdint>
#include <string>

namespace ws {

class GameDefine {
public:
    // Preference keys.
    static constexpr const char* PlayerCoin = "PlayerCoin";                // coin balance, never below 0
    static constexpr const char* PropHintLetterNum = "PropHintLetterNum";  // hint-letter props owned
    static constexpr const char* PropWinnowerNum = "PropWinnowerNum";      // winnower props owned
    static constexpr const char* PropRocketNum = "PropRocketNum";          // rocket props owned
    static constexpr const char* CurrentLevel = "CurrentLevel";            // index of the level to play
    static constexpr const char* AudioEffectState = "AudioEffectState";    // sound effects on (bool)
    static constexpr const char* AudioMusicState = "AudioMusicState";      // background music on (bool)
    // 0 off, above 0 single vibrations, 2 also vibration series
    static constexpr const char* VibrateState = "VibrateState";
    static constexpr const char* LuckyPlateNum = "LuckyPlateNum";  // lucky-wheel tokens, 0 to 3
    // UTC date and time the daily reward dialog was last shown
    static constexpr const char* DailyRewardDate = "DailyRewardDate";
    // a level was started on a day the daily reward is due (bool)
    static constexpr const char* DailyRewardShow = "DailyRewardShow";
    // up to 7 distinct UTC dates the app was active (text list)
    static constexpr const char* app_active_times = "app_active_times";
    static constexpr const char* PlayerID = "PlayerID";  // role id on the game server
    // numeric id on the game server; -1 before the first login
    static constexpr const char* PlayerUID = "PlayerUID";
    static constexpr const char* PiggyBankCoins = "PiggyBankCoins";  // coins saved in the piggy bank
    static constexpr const char* CashNum = "CashNum";                // the chosen line of the cash table
    static constexpr const char* CashTotal = "CashTotal";            // cash-out threshold in whole dollars
    static constexpr const char* Balance = "Balance";                // cash balance as decimal text
    // 1 plus the levels completed while cash was on offer
    static constexpr const char* PlayerBalanceLevel = "PlayerBalanceLevel";
    // index of the chosen cash-table line
    static constexpr const char* PlayerBalanceConfig = "PlayerBalanceConfig";
    static constexpr const char* ShowBalance = "ShowBalance";  // 1 when the cash features are offered
    // progress record of the level in play
    static constexpr const char* GameLevelHistory = "GameLevelHistory";
    static constexpr const char* CurrentThemeId = "CurrentThemeId";  // chosen theme
    static constexpr const char* AppFirstOpen = "AppFirstOpen";      // UTC moment of the first launch
    // app version at the first launch
    static constexpr const char* AppFirstInstallVersion = "AppFirstInstallVersion";
    // day-1 retention event still to send (bool)
    static constexpr const char* IsFristActiveOneDay = "IsFristActiveOneDay";
    // day-3 retention event still to send (bool)
    static constexpr const char* IsFirstActiveThreeDay = "IsFirstActiveThreeDay";
    // day-7 retention event still to send (bool)
    static constexpr const char* IsFirstActiveSevenDay = "IsFirstActiveSevenDay";
    // first-prop-use event still to send (bool)
    static constexpr const char* IsFirstUseProp = "IsFirstUseProp";
    // level-20 event still to send (bool)
    static constexpr const char* IsFirstPass20Level = "IsFirstPass20Level";
    // level-80 event still to send (bool)
    static constexpr const char* IsFirstPass80Level = "IsFirstPass80Level";
    // 1 once the attribution level-complete event was sent
    static constexpr const char* GameComplete = "GameComplete";
    static constexpr const char* ShowInterstitialAdNum = "ShowInterstitialAdNum";  // interstitial ads shown
    static constexpr const char* ShowVideoAdNum = "ShowVideoAdNum";                // rewarded videos shown
    // advertising identifier, or the device id when there is none
    static constexpr const char* AD_ID = "AD_ID";
    // 2 once the packaged databases were extracted
    static constexpr const char* ExtralFileSqlLevel = "ExtralFileSqlLevel";
    static constexpr const char* gdpr = "gdpr";                        // consent state
    static constexpr const char* GDPRUnknowState = "GDPRUnknowState";  // consent still to be asked
    // Install attribution data.
    static constexpr const char* SessionCountry = "SessionCountry";
    static constexpr const char* SessionInstallTime = "SessionInstallTime";
    static constexpr const char* SessionAdId = "SessionAdId";
    static constexpr const char* SessionPlatform = "SessionPlatform";
    static constexpr const char* SessionPackage = "SessionPackage";
    static constexpr const char* SessionInstallSite = "SessionInstallSite";
    static constexpr const char* SessionInstallNetwork = "SessionInstallNetwork";
    static constexpr const char* SessionKoCompaign = "SessionKoCompaign";
    static constexpr const char* SessionCampaignIdOrAdId = "SessionCampaignIdOrAdId";
    static constexpr const char* SessionInstallCreative = "SessionInstallCreative";
    static constexpr const char* AttrCache = "AttrCache";  // 1 once attribution data was stored

    static constexpr int32_t PropHintLetterCost = 100;
    static constexpr int32_t PropWinnowerCost = 150;
    static constexpr int32_t PropRocketCost = 200;
    static constexpr int32_t WatchVideoRewardCoinsNum = 50;
    static constexpr int32_t LuckyPlateCellNum = 8;
    // Tokens the lucky wheel holds when full.
    static constexpr int32_t LuckyPlateFullNum = 3;

    // Shown while the balance is below the cash-out threshold; {0} is the threshold.
    static constexpr const char* ExchangeStr =
        "<size=50>You need to have ${0} to exchange Amazon Gift Card or cash out with PayPal</size>";
    static constexpr const char* NoAdsNotification = "Oops! The short video is not ready!";

    // The screenshot file the screenshot share sends, inside the persistent data folder.
    static std::string AskScreenShot();
    // Terms-of-service and privacy-policy pages: the settings "terms_url" / "privacy_url" (AppSettings).
    static std::string TermsUrl();
    static std::string PrivacyUrl();
};

}  // namespace ws
