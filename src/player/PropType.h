#pragma once
// The three props a player can use in a level.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ws {

enum class PropType : int32_t { HintLetter = 0, Winnower = 1, Rocket = 2 };

// "HintLetter", "Winnower", "Rocket"; empty for any other value.
std::string_view PropTypeName(PropType type);
// The prop of that name; nullopt for any other text.
std::optional<PropType> PropTypeFromName(std::string_view name);

}  // namespace ws
