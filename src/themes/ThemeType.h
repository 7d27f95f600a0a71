#pragma once
// The skin index: UiId − 1 of a theme.
#include <cstdint>

namespace ws {

enum class ThemeType : int32_t { Theme_1 = 0, Theme_2 = 1, Theme_3 = 2, Theme_4 = 3, Theme_5 = 4 };

inline constexpr int32_t kThemeTypeCount = 5;

}  // namespace ws
