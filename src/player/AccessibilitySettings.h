#pragma once
// The player's accessibility and volume choices, kept in the preference store under keys of their
// own (the music and sound switches stay where they are). Every read goes to the store, like the
// player data, so all screens agree.
//
//   if (AccessibilitySettings::ColorSafe()) ...           // capsules in the colour-blind-safe palette
//   AccessibilitySettings::SetMusicVolume(60);            // percent, 0 to 100
//
// Thread safety: main thread only.
#include <cstdint>

namespace ws {

class AccessibilitySettings {
public:
    // Preference keys.
    static constexpr const char* ColorSafeKey = "A11yColorSafe";  // colour-blind-safe capsules (bool)
    static constexpr const char* LargeLettersKey =
        "A11yLargeLetters";  // larger grid and board letters (bool)
    static constexpr const char* ReducedMotionKey = "A11yReducedMotion";  // fewer shakes and sparkles (bool)
    static constexpr const char* MusicVolumeKey = "MusicVolume";          // percent, 0 to 100
    static constexpr const char* EffectVolumeKey = "EffectVolume";        // percent, 0 to 100
    static constexpr int32_t kFullVolume = 100;

    static bool ColorSafe();
    static void SetColorSafe(bool on);
    static bool LargeLetters();
    static void SetLargeLetters(bool on);
    static bool ReducedMotion();
    // Also tells the engine (MotionPreference), so shakes and particles follow at once.
    static void SetReducedMotion(bool on);
    // Percent, clamped to 0..100; a stored value out of range reads clamped.
    static int32_t MusicVolume();
    static void SetMusicVolume(int32_t percent);
    static int32_t EffectVolume();
    static void SetEffectVolume(int32_t percent);

    // Hands the stored motion choice to the engine; called once the preference store is open.
    static void Apply();
};

}  // namespace ws
