#pragma once
#include "engine/core/Component.h"

namespace ws::demo {

// The title screen's controller: Play opens the gallery; the back key quits.
class TitleScreen : public engine::Component {
protected:
    void Update() override;
};

}  // namespace ws::demo
