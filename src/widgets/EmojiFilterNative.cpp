#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "engine/core/Log.h"
#include "widgets/InputFieldNoEmoji.h"

namespace ws {

std::string InputFieldNoEmoji::Filter(const std::string& text, const std::vector<std::string>& patterns) {
    // \p{Cs} matches lone surrogate halves; decoded UTF-8 has none, so characters beyond U+FFFF (what
    // the pattern stands for in UTF-16 text) are removed here first.
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);
    for (const std::string& pattern : patterns) {
        UErrorCode status = U_ZERO_ERROR;
        if (pattern == "\\p{Cs}") {
            icu::UnicodeString kept;
            for (int32_t i = 0; i < s.length();) {
                const UChar32 c = s.char32At(i);
                if (c <= 0xFFFF && !U16_IS_SURROGATE(c)) kept.append(c);
                i += U16_LENGTH(c);
            }
            s = kept;
            continue;
        }
        icu::RegexMatcher matcher(icu::UnicodeString::fromUTF8(pattern), 0, status);
        if (U_FAILURE(status)) {
            engine::Log::Warning("InputFieldNoEmoji", "bad pattern " + pattern);
            continue;
        }
        matcher.reset(s);
        icu::UnicodeString out = matcher.replaceAll(icu::UnicodeString(), status);
        if (U_SUCCESS(status)) s = out;
    }
    std::string result;
    s.toUTF8String(result);
    return result;
}

}  // namespace ws
