#pragma once
// Which skinned picture a re-skinnable picture shows.
#include <cstdint>

namespace ws {

enum class ThemeUIItem : int32_t { CommonCircleBtn = 0, CommonFilletBtn = 1, WordDialogBG = 2 };

}  // namespace ws
