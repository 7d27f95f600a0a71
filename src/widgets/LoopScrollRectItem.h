#pragma once
// One row of a LoopScrollRect; a subclass draws row Idx in RefreshItem.
#include "engine/core/Component.h"

namespace ws {

class LoopScrollRectItem : public engine::Component {
public:
    float Width = 0, Height = 0;
    virtual void RefreshItem(int /*Idx*/) {}
};

}  // namespace ws
