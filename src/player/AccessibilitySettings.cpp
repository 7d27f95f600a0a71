/*
 * Passes each choice straight to the preference store and keeps no copy. Switches never set read
 * as off and volumes as full. Reduced motion also lives in the engine, so its setter and Apply
 * both hand it over.
 */
#include "player/AccessibilitySettings.h"

#include <algorithm>

#include "engine/core/MotionPreference.h"
#include "player/PrefsUtil.h"

namespace ws {

namespace {
// Used on reading and on writing, so a stored 130 reads as 100 and a request for -5 is stored as
// 0.
int32_t ClampVolume(int32_t percent) {
    return std::clamp<int32_t>(percent, 0, AccessibilitySettings::kFullVolume);
}
}  // namespace

bool AccessibilitySettings::ColorSafe() {
    return PrefsUtil::GetBool(ColorSafeKey, false);
}
void AccessibilitySettings::SetColorSafe(bool on) {
    PrefsUtil::SetBool(ColorSafeKey, on);
}

bool AccessibilitySettings::LargeLetters() {
    return PrefsUtil::GetBool(LargeLettersKey, false);
}
void AccessibilitySettings::SetLargeLetters(bool on) {
    PrefsUtil::SetBool(LargeLettersKey, on);
}

bool AccessibilitySettings::ReducedMotion() {
    return PrefsUtil::GetBool(ReducedMotionKey, false);
}
void AccessibilitySettings::SetReducedMotion(bool on) {
    PrefsUtil::SetBool(ReducedMotionKey, on);
    engine::MotionPreference::SetReduced(on);
}

int32_t AccessibilitySettings::MusicVolume() {
    return ClampVolume(PrefsUtil::GetInt(MusicVolumeKey, kFullVolume));
}
void AccessibilitySettings::SetMusicVolume(int32_t percent) {
    PrefsUtil::SetInt(MusicVolumeKey, ClampVolume(percent));
}

int32_t AccessibilitySettings::EffectVolume() {
    return ClampVolume(PrefsUtil::GetInt(EffectVolumeKey, kFullVolume));
}
void AccessibilitySettings::SetEffectVolume(int32_t percent) {
    PrefsUtil::SetInt(EffectVolumeKey, ClampVolume(percent));
}

// Without this, a choice stored in an earlier run would not reach the engine until the player
// changed it.
void AccessibilitySettings::Apply() {
    engine::MotionPreference::SetReduced(ReducedMotion());
}

}  // namespace ws
