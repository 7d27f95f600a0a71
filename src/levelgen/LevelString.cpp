/*
 * Converts levels to and from one line of text with four '#' fields: number, theme, answers and
 * grid rows. Parse cuts the line into ever smaller pieces and stops at the first one that is
 * malformed, while Format writes the same layout back. Only the syntax is tested here: answers
 * that leave the grid or rows of unequal length still parse.
 */
#include "levelgen/LevelString.h"

#include <charconv>

namespace ws::levels {

namespace {

// Row and column steps, with rows counted downwards. This table and kNames are both indexed by the
// Direction value, so their order has to stay the same.
constexpr Step kSteps[kDirectionCount] = {{0, 1},  {1, 1},   {1, 0},  {1, -1},
                                          {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
constexpr const char* kNames[kDirectionCount] = {"E", "SE", "S", "SW", "W", "NW", "N", "NE"};

// Keeps empty parts, so "A--B" gives three and an empty text gives one; callers rely on this to
// notice missing pieces. The parts are views into `text` and are valid only as long as it is.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(sep, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text has to be used up, so "12x" fails, though `out` is already 12 by then. A
    // number too large for int fails through `ec`.
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool IsUpperWord(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

}  // namespace

Step DirectionStep(Direction d) {
    int v = int(d);
    return (v >= 0 && v < kDirectionCount) ? kSteps[v] : kSteps[0];
}

const char* DirectionName(Direction d) {
    int v = int(d);
    return (v >= 0 && v < kDirectionCount) ? kNames[v] : kNames[0];
}

// Takes a name in capitals or the numeric value, so "SW" and "3" mean the same. `out` is left
// alone on failure.
bool ParseDirection(std::string_view text, Direction& out) {
    for (int i = 0; i < kDirectionCount; ++i) {
        if (text == kNames[i]) {
            out = Direction(i);
            return true;
        }
    }
    int value = 0;
    if (ParseInt(text, value) && value >= 0 && value < kDirectionCount) {
        out = Direction(value);
        return true;
    }
    return false;
}

bool IsHardDirection(Direction d) {
    // These are the directions that read right to left, plus straight up; NE climbs too but still
    // reads left to right, so it is not among them.
    return d == Direction::N || d == Direction::NW || d == Direction::SW || d == Direction::W;
}

// `out` is cleared first and filled along the way, so after a failure it may hold part of a level;
// `error` is set only on failure.
bool LevelString::Parse(std::string_view text, LevelData& out, std::string& error) {
    out = LevelData{};
    std::vector<std::string_view> fields = Split(text, '#');
    // A theme title therefore cannot contain '#', but it may contain '-', which separates entries
    // only in the last two fields.
    if (fields.size() != 4) {
        error = "expected 4 '#' fields, found " + std::to_string(fields.size());
        return false;
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].empty()) {
            error = "field " + std::to_string(i + 1) + " is empty";
            return false;
        }
    }
    if (!ParseInt(fields[0], out.Level)) {
        error = "level number '" + std::string(fields[0]) + "' is not a decimal integer";
        return false;
    }
    out.Theme = std::string(fields[1]);

    // The '-' separator also rules out negative start cells: "FARM|-1,0|E" is cut into "FARM|" and
    // "1,0|E", and the first piece fails the count of parts.
    for (std::string_view entry : Split(fields[2], '-')) {
        std::vector<std::string_view> parts = Split(entry, '|');
        if (parts.size() != 3) {
            error = "answer entry '" + std::string(entry) + "' does not have 3 '|' parts";
            return false;
        }
        LevelAnswer answer;
        if (!IsUpperWord(parts[0])) {
            error = "answer word '" + std::string(parts[0]) + "' is not upper-case A-Z";
            return false;
        }
        answer.Word = std::string(parts[0]);
        std::vector<std::string_view> pos = Split(parts[1], ',');
        if (pos.size() != 2 || !ParseInt(pos[0], answer.Row) || !ParseInt(pos[1], answer.Col)) {
            error = "answer " + answer.Word + " has a bad start cell '" + std::string(parts[1]) + "'";
            return false;
        }
        if (!ParseDirection(parts[2], answer.Dir)) {
            error = "answer " + answer.Word + " has an unknown direction '" + std::string(parts[2]) + "'";
            return false;
        }
        out.Answers.push_back(std::move(answer));
    }

    for (std::string_view row : Split(fields[3], '-')) {
        if (!IsUpperWord(row)) {
            error = "grid row '" + std::string(row) + "' is empty or not upper-case A-Z";
            return false;
        }
        out.Rows.emplace_back(row);
    }
    return true;
}

// Directions are written by name even if they were read as numbers. Nothing is checked: a level
// without answers or rows gives an empty field, which Parse refuses.
std::string LevelString::Format(const LevelData& level) {
    std::string s = std::to_string(level.Level) + "#" + level.Theme + "#";
    for (size_t i = 0; i < level.Answers.size(); ++i) {
        const LevelAnswer& a = level.Answers[i];
        if (i) s += '-';
        s += a.Word + "|" + std::to_string(a.Row) + "," + std::to_string(a.Col) + "|" + DirectionName(a.Dir);
    }
    s += '#';
    for (size_t i = 0; i < level.Rows.size(); ++i) {
        if (i) s += '-';
        s += level.Rows[i];
    }
    return s;
}

}  // namespace ws::levels
