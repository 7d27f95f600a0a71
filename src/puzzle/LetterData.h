#pragma once
// One grid cell of a level.
#include "engine/core/Math.h"

namespace ws {

struct LetterData {
    engine::Int2 Pos;     // (row, column)
    char16_t Letter = 0;  // upper-cased
};

}  // namespace ws
