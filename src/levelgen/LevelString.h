#pragma once
// The level string as the generator and checker read and write it:
// "<index>#<Theme>#WORD|r,c|DIR-...#ROW-ROW-...". They keep their own strict parser, so this library
// never depends on the game's puzzle model.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ws::levels {

// Same values and steps as the game's line directions.
enum class Direction : int32_t { E = 0, SE = 1, S = 2, SW = 3, W = 4, NW = 5, N = 6, NE = 7 };
constexpr int kDirectionCount = 8;

struct Step {
    int Row;
    int Col;
};
Step DirectionStep(Direction d);
const char* DirectionName(Direction d);
// A direction name ("E" .. "NE") or its decimal value (0 .. 7); false for anything else.
bool ParseDirection(std::string_view text, Direction& out);
// N, NW, SW and W: read against the natural reading order, so the hardest to spot.
bool IsHardDirection(Direction d);
constexpr uint8_t DirectionBit(Direction d) {
    return uint8_t(1u << int(d));
}

struct LevelAnswer {
    std::string Word;  // upper-case A-Z
    int Row = 0;
    int Col = 0;
    Direction Dir = Direction::E;
};

struct LevelData {
    int Level = 0;
    std::string Theme;
    std::vector<LevelAnswer> Answers;
    std::vector<std::string> Rows;  // top row first, upper-case A-Z

    int RowCount() const { return int(Rows.size()); }
    int ColCount() const { return Rows.empty() ? 0 : int(Rows[0].size()); }
};

class LevelString {
public:
    // Strict reading of the form the generator writes: exactly four non-empty fields, every answer
    // entry with a word, a "row,col" start and a direction, every row A-Z. Looser strings the game
    // would still accept (doubled separators, skipped entries) are reported here, because a skipped
    // entry means a lost answer. On failure `error` says what is wrong and the result is false.
    static bool Parse(std::string_view text, LevelData& out, std::string& error);
    static std::string Format(const LevelData& level);
};

}  // namespace ws::levels
