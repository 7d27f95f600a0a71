#pragma once
// Allocation-free readers and writers shared by the level string and the progress record: splitting on one
// separator, strict decimal integers, UTF-8 to 16-bit letters and upper-casing.
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ws::text {

// Position of the first `c` at or after `start` (at most text.size()), or npos. Answer and record entries
// are a few bytes long, where a plain loop beats the library call; longer stretches go to memchr.
inline size_t FindChar(std::string_view text, char c, size_t start) {
    const size_t n = text.size();
    if (n - start <= 16) {
        for (size_t i = start; i < n; ++i) {
            if (text[i] == c) return i;
        }
        return std::string_view::npos;
    }
    const void* hit = std::memchr(text.data() + start, c, n - start);
    return hit ? size_t(static_cast<const char*>(hit) - text.data()) : std::string_view::npos;
}

// How many times `c` occurs in text; sizes containers before a split.
inline size_t CountChar(std::string_view text, char c) {
    size_t n = 0;
    for (size_t i = FindChar(text, c, 0); i != std::string_view::npos; i = FindChar(text, c, i + 1)) ++n;
    return n;
}

// Calls f(field) for each piece of `text` between separators, skipping empty pieces when asked.
template <class F>
void ForEachField(std::string_view text, char sep, bool dropEmpty, F&& f) {
    size_t start = 0;
    while (true) {
        const size_t end = FindChar(text, sep, start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        if (!dropEmpty || stop > start) f(std::string_view(text.data() + start, stop - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

// Stores up to `max` fields in `out` and returns how many were stored (so "at least max" is == max).
inline size_t SplitInto(std::string_view text, char sep, bool dropEmpty, std::string_view* out, size_t max) {
    size_t n = 0;
    size_t start = 0;
    while (n < max) {
        const size_t end = FindChar(text, sep, start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        if (!dropEmpty || stop > start) out[n++] = std::string_view(text.data() + start, stop - start);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return n;
}

// A whole-text decimal integer ("-" allowed, no spaces, no "+") that fits 32 bits. False otherwise,
// leaving `out` alone.
inline bool ParseInt32(std::string_view s, int32_t& out) {
    // Hand-rolled: the record reader calls this for every cell and from_chars costs several times more.
    size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) i = 1;
    if (i == s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        const unsigned d = unsigned(uint8_t(s[i])) - unsigned('0');
        if (d > 9) return false;
        v = v * 10 + d;
        if (v > int64_t(INT32_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = int32_t(v);
    return true;
}

inline void AppendInt(std::string& out, int64_t v) {
    char buf[24];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    out.append(buf, ptr);
}

// Writes v in decimal at out (room for 20 bytes) and returns the end. Record numbers are mostly one digit.
inline char* WriteInt(char* out, int64_t v) {
    if (v >= 0 && v < 10) {
        *out = char('0' + v);
        return out + 1;
    }
    return std::to_chars(out, out + 20, v).ptr;
}

inline char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// The code point of the UTF-8 sequence at s[i] (i < s.size()), its length in `len`. A byte that does
// not start a well-formed sequence gives U+FFFD and length 1, so every input gives letters.
inline uint32_t DecodeUtf8(std::string_view s, size_t i, size_t& len) {
    auto cont = [&](size_t k) { return k < s.size() && (uint8_t(s[k]) & 0xC0) == 0x80; };
    const uint8_t b = uint8_t(s[i]);
    len = 1;
    if (b < 0x80) return b;
    if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
        len = 2;
        return (uint32_t(b & 0x1F) << 6) | (uint8_t(s[i + 1]) & 0x3F);
    }
    if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2)) {
        const uint8_t b1 = uint8_t(s[i + 1]);
        if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0)) return 0xFFFD;  // overlong, surrogate
        len = 3;
        return (uint32_t(b & 0x0F) << 12) | (uint32_t(b1 & 0x3F) << 6) | (uint8_t(s[i + 2]) & 0x3F);
    }
    if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        const uint8_t b1 = uint8_t(s[i + 1]);
        if ((b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 >= 0x90)) return 0xFFFD;
        len = 4;
        return (uint32_t(b & 0x07) << 18) | (uint32_t(b1 & 0x3F) << 12) |
               (uint32_t(uint8_t(s[i + 2]) & 0x3F) << 6) | (uint8_t(s[i + 3]) & 0x3F);
    }
    return 0xFFFD;
}

// Calls f(code point) for each letter of a UTF-8 text, malformed bytes as U+FFFD (see DecodeUtf8).
template <class F>
void ForEachCodePoint(std::string_view s, F&& f) {
    size_t i = 0;
    while (i < s.size() && uint8_t(s[i]) < 0x80) f(uint32_t(uint8_t(s[i++])));  // the usual all-ASCII row
    while (i < s.size()) {
        size_t len = 1;
        f(DecodeUtf8(s, i, len));
        i += len;
    }
}

// Calls f(unit) for the one or two 16-bit units of a code point.
template <class F>
void EmitUtf16(uint32_t cp, F&& f) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        f(char16_t(0xD800 + (cp >> 10)));
        f(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
        f(char16_t(cp));
    }
}

// Decodes UTF-8 into 16-bit units, calling f(unit) for each. Level data is plain A-Z; anything that is
// not well-formed UTF-8 becomes one U+FFFD per bad byte, so every input gives letters.
template <class F>
void ForEachUtf16(std::string_view s, F&& f) {
    ForEachCodePoint(s, [&](uint32_t cp) { EmitUtf16(cp, f); });
}

// The upper case of a letter, one letter for one (ICU's simple mapping, so "ß" stays one letter and a word
// keeps its length on the grid). ASCII stays inline: level data is nearly all A-Z.
uint32_t UpperNonAscii(uint32_t cp);  // the platform's simple case map (CaseMapNative.cpp / CaseMapWeb.cpp)
inline uint32_t UpperCodePoint(uint32_t cp) {
    if (cp < 0x80) return cp - 'a' < 26u ? cp - ('a' - 'A') : cp;
    return UpperNonAscii(cp);
}

// Appends the upper case of a UTF-8 text to out, letter by letter (UpperCodePoint). Letters without an
// upper case, malformed bytes among them, are copied as they are.
inline void AppendUpperUtf8(std::string_view s, std::string& out) {
    size_t i = 0;
    while (i < s.size() && uint8_t(s[i]) < 0x80) out.push_back(AsciiUpper(s[i++]));
    while (i < s.size()) {
        size_t len = 1;
        const uint32_t cp = DecodeUtf8(s, i, len);
        const uint32_t up = UpperCodePoint(cp);
        if (up == cp) {
            out.append(s.data() + i, len);
        } else if (up < 0x80) {
            out.push_back(char(up));
        } else if (up < 0x800) {
            out.push_back(char(0xC0 | (up >> 6)));
            out.push_back(char(0x80 | (up & 0x3F)));
        } else if (up < 0x10000) {
            out.push_back(char(0xE0 | (up >> 12)));
            out.push_back(char(0x80 | ((up >> 6) & 0x3F)));
            out.push_back(char(0x80 | (up & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (up >> 18)));
            out.push_back(char(0x80 | ((up >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((up >> 6) & 0x3F)));
            out.push_back(char(0x80 | (up & 0x3F)));
        }
        i += len;
    }
}

// Number of 16-bit units ForEachUtf16 gives for s.
inline size_t Utf16Length(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && uint8_t(s[i]) < 0x80) ++i;
    if (i == s.size()) return i;
    size_t n = 0;
    ForEachUtf16(s, [&](char16_t) { ++n; });
    return n;
}

}  // namespace ws::text
