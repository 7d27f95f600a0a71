#pragma once
// The payload of "UI_EVENT_BALANCE_ANIMATION": cash gained, optionally shown flying in from a place on
// screen into the make-money button.
#include <optional>

#include "engine/core/Math.h"
#include "player/Decimal.h"

namespace ws {

struct AddBalanceInfo {
    AddBalanceInfo(std::optional<engine::Vec3> position, Decimal amount) : vector3(position), num(amount) {}

    std::optional<engine::Vec3> vector3;
    Decimal num;
};

}  // namespace ws
