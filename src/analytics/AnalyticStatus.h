#pragma once
#include <cstdint>

namespace ws {

// The outcome a progression report describes.
enum class AnalyticStatus : int32_t { Start = 0, Fail = 1, Complete = 2 };

}  // namespace ws
