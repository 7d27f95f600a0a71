#pragma once
// The common base of the game's own components; adds nothing yet.
#include "engine/core/Component.h"

namespace ws {

class Base : public engine::Component {};

}  // namespace ws
