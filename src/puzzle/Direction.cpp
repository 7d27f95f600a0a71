/*
 * Converts directions to and from their text form, by table lookup one way and by letter matching
 * with a decimal fallback the other way.
 */
#include "puzzle/Direction.h"

#include "puzzle/TextFields.h"

namespace ws {

std::string_view DirectionName(Direction direction) {
    auto v = static_cast<int32_t>(direction);
    return (v >= 0 && v < 8) ? kDirectionNames[size_t(v)] : kDirectionNames[0];
}

bool TryParseDirection(std::string_view text, Direction& out) {
    // Digits and the minus sign sort below 'A', so "3" skips this block, while "e" enters it and
    // is rejected.
    if (!text.empty() && text.size() <= 2 && text[0] >= 'A') {  // a name, not a number
        // Every level answer goes through here, so match by letters rather than comparing eight names.
        const char a = text[0];
        const char b = text.size() == 2 ? text[1] : '\0';
        Direction d;
        if (text.size() == 1) {
            if (a == 'E') d = Direction::E;
            else if (a == 'S') d = Direction::S;
            else if (a == 'W') d = Direction::W;
            else if (a == 'N') d = Direction::N;
            else return false;
        } else if ((a == 'S' || a == 'N') && (b == 'E' || b == 'W')) {
            d = a == 'S' ? (b == 'E' ? Direction::SE : Direction::SW)
                         : (b == 'E' ? Direction::NE : Direction::NW);
        } else {
            return false;
        }
        // Written only on success, here and below, so a failed parse leaves the caller's value
        // alone.
        out = d;
        return true;
    }
    int32_t value = 0;
    if (!text::ParseInt32(text, value)) return false;
    out = static_cast<Direction>(value);
    return true;
}

}  // namespace ws
