#pragma once
// The 9-slice border packaged beside a skin image, in "<image>.json":
//   {"border": {"left": 24, "right": 24, "top": 20, "bottom": 28}}
// Packaged files are data, not code: every value is type-checked, nothing here throws.
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace ws {

class SkinBorder {
public:
    // Sides in pixels of the image; an absent side is 0.
    static constexpr float kMaxSide = 16384;
    // Reads `text` into `out`. False, with `why` and `out` left as it was, when the text is not a JSON
    // object with a "border" object, or a side there is not a number from 0 to kMaxSide.
    static bool Parse(std::string_view text, engine::SpriteBorder& out, std::string& why);
};

}  // namespace ws
