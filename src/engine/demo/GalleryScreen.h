#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace demo {

// Sits on the gallery's canvas: answers the back key and ties the widgets together (the slider drives
// the progress bar, the sparkle button fires the burst).
class GalleryScreen : public Component {
public:
    static constexpr float kProgressSeconds = 0.35f;

    void SetTop(bool top) { m_Top = top; }
    // Leaves the gallery: back to the title, or quits when the gallery is the top screen.
    void GoBack();
    // Fires the coin and sparkle burst over the sparkle button.
    void Burst();
    // The progress bar follows the slider through a short tween.
    void OnSliderChanged(float value);

    Handle<Slider> slider;
    Handle<RectTransform> progressFill;
    Handle<Text> progressLabel;
    Handle<ParticleSystem> glints, coins;

protected:
    void Update() override;

private:
    bool m_Top = false;
    float m_Shown = 0;  // progress the bar shows, tweened towards the slider
};

}  // namespace demo
}  // namespace engine
