#pragma once
// One value bound to a statement parameter or read from a result column: null, integer, real or text
// (blobs are read as text).
#include <cstdint>
#include <string>
#include <variant>

namespace ws {

using SqlValue = std::variant<std::monostate, int64_t, double, std::string>;

}  // namespace ws
