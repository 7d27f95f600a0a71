#pragma once
// Put on a screen's background: when the screen first runs, the background layers show the current
// theme's (a cross-fade from whatever was shown before).
#include "engine/core/Component.h"

namespace ws {

class ThemeBackground : public engine::Component {
protected:
    void Start() override;
};

}  // namespace ws
