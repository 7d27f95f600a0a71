#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class AudioChannel;

namespace demo {

// Squeezes its object while pressed and springs it back with an overshoot on release; a tap plays
// the click sound. Put it beside a Button.
class PressSqueeze : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kDownSeconds = 0.08f;
    static constexpr float kUpSeconds = 0.3f;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    // Taps that played the click (tests: the sound path ran even on the silent device).
    int Clicks() const { return m_Clicks; }

protected:
    void OnDisable() override;

private:
    bool Usable() const;
    int m_Clicks = 0;
    std::shared_ptr<AudioChannel> m_Sound;
};

}  // namespace demo
}  // namespace engine
