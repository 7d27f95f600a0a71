#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace ws::demo {

// Sits on the gallery's canvas: answers the back key and ties the widgets together (the slider drives
// the progress bar, the sparkle button fires the burst).
class GalleryScreen : public engine::Component {
public:
    static constexpr float kProgressSeconds = 0.35f;

    void SetTop(bool top) { m_Top = top; }
    // Leaves the gallery: back to the title, or quits when the gallery is the top screen.
    void GoBack();
    // Fires the coin and sparkle burst over the sparkle button.
    void Burst();
    // The progress bar follows the slider through a short tween.
    void OnSliderChanged(float value);

    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::RectTransform> progressFill;
    engine::Handle<engine::Text> progressLabel;
    engine::Handle<engine::ParticleSystem> glints, coins;

protected:
    void Update() override;

private:
    bool m_Top = false;
    float m_Shown = 0;  // progress the bar shows, tweened towards the slider
};

}  // namespace ws::demo
