#pragma once
// Screen size and safe area in pixels, as the backend reports them. Until it does, a portrait
// 1080 x 1920 screen with no insets.
//
// Thread safety: main thread only.
namespace engine {

// A rectangle in screen pixels, origin at the bottom left (as the UI's coordinates run).
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

class Screen {
public:
    static int Width();
    static int Height();
    // The part of the screen not covered by notches and system bars; the whole screen unless set.
    static ScreenRect SafeArea();

    // Backend: the window (or phone screen) has this size; the safe area goes back to all of it.
    // Sizes below 1 are ignored (logged).
    static void SetSize(int width, int height);
    // Backend: the safe area, clipped to the screen.
    static void SetSafeArea(ScreenRect area);
    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace engine
