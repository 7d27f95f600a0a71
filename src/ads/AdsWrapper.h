#pragma once
// The advertising facade. For now it holds the event-bus keys that the ad layer publishes (each
// constant's name is its text) and the calls the screens already make; no wrapper exists until the
// ad layer places one, so Instance() is null and those calls are skipped.
namespace ws {

class AdsWrapper {
public:
    // The live wrapper, or null.
    static AdsWrapper* Instance() { return nullptr; }
    // Hands the player's consent to personalised ads to the ad back-end.
    void OnConsentUpdate(bool) {}
    // Shows (true) or hides the banner.
    void ShowBanner(bool) {}

    static constexpr const char* ADS_VIDEO_LOAD_READY = "ADS_VIDEO_LOAD_READY";
    static constexpr const char* ADS_REWARD_OPEN = "ADS_REWARD_OPEN";
    static constexpr const char* ADS_REWARD_CLOSE = "ADS_REWARD_CLOSE";
    static constexpr const char* ADS_REWARD_SHOW_FAIL = "ADS_REWARD_SHOW_FAIL";
    static constexpr const char* ADS_INTERSTITAL_LOAD_READY = "ADS_INTERSTITAL_LOAD_READY";
    static constexpr const char* ADS_INTERSTITAL_LOAD_FAIL = "ADS_INTERSTITAL_LOAD_FAIL";
    static constexpr const char* ADS_INTERSTITAL_OPEN = "ADS_INTERSTITAL_OPEN";
    static constexpr const char* ADS_INTERSTITAL_CLOSE = "ADS_INTERSTITAL_CLOSE";
    static constexpr const char* ADS_INTERSTITAL_SHOW_FAIL = "ADS_INTERSTITAL_SHOW_FAIL";
};

}  // namespace ws
