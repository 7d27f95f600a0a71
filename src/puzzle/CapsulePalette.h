#pragma once
// CapsulePalette: how the eight answer colours are drawn. The level record always stores the game's
// own colours (LevelHistory::kColors); in the colour-blind-safe mode each is drawn in its counterpart
// of a palette built on the Okabe-Ito set, and the letters over it in a dark ink that keeps a WCAG
// contrast of at least 4.5:1. Mapping happens only when a colour is drawn, so saved levels read back
// unchanged whichever mode they were played in.
//
//   image->SetColor(CapsulePalette::Display(recordColour));  // follows the player's setting
//
// Thread safety: any thread (the settings are read on the main thread by the callers that follow them).
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace ws {

class CapsulePalette {
public:
    static constexpr size_t kCount = 8;
    // Counterparts of LevelHistory::kColors, in the same order: sky blue, reddish purple, bluish
    // green, orange, vermillion, yellow, grey, blue (the blue and vermillion lightened so that dark
    // letters read on them).
    static constexpr std::array<uint32_t, kCount> kSafeColors = {0x56B4E9, 0xCC79A7, 0x009E73, 0xE69F00,
                                                                 0xE8743B, 0xF0E442, 0xB4B4B4, 0x6C9BE0};
    // The dark letter ink of the safe mode.
    static constexpr engine::Color kDarkInk = engine::Color::FromRgb(0x140D26);
    // The contrast every letter over a capsule keeps (WCAG 1.4.3, normal text).
    static constexpr float kMinContrast = 4.5f;

    // Position of a colour among LevelHistory::kColors (opacity ignored); -1 for any other colour.
    static int IndexOf(engine::Color color);
    // The colour to draw for a record colour: itself, or in `safe` mode its counterpart (opacity
    // kept). A colour that is none of the eight is drawn as it is.
    static engine::Color Display(engine::Color color, bool safe);
    // As above, in the player's chosen mode.
    static engine::Color Display(engine::Color color);
    // Whether the player chose the safe mode.
    static bool SafeMode();

    // White or kDarkInk, whichever has the higher contrast over the opaque `background`.
    static engine::Color ReadableInk(engine::Color background);
    // Ink of letters standing on a capsule (selected or revealed): white as the game draws them, the
    // dark ink in the safe mode, where every capsule is light.
    static engine::Color LitInk(bool safe);
    static engine::Color LitInk();

    // WCAG relative luminance of the colour's red, green and blue (sRGB), 0 to 1.
    static float RelativeLuminance(engine::Color color);
    // WCAG contrast ratio of two opaque colours, 1 to 21.
    static float ContrastRatio(engine::Color a, engine::Color b);
    // `top` at its opacity over the opaque `below`.
    static engine::Color Over(engine::Color top, engine::Color below);
};

}  // namespace ws
