/*
 * Chooses the canvas scaler's match value once at start by comparing the screen's aspect ratio
 * with the reference's; without a scaler nothing happens.
 */
#include "widgets/ScreenAdaptate.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace ws {

float ScreenAdaptate::MatchFor(float screenWidth, float screenHeight, float referenceWidth,
                               float referenceHeight) {
    // Guards the divisions below. For example, 1080 x 2400 against 1080 x 1920 compares 0.45 with
    // 0.5625 and gives 1.
    if (screenHeight <= 0 || referenceHeight <= 0) return 0;
    return screenWidth / screenHeight < referenceWidth / referenceHeight ? 1.f : 0.f;
}

void ScreenAdaptate::AutoSetAdaptate() {
    auto* scaler = GetGameObject()->GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    const engine::Vec2 ref = scaler->ReferenceResolution();
    scaler->SetMatchWidthOrHeight(
        MatchFor(float(engine::Screen::Width()), float(engine::Screen::Height()), ref.x, ref.y));
}

}  // namespace ws
