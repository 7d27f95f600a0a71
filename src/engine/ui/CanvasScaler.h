#pragma once
// CanvasScaler: sets the scale factor of the root canvas on the same object. With ScaleWithScreenSize
// the factor blends (in log space) between screen width / reference width (match 0) and
// screen height / reference height (match 1).
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode UiScaleMode() const { return m_UiScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { m_UiScaleMode = mode; }
    Vec2 ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vec2 r) { m_ReferenceResolution = r; }
    float MatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float match) { m_MatchWidthOrHeight = Clamp01(match); }
    // Used by ConstantPixelSize.
    float ScaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float f) { m_ScaleFactor = f > 0 ? f : 1; }

    // Canvas scale for a screen of this size.
    float ComputeScale(int width, int height) const;

private:
    ScaleMode m_UiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 m_ReferenceResolution{1080, 1920};
    float m_MatchWidthOrHeight = 0;
    float m_ScaleFactor = 1;
};

}  // namespace engine
