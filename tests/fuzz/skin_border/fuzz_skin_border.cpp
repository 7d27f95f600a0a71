// Any bytes as a skin image's border file: reading must not throw or crash, and a border it accepts
// has every side a number from 0 to the limit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "widgets/SkinBorder.h"

namespace {
bool SideOk(float v) {
    return std::isfinite(v) && v >= 0 && v <= ws::SkinBorder::kMaxSide;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::SpriteBorder before{1, 2, 3, 4};
    engine::SpriteBorder b = before;
    std::string why;
    if (ws::SkinBorder::Parse(text, b, why)) {
        if (!SideOk(b.left) || !SideOk(b.right) || !SideOk(b.top) || !SideOk(b.bottom)) std::abort();
    } else if (!(b == before) || why.empty()) {
        std::abort();  // a refusal says why and leaves the border alone
    }
    return 0;
}
