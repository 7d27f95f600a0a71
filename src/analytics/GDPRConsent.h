#pragma once
// Consent to personalised advertising. The region request and the dialog are not built yet, so
// Request does nothing; the home screen already starts the flow on the first launch.
#include <functional>

namespace ws {

class GDPRConsent {
public:
    static GDPRConsent& Instance();

    // Told the new consent whenever it is stored; may be empty.
    std::function<void(bool)> OnConsentChanged;
    // Starts the region request when the region is still unknown.
    void Request() {}
};

}  // namespace ws
