// The browser build carries no ICU: the patterns run as the browser's Unicode regular expressions,
// which read \p{..} and \uXXXX the same way.
#include <emscripten.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "widgets/InputFieldNoEmoji.h"

namespace ws {
namespace {
// The text with every match of `pattern` removed; null when the pattern does not compile.
EM_JS(char*, RemoveMatches, (const char* text, const char* pattern), {
    let re;
    try {
        re = new RegExp(UTF8ToString(pattern), "gu");
    } catch (e) {
        return 0;
    }
    const out = UTF8ToString(text).replace(re, "");
    const size = lengthBytesUTF8(out) + 1;
    const ptr = _malloc(size);
    stringToUTF8(out, ptr, size);
    return ptr;
});
}  // namespace

std::string InputFieldNoEmoji::Filter(const std::string& text, const std::vector<std::string>& patterns) {
    std::string s = text;
    for (const std::string& pattern : patterns) {
        if (pattern == "\\p{Cs}") {
            // Lone surrogates never survive UTF-8 decoding; what the pattern stands for in UTF-16 text
            // is every character beyond U+FFFF.
            std::string kept;
            for (size_t i = 0; i < s.size(); ++i) {
                if ((static_cast<unsigned char>(s[i]) & 0xF8) == 0xF0) {
                    i += 3;
                    continue;
                }
                kept += s[i];
            }
            s = kept;
            continue;
        }
        char* out = RemoveMatches(s.c_str(), pattern.c_str());
        if (!out) {
            engine::Log::Warning("InputFieldNoEmoji", "bad pattern " + pattern);
            continue;
        }
        s = out;
        std::free(out);
    }
    return s;
}

}  // namespace ws
