/*
 * Forwards game events to the social SDK and turns a deferred app link into an analytics event.
 * Init connects the service and reaches Activate either at once or from the initialisation
 * callback. Activate reports the app as opened and asks for the link, which OnDeferredAppLink
 * parses and sends on through AnalyticsManager. Both callbacks hold a handle and do nothing once
 * this object is gone.
 */
#include "analytics/SocialEventsPlatform.h"

#include "analytics/AnalyticsManager.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"

namespace ws {

namespace {

// Keeps empty pieces: "a&&b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> Split(const std::string& s, char c) {
    std::vector<std::string> out;
    size_t start = 0;
    // Runs one step past the last character so that the final piece, which no separator ends, is
    // stored too.
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == c) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

}  // namespace

bool SocialEventsPlatform::ParseDeepLink(const std::string& target, AnalyticsParameters& out) {
    out.Clear();
    std::vector<std::string> pieces = Split(target, '?');
    if (pieces.size() != 2) return false;
    for (const std::string& part : Split(pieces[1], '&')) {
        std::vector<std::string> kv = Split(part, '=');
        // "a=1=2" splits into three and "a" into one, so both are skipped; "a=" splits into two
        // and is kept with an empty value.
        if (kv.size() != 2) continue;
        if (!out.TryAdd(kv[0], kv[1])) {
            out.Clear();
            return false;
        }
    }
    // Success does not mean there are entries: "x?" ends here with `out` empty, which is why the
    // caller checks again before sending.
    return true;
}

void SocialEventsPlatform::Init() {
    Connect(engine::AnalyticsServiceId::Social);
    if (Ready()) {
        Activate();
        return;
    }
    engine::Handle<SocialEventsPlatform> self(this);
    m_Service->Initialize([self](bool ok) {
        SocialEventsPlatform* live = self.Get();
        if (!live) return;
        if (ok)
            live->Activate();
        else
            engine::Log::Warning("SocialEvents", "Failed to Initialize the social SDK");
    });
}

void SocialEventsPlatform::Activate() {
    // No Ready() check here: both paths from Init arrive only after the SDK has reported itself
    // initialised.
    Send("activate_app", "activate_app");
    engine::Handle<SocialEventsPlatform> self(this);
    m_Service->FetchDeferredAppLink([self](std::string target, std::string url) {
        if (SocialEventsPlatform* live = self.Get()) live->OnDeferredAppLink(target, url);
    });
}

void SocialEventsPlatform::OnDeferredAppLink(const std::string& target, const std::string& url) {
    engine::Log::Info("SocialEvents", "deferred app link target: " + target + " url: " + url);
    if (target.empty()) return;
    AnalyticsParameters entries;
    if (!ParseDeepLink(target, entries)) {
        // A target without "?" is dropped silently, while one with two of them or a repeated key
        // is logged.
        if (!entries.Empty() || target.find('?') != std::string::npos)
            engine::Log::Warning("SocialEvents", "deep link dropped: " + target);
        return;
    }
    if (!entries.Empty()) AnalyticsManager::Instance().SendEvent(AnalyticsEvents::FacebookDeepLink, entries);
}

void SocialEventsPlatform::SendEvent(AnalyticsEvents eventType) {
    if (Ready()) Send("app_event", std::string(AnalyticsEventName(eventType)));
}

void SocialEventsPlatform::SendEvent(AnalyticsEvents eventType, const AnalyticsParameters& parameters) {
    // The string overload makes the Ready() check for this one.
    SendEvent(std::string(AnalyticsEventName(eventType)), parameters);
}

void SocialEventsPlatform::SendEvent(const std::string& eventType, const AnalyticsParameters& parameters) {
    if (Ready()) Send("app_event", eventType, Typed(parameters));
}

void SocialEventsPlatform::SendUnlockAchievementEvent(const std::string& description) {
    if (Ready()) Send("app_event", "fb_mobile_achievement_unlocked", {{"fb_description", description}});
}

void SocialEventsPlatform::SendAchieveLevelEvent(const std::string& level) {
    if (Ready()) Send("app_event", "fb_mobile_level_achieved", {{"fb_level", level}});
}

void SocialEventsPlatform::SendOneDayRetain() {
    if (Ready()) Send("app_event", "fb_mobile_search");
}

// The name goes out twice, as the call's label and as the key of its only parameter.
void SocialEventsPlatform::UserProperty(const std::string& name, const std::string& value) {
    Send("update_user_properties", name, {{name, value}});
}

}  // namespace ws
