/*
 * Turns the SDK's attribution text into stored preferences and analytics reports. Start registers
 * a listener, and each notification runs OnAttribution from top to bottom: find a campaign mark,
 * parse the text into fields, store them with fallbacks, read some back, then report. An install
 * without a network field gets user properties only and ends early. Others also send the Campaign
 * and CampaignLevel events, and a mark additionally switches on ShowBalance. The stores must
 * precede the reports, which use the values read back from the preferences.
 */
#include "analytics/AttributionHandler.h"

#include <nlohmann/json.hpp>

#include <map>

#include "analytics/AnalyticsManager.h"
#include "analytics/SessionManager.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/Sdk.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace ws {

namespace {
using engine::PlayerPrefs;

// Preference keys the player data owns; written here as the attribution dictates.
constexpr const char* kAdId = "AD_ID";
constexpr const char* kShowBalance = "ShowBalance";
constexpr const char* kCurrentLevel = "CurrentLevel";
// Stands in for a missing network, site, campaign or creative, and is the CampaignFrom value for
// installs without a network field.
constexpr const char* kOrganic = "Organic";

// Chosen at compile time; a build that is neither Android nor Apple reports "Linux".
const char* PlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "IOS";
#else
    return "Linux";
#endif
}

// A failed write is logged once per key; the rest of the attribution still goes out.
void Store(const std::string& key, const std::string& value) {
    if (!PlayerPrefs::SetString(key, value))
        engine::Log::Warning("AttributionHandler", "cannot store " + key);
}

void StoreInt(const std::string& key, int32_t value) {
    if (!PlayerPrefs::SetInt(key, value)) engine::Log::Warning("AttributionHandler", "cannot store " + key);
}

}  // namespace

// The listener holds a handle, so a notification that arrives after this component is gone does
// nothing.
void AttributionHandler::Start() {
    engine::Handle<AttributionHandler> self = GetHandle<AttributionHandler>();
    engine::Sdk::Attribution().SetAttributionListener([self](const std::string& text) {
        if (AttributionHandler* live = self.Get()) live->OnAttribution(text);
    });
}

void AttributionHandler::OnAttribution(const std::string&) {
    const std::string text = engine::Sdk::Attribution().AttributionText();
    // Returning here leaves the preferences from an earlier attribution untouched.
    if (text.empty()) {
        engine::Log::Info("AttributionHandler", "attribution is null");
        return;
    }
    engine::Log::Info("AttributionHandler", "attribution : " + text);

    // The first mark in table order wins, not the first in the text: with "LXV-FB" ahead of
    // "LXV-Unity" in the text, the result is "LXV-Unity". The raw text is searched, so the mark
    // may sit in any field.
    std::string mark;
    for (const char* m : kCampaignMarks)
        if (text.find(m) != std::string::npos) {
            mark = m;
            break;
        }

    // A stored advertising id is preferred; the device identifier is used when that preference is
    // empty.
    std::string adId = PlayerPrefs::GetString(kAdId);
    Store(SessionManager::SessionAdId,
          adId.empty() ? engine::Platform::Current().DeviceUniqueIdentifier() : adId);
    Store(SessionManager::SessionPackage, engine::Platform::Current().PackageIdentifier());
    Store(SessionManager::SessionPlatform, PlatformName());

    std::map<std::string, std::string> fields;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object.
    // Such text, like valid JSON that is not an object, goes to the network-name search below.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object()) {
        // Null members are skipped and so count as absent. Strings are kept without quotes and
        // other values as their JSON text: 12 becomes "12", and a nested object stays parseable,
        // which the site handling further down makes use of.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!it->is_null()) fields[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    } else {
        // Only the network can be recovered from such text, so the other fields take their
        // fallbacks.
        for (const char* n : kNetworkNames)
            if (text.find(n) != std::string::npos) {
                fields["network"] = n;
                break;
            }
    }
    auto field = [&](const char* key, const std::string& fallback) {
        auto it = fields.find(key);
        return it != fields.end() ? it->second : fallback;
    };
    // Without a "date" field, the time of this call serves as the install time.
    Store(SessionManager::SessionInstallTime, field("date", SessionManager::UtcText(SessionManager::Now())));
    Store(SessionManager::SessionInstallNetwork, field("network", kOrganic));
    Store(SessionManager::SessionInstallSite, field("site_id", kOrganic));
    // Written as a conditional rather than with field(), whose fallback argument is evaluated even
    // when the key exists; here GetCountry runs only when it is needed.
    Store(SessionManager::SessionCountry,
          fields.count("country") ? fields["country"] : SessionManager::GetCountry());
    Store(SessionManager::SessionKoCompaign, field("campaign", kOrganic));
    Store(SessionManager::SessionInstallCreative, field("creative_id", kOrganic));
    std::string campaignOrAd;
    // The first key present wins, even if its text is empty; with none of them, empty text is
    // stored.
    for (const char* k : {"unity_campaign_id", "ad_id", "adgroup_id"})
        if (fields.count(k)) {
            campaignOrAd = fields[k];
            break;
        }
    Store(SessionManager::SessionCampaignIdOrAdId, campaignOrAd);
    StoreInt(SessionManager::AttrCache, 1);

    // Read back rather than taken from `fields`, so the reports carry what the preferences hold,
    // fallbacks included.
    const std::string campaign = PlayerPrefs::GetString(SessionManager::SessionKoCompaign);
    const std::string network = PlayerPrefs::GetString(SessionManager::SessionInstallNetwork);
    const std::string creative = PlayerPrefs::GetString(SessionManager::SessionInstallCreative);
    const std::string site = PlayerPrefs::GetString(SessionManager::SessionInstallSite);
    AnalyticsManager& analytics = AnalyticsManager::Instance();

    // Tests the parsed key, because the stored network already has its "Organic" fallback. Leaving
    // here sends no Campaign event and does not touch ShowBalance, even if a mark was found.
    if (!fields.count("network")) {  // organic
        analytics.UserProperty(AnalyticsEvents::CampaignFrom, kOrganic);
        analytics.UserProperty(AnalyticsEvents::kochava_campaign, campaign);
        analytics.UserProperty(AnalyticsEvents::install_network, network);
        analytics.UserProperty(AnalyticsEvents::install_creative, creative);
        analytics.UserProperty(AnalyticsEvents::install_site, site);
        return;
    }
    if (mark.empty()) {
        // Without a mark, the network name becomes the Campaign event's "param".
        mark = network;
    } else {
        // Stored before the event is triggered, so a handler running during the call can already
        // read it.
        StoreInt(kShowBalance, 1);
        EventManager::Instance().TriggerEvent(EventName::NET_LOGIN_SUCCESS);
    }
    analytics.UserProperty(AnalyticsEvents::kochava_campaign, campaign);
    analytics.UserProperty(AnalyticsEvents::install_network, network);
    analytics.UserProperty(AnalyticsEvents::install_creative, creative);

    AnalyticsParameters parameters;
    parameters.Set("param", mark);
    // The search is case-sensitive and covers the whole text; "google" is tested first, so text
    // holding both words takes this branch.
    if (text.find("google") != std::string::npos) {
        // The site may itself be JSON. {"campaign_name":"abc"} gives "Google-abc" for both the
        // parameter and the property; other valid JSON such as 123 gives the property
        // "Google-Campaign" and no parameter. Text that does not parse, such as "Organic", sets
        // neither.
        nlohmann::json s = nlohmann::json::parse(site, nullptr, false);
        if (!s.is_discarded()) {
            if (s.is_object() && s.contains("campaign_name")) {
                const std::string name = s["campaign_name"].is_string()
                                             ? s["campaign_name"].get<std::string>()
                                             : s["campaign_name"].dump();
                parameters.Set("install_site", "Google-" + name);
                analytics.UserProperty(AnalyticsEvents::install_site, "Google-" + name);
            } else {
                analytics.UserProperty(AnalyticsEvents::install_site, "Google-Campaign");
            }
        }
    } else if (text.find("facebook") != std::string::npos) {
        parameters.Set("install_site", site);
        // Only the property gets the prefix: site 77 is reported as "FB-77" here and as "77" in
        // the event.
        analytics.UserProperty(AnalyticsEvents::install_site, "FB-" + site);
    } else {
        parameters.Set("install_site", site);
        analytics.UserProperty(AnalyticsEvents::install_site, site);
    }
    parameters.Set("install_network", network);
    parameters.Set("kochava_campaign", campaign);
    parameters.Set("install_creative", creative);
    analytics.SendEvent(AnalyticsEvents::Campaign, parameters);
    // The level goes out as text under "param", as "0" when none is stored.
    analytics.SendEvent(AnalyticsEvents::CampaignLevel,
                        std::to_string(PlayerPrefs::GetInt(kCurrentLevel, 0)));
}

}  // namespace ws
