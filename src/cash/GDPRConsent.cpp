/*
 * Asks a web endpoint whether the player is in the consent region and stores the player's choice
 * about personalised ads. Both answers are integers in PrefsUtil, and a missing key reads as 1.
 * Request hands its result to OnReply or OnFailure; both set the region flag to 0, so later
 * Request calls return at once. Only a reply that places the player in the region opens the
 * dialog.
 */
#include "cash/GDPRConsent.h"

#include "analytics/AnalyticsManager.h"
#include "cash/WebRequest.h"
#include "dialogs/UIManager.h"
#include "engine/core/Log.h"
#include "player/AppSettings.h"
#include "player/PrefsUtil.h"

namespace ws {
namespace {
constexpr const char* kTag = "GDPR";
// The field name with its closing quote and colon: 30 characters.
constexpr const char* kField = "is_request_in_eea_or_unknown\":";
constexpr const char* kDefaultUrl = "http://127.0.0.1:8787/getconfig/pubvendors";

void Send(AnalyticsEvents event, const std::string& param = "") {
    if (!AnalyticsManager::CheckInstance()) return;
    if (param.empty())
        AnalyticsManager::Instance().SendEvent(event);
    else
        AnalyticsManager::Instance().SendEvent(event, param);
}
}  // namespace

GDPRConsent& GDPRConsent::Instance() {
    static GDPRConsent instance;
    return instance;
}

bool GDPRConsent::ConsentState() const {
    return PrefsUtil::GetInt(GDPR, 1) == 1;
}

// Stored before the callback runs, so a listener that calls ConsentState already gets the new
// value.
void GDPRConsent::SetConsentState(bool value) {
    PrefsUtil::SetInt(GDPR, value ? 1 : 0);
    if (OnConsentChanged) OnConsentChanged(value);
}

bool GDPRConsent::IsGDPRUnknow() const {
    return PrefsUtil::GetInt(GDPRUnknowState, 1) == 1;
}

void GDPRConsent::SetIsGDPRUnknow(bool value) {
    PrefsUtil::SetInt(GDPRUnknowState, value ? 1 : 0);
}

// A plain text search, not a JSON parse: the colon must follow the closing quote directly, while
// blanks after it are skipped. A missing field, or a body that ends at the colon, gives false.
bool GDPRConsent::IsInRegion(const std::string& body) {
    const std::string field = kField;
    const size_t at = body.find(field);
    if (at == std::string::npos || at + field.size() >= body.size()) return false;
    size_t i = at + field.size();
    while (i < body.size() && (body[i] == ' ' || body[i] == '\t' || body[i] == '\n' || body[i] == '\r')) ++i;
    return body.compare(i, 4, "true") == 0;
}

void GDPRConsent::Request() {
    if (!IsGDPRUnknow()) return;
    std::string url = AppSettings::Get("consent_url", kDefaultUrl);
    // Catches a setting that is present but blank, which would leave the request without an
    // address.
    if (url.empty()) url = kDefaultUrl;
    auto req = WebRequest::Create(
        url, std::nullopt, [](const std::string& body) { GDPRConsent::Instance().OnReply(body); },
        [](const std::string& error) { GDPRConsent::Instance().OnFailure(error); });
    req->Start();
}

void GDPRConsent::OnReply(const std::string& body) {
    engine::Log::Info(kTag, "GDPR response " + body);
    const bool inRegion = IsInRegion(body);
    SetIsGDPRUnknow(false);
    if (inRegion) UIManager::Instance().ShowUI(DialogPath);
    Send(AnalyticsEvents::GDPRRequestSuccess, inRegion ? "True" : "False");
}

void GDPRConsent::OnFailure(const std::string& error) {
    engine::Log::Info(kTag, "GDPR response " + error);
    SetIsGDPRUnknow(false);
    Send(AnalyticsEvents::GDPRRequestFail);
}

}  // namespace ws
