#pragma once
#include "engine/core/Component.h"

namespace engine::demo {

// The title screen's controller: Play opens the gallery; the back key quits.
class TitleScreen : public Component {
protected:
    void Update() override;
};

}  // namespace engine::demo
