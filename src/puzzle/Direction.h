#pragma once
// The eight directions an answer can lie in and a selection can be drawn in.
#include <array>
#include <cstdint>
#include <string_view>

namespace ws {

enum class Direction : int32_t { E = 0, SE = 1, S = 2, SW = 3, W = 4, NW = 5, N = 6, NE = 7 };

// Value names, indexed by value; level strings spell directions this way.
inline constexpr std::array<std::string_view, 8> kDirectionNames = {"E", "SE", "S", "SW",
                                                                    "W", "NW", "N", "NE"};

// The name of a direction; values outside the eight read as "E", like every other direction lookup.
std::string_view DirectionName(Direction direction);

// Reads a direction written as its name (case-sensitive) or as a decimal value. A decimal value outside
// the eight is kept as it is (lookups treat it as E). False for anything else.
bool TryParseDirection(std::string_view text, Direction& out);

}  // namespace ws
