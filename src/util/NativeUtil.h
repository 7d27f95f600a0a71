#pragma once
// The bridge to the phone: sharing, the policy pages and vibration. Vibration is switched off on
// every platform for now, so the audio module never asks for it.
#include <cstdint>

namespace ws {

class NativeUtil {
public:
    // Called once at start-up; nothing to prepare yet.
    static void OnInit();
    static void Vibrate(int64_t milliseconds);
    static void VibrateSeries(int64_t milliseconds);
    static bool HasVibrator();
    // The system share sheet with the game's share message, titled "Share".
    static void ShareApp();
    // The privacy-policy / terms-of-service page in the system browser.
    static void PrivacyPolicy();
    static void TermsOfUse();
};

}  // namespace ws
