/*
 * Turns a screen size into one canvas scale.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ComputeScale(int width, int height) const {
    if (m_UiScaleMode == ScaleMode::ConstantPixelSize) return m_ScaleFactor;
    if (width <= 0 || height <= 0 || m_ReferenceResolution.x <= 0 || m_ReferenceResolution.y <= 0) return 1;
    float logW = std::log2(float(width) / m_ReferenceResolution.x);
    float logH = std::log2(float(height) / m_ReferenceResolution.y);
    // At match 0.5, ratios 2 and 0.5 have logs 1 and -1, which blend to 0 and give scale 1.
    return std::exp2(Lerp(logW, logH, m_MatchWidthOrHeight));
}

}  // namespace engine
