/*
 * Keeps the screen size and an optional safe area in file-level variables; the setters reject or
 * clip bad values, so the getters return them unchecked.
 */
#include "engine/platform/Screen.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
int g_Width = 1080;
int g_Height = 1920;
bool g_HasSafeArea = false;
ScreenRect g_SafeArea;
}  // namespace

int Screen::Width() {
    return g_Width;
}

int Screen::Height() {
    return g_Height;
}

ScreenRect Screen::SafeArea() {
    if (!g_HasSafeArea) return {0, 0, float(g_Width), float(g_Height)};
    return g_SafeArea;
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("screen", "ignored screen size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    g_Width = width;
    g_Height = height;
    // An area clipped to the old size could reach past the new one.
    g_HasSafeArea = false;
}

void Screen::SetSafeArea(ScreenRect area) {
    float x0 = std::clamp(area.x, 0.f, float(g_Width));
    float y0 = std::clamp(area.y, 0.f, float(g_Height));
    // Measured from the unclipped x: on a 1080 wide screen, x -50 with width 1080 gives 0 to 1030.
    // The lower bound x0 keeps the width from going negative.
    float x1 = std::clamp(area.x + std::max(area.width, 0.f), x0, float(g_Width));
    float y1 = std::clamp(area.y + std::max(area.height, 0.f), y0, float(g_Height));
    g_SafeArea = {x0, y0, x1 - x0, y1 - y0};
    g_HasSafeArea = true;
}

void Screen::Reset() {
    g_Width = 1080;
    g_Height = 1920;
    g_HasSafeArea = false;
}

}  // namespace engine
