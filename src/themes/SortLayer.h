#pragma once
// The renderer's sorting layers by name, as the background layers use them.
#include <cstdint>

namespace ws {

enum class SortLayer : int32_t { Default = 0, UI = 1, UpUI = 2, Dialog = 3, UpDialog = 4 };

}  // namespace ws
