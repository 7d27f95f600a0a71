#pragma once
// Receives the install attribution (which network, campaign, site and creative brought the player),
// stores it in the preferences, reports it to analytics, and switches the cash features on when the
// install came from one of the maker's own campaigns.
#include <string>

#include "engine/core/Component.h"

namespace ws {

class AttributionHandler : public engine::Component {
public:
    // The maker's campaign marks, in the order they are tested.
    static constexpr const char* kCampaignMarks[] = {"LXV-Unity", "LXV-FB", "LXV-GG", "LXV-TT",
                                                     "LXV-AL",    "LXV-IR", "LXV-TJ", "LXV-AC"};
    // Network names looked for in attribution text that is not JSON, in this order.
    static constexpr const char* kNetworkNames[] = {"UnityAds - Android",
                                                    "AdColony - Android",
                                                    "AppLovin - Android",
                                                    "Google Adwords",
                                                    "TapJoy - Android",
                                                    "ironSource - Android",
                                                    "TikTok For Business- Android",
                                                    "Snapchat",
                                                    "Facebook",
                                                    "Instagram",
                                                    "Restricted",
                                                    "BIGO Ads - Android",
                                                    "UnityAds - iOS",
                                                    "AdColony - iOS",
                                                    "AppLovin - iOS",
                                                    "TapJoy - iOS",
                                                    "ironSource - iOS",
                                                    "TikTok For Business- iOS",
                                                    "BIGO Ads - iOS"};

    // Runs whenever the SDK has attribution; the argument is not used: the SDK's stored text is read.
    void OnAttribution(const std::string& attribution);

protected:
    void Start() override;
};

}  // namespace ws
