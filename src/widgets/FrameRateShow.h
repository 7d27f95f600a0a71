#pragma once
// A frame-rate read-out: counts frames until their frame times add up to a second, then shows
// "frame rate: N" and starts again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}  // namespace engine

namespace ws {

class FrameRateShow : public engine::Component {
public:
    std::string label;
    int count = 0;
    engine::Handle<engine::Text> text;

protected:
    void Start() override;

private:
    engine::Routine Count();
};

}  // namespace ws
