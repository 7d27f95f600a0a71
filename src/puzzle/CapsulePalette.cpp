/*
 * Maps record colours to their safe counterparts by position and picks an ink that can be read
 * over them. IndexOf finds the position, Display swaps the colour, and the overloads without a
 * flag ask the settings first. The ink choice rests on ContrastRatio, which in turn rests on
 * RelativeLuminance.
 */
#include "puzzle/CapsulePalette.h"

#include <cmath>
#include <string>

#include "player/AccessibilitySettings.h"
#include "puzzle/LevelHistory.h"

namespace ws {
using namespace engine;

namespace {
// Record colours come from "#RRGGBB" text, so a match is exact to well within one step of 255.
constexpr float kMatch = 0.5f / 255.f;

// Opacity is left out, so a half-faded capsule still matches its record colour.
bool SameRgb(Color a, Color b) {
    return std::fabs(a.r - b.r) < kMatch && std::fabs(a.g - b.g) < kMatch && std::fabs(a.b - b.b) < kMatch;
}

// Undoes the sRGB curve, because luminance weights apply to linear light; 0.5 becomes about 0.214.
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

int CapsulePalette::IndexOf(Color color) {
    for (size_t i = 0; i < LevelHistory::kColors.size(); ++i) {
        Color c;
        if (ParseHtmlColor(std::string(LevelHistory::kColors[i]).c_str(), c) && SameRgb(c, color))
            return int(i);
    }
    return -1;
}

Color CapsulePalette::Display(Color color, bool safe) {
    if (!safe) return color;
    const int i = IndexOf(color);
    return i < 0 ? color : Color::FromRgb(kSafeColors[size_t(i)], color.a);
}

Color CapsulePalette::Display(Color color) {
    return Display(color, SafeMode());
}

bool CapsulePalette::SafeMode() {
    return AccessibilitySettings::ColorSafe();
}

// On a tie white wins.
Color CapsulePalette::ReadableInk(Color background) {
    return ContrastRatio(Color::White(), background) >= ContrastRatio(kDarkInk, background) ? Color::White()
                                                                                            : kDarkInk;
}

Color CapsulePalette::LitInk(bool safe) {
    return safe ? kDarkInk : Color::White();
}

Color CapsulePalette::LitInk() {
    return LitInk(SafeMode());
}

float CapsulePalette::RelativeLuminance(Color color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

// The lighter colour goes on top, so argument order is irrelevant. White on black gives 1.05 /
// 0.05 = 21, and the 0.05 also keeps the divisor above zero.
float CapsulePalette::ContrastRatio(Color a, Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::fmax(la, lb) + 0.05f) / (std::fmin(la, lb) + 0.05f);
}

// White at opacity 0.25 over black gives 0.25 per channel.
Color CapsulePalette::Over(Color top, Color below) {
    const float k = top.a;
    return {top.r * k + below.r * (1 - k), top.g * k + below.g * (1 - k), top.b * k + below.b * (1 - k), 1};
}

}  // namespace ws
