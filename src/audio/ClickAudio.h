#pragma once
// Plays a click effect when its object is tapped (for tappable objects that are not buttons with
// ButtonTouchEffect).
#include <string>

#include "engine/ui/EventInterfaces.h"
#include "framework/Base.h"

namespace ws {

class ClickAudio : public Base, public engine::IPointerClickHandler {
public:
    std::string ClickName = "click";
    bool playAudio = true;

    void OnPointerClick(engine::PointerEventData& data) override;
};

}  // namespace ws
