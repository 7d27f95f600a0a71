#pragma once
// Consent to personalised advertising. On the first run the home screen asks the consent endpoint
// (the "consent_url" setting) whether the player is in the European data-protection region or cannot
// be placed; if so the consent dialog asks. Every outcome marks the region known, so the request is
// made at most once per install. Main thread only.
#include <functional>
#include <string>

namespace ws {

class GDPRConsent {
public:
    static constexpr const char* GDPR = "gdpr";
    static constexpr const char* GDPRUnknowState = "GDPRUnknowState";
    // The dialog's template path.
    static constexpr const char* DialogPath = "GDPRDialog";

    static GDPRConsent& Instance();

    // Told the new consent whenever it is stored; may be empty.
    std::function<void(bool)> OnConsentChanged;
    void RegistConsentChangeCallback(std::function<void(bool)> callback) {
        OnConsentChanged = std::move(callback);
    }

    // "gdpr" is 1 (the default: granted until the player says otherwise).
    bool ConsentState() const;
    // Stores the consent and tells OnConsentChanged.
    void SetConsentState(bool value);
    // "GDPRUnknowState" is 1 (the default: the region is still to be asked).
    bool IsGDPRUnknow() const;
    void SetIsGDPRUnknow(bool value);

    // Starts the region request when the region is still unknown.
    void Request();
    // Whether a reply body places the player in the region (true after the field's colon).
    static bool IsInRegion(const std::string& body);
    // Handles a reply / a failure of the region request.
    void OnReply(const std::string& body);
    void OnFailure(const std::string& error);
};

}  // namespace ws
