#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class AudioChannel;
}  // namespace engine

namespace ws {

// Squeezes its object while pressed and springs it back with an overshoot on release; a tap plays
// the click sound. Put it beside a Button.
class PressSqueeze : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
public:
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kDownSeconds = 0.08f;
    static constexpr float kUpSeconds = 0.3f;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    // Taps that played the click (tests: the sound path ran even on the silent device).
    int Clicks() const { return m_Clicks; }

protected:
    void OnDisable() override;

private:
    bool Usable() const;
    int m_Clicks = 0;
    std::shared_ptr<engine::AudioChannel> m_Sound;
};

}  // namespace ws
