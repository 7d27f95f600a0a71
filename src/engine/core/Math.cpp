/*
 * Turns hex colour text into float channels, writing `out` only after every digit has proved
 * valid.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine {

bool ParseHtmlColor(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    // Alpha stays 255, opaque, when only six digits are given.
    uint32_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        // High digit first: "8F" stores 8 << 4 = 128, then 128 | 15 = 143.
        v[i / 2] = (i % 2 == 0) ? uint32_t(d) << 4 : v[i / 2] | uint32_t(d);
    }
    out = {float(v[0]) / 255.f, float(v[1]) / 255.f, float(v[2]) / 255.f, float(v[3]) / 255.f};
    return true;
}

}  // namespace engine
