#include "puzzle/PuzzleLevel.h"

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "puzzle/TextFields.h"

namespace ws {
namespace {

constexpr std::string_view kTag = "PuzzleLevel";

struct DirectionInfo {
    engine::Int2 step;
    float angle;
    bool straight;
};

constexpr DirectionInfo kDirectionInfo[8] = {
    {{0, 1}, 0.f, true},    {{1, 1}, -45.f, false},   {{1, 0}, -90.f, true}, {{1, -1}, -135.f, false},
    {{0, -1}, 180.f, true}, {{-1, -1}, 135.f, false}, {{-1, 0}, 90.f, true}, {{-1, 1}, 45.f, false},
};

const DirectionInfo& InfoOf(Direction direction) {
    auto v = static_cast<int32_t>(direction);
    return kDirectionInfo[(v >= 0 && v < 8) ? v : 0];
}

}  // namespace

engine::Int2 PuzzleLevel::GetDirectionAddVector(Direction direction) {
    return InfoOf(direction).step;
}

void PuzzleLevel::GetDirectionEuler(Direction direction, engine::Vec3& euler, bool& isStraight) {
    const DirectionInfo& info = InfoOf(direction);
    euler = engine::Vec3(0.f, 0.f, info.angle);
    isStraight = info.straight;
}

// ---- Reading a level string, step by step ------------------------------------------------------------

namespace {

// The four fields and the level number; false (logged) when either is missing.
bool ReadHeader(std::string_view shortString, std::string_view (&fields)[4], int32_t& number) {
    if (text::SplitInto(shortString, '#', true, fields, 4) < 4) {
        engine::Log::Warning(kTag, "level string has fewer than four fields; level left empty");
        return false;
    }
    if (!text::ParseInt32(fields[0], number)) {
        engine::Log::Warning(kTag, "level number is not a decimal integer; level left empty");
        return false;
    }
    return true;
}

struct Grid {
    std::vector<char16_t> letters;  // row-major, upper-cased
    int32_t rows = 0;
    int32_t columns = 0;
};

// The letters of the grid field; false (logged) when its rows differ in length, since such a grid
// cannot be laid out. A row has at most as many letters as bytes, so the field's length bounds them.
bool ReadGrid(std::string_view field, int32_t number, Grid& grid) {
    grid.letters.resize(field.size());
    size_t count = 0;
    size_t width = 0;
    bool ragged = false;
    text::ForEachField(field, '-', true, [&](std::string_view row) {
        const size_t rowStart = count;
        text::ForEachCodePoint(row, [&](uint32_t cp) {
            text::EmitUtf16(text::UpperCodePoint(cp), [&](char16_t unit) { grid.letters[count++] = unit; });
        });
        const size_t n = count - rowStart;
        if (grid.rows == 0)
            width = n;
        else if (n != width)
            ragged = true;
        ++grid.rows;
    });
    if (ragged) {
        engine::Log::Warning(
            kTag, "level " + std::to_string(number) + ": grid rows differ in length; level left empty");
        return false;
    }
    grid.letters.resize(count);
    grid.columns = int32_t(width);  // bounded by the input length
    return true;
}

struct AnswerEntry {
    std::string word;  // upper-cased
    engine::Int2 start;
    Direction direction = Direction::E;
    int64_t length = 0;
};

// One "WORD|row,column|direction" entry. nullopt with `malformed` false for an entry with too few parts
// (dropped silently, like an empty one), with `malformed` true for one that is wrong (counted as
// skipped): a bad number or direction, a comma in the word, or cells off the grid.
std::optional<AnswerEntry> ReadAnswer(std::string_view entry, const Grid& grid, bool& malformed) {
    malformed = false;
    std::string_view parts[3];
    if (text::SplitInto(entry, '|', true, parts, 3) < 3) return std::nullopt;
    std::string_view pieces[2];
    if (text::SplitInto(parts[1], ',', true, pieces, 2) < 2) return std::nullopt;

    malformed = true;
    AnswerEntry a;
    int32_t row = 0, column = 0;
    if (!text::ParseInt32(pieces[0], row) || !text::ParseInt32(pieces[1], column) ||
        !TryParseDirection(parts[2], a.direction))
        return std::nullopt;
    // A comma would break the progress record.
    if (parts[0].find(',') != std::string_view::npos) return std::nullopt;
    a.word.reserve(parts[0].size());
    text::AppendUpperUtf8(parts[0], a.word);
    // Every cell must lie in the grid; the line is straight, so checking both ends is enough.
    a.length = int64_t(text::Utf16Length(a.word));
    const engine::Int2 step = PuzzleLevel::GetDirectionAddVector(a.direction);
    const int64_t endRow = row + (a.length - 1) * step.x;
    const int64_t endColumn = column + (a.length - 1) * step.y;
    auto inside = [&](int64_t r, int64_t c) { return r >= 0 && r < grid.rows && c >= 0 && c < grid.columns; };
    if (!inside(row, column) || !inside(endRow, endColumn)) return std::nullopt;
    a.start = engine::Int2(row, column);
    malformed = false;
    return a;
}

}  // namespace

PuzzleLevel::PuzzleLevel(std::string_view shortString) {
    std::string_view fields[4];
    int32_t number = 0;
    if (!ReadHeader(shortString, fields, number)) return;
    // The grid first: the answers are checked against it.
    Grid grid;
    if (!ReadGrid(fields[3], number, grid)) return;

    level = number;
    themeString = std::string(fields[1]);
    Size = engine::Int2(grid.rows, grid.columns);
    AllLetterDataDic.Assign(grid.rows, grid.columns, grid.letters.data());

    // Cells covered by at least one answer, indexed row * columns + column.
    const size_t cells = size_t(grid.rows) * size_t(grid.columns);
    std::vector<uint8_t> answerCell(cells, 0);
    size_t covered = 0;
    AllAnswerDataDic.Reserve(text::CountChar(fields[2], '-') + 1);
    int skipped = 0;
    text::ForEachField(fields[2], '-', true, [&](std::string_view entry) {
        bool malformed = false;
        std::optional<AnswerEntry> read = ReadAnswer(entry, grid, malformed);
        if (!read) {
            skipped += malformed;
            return;
        }
        // One hash for the repeat check and the insert; a repeat would make two answers one.
        auto [answer, added] = AllAnswerDataDic.TryEmplace(read->word);
        if (!added) {
            ++skipped;
            return;
        }
        answer->Answer = std::move(read->word);
        answer->m_Direction = read->direction;
        answer->LetterDatas.resize(size_t(read->length));
        const engine::Int2 step = GetDirectionAddVector(read->direction);
        engine::Int2 pos = read->start;
        for (engine::Int2& out : answer->LetterDatas) {
            out = pos;
            uint8_t& mark = answerCell[size_t(pos.x) * size_t(grid.columns) + size_t(pos.y)];
            covered += mark ^ 1u;
            mark = 1;
            pos = pos + step;
        }
    });
    if (skipped > 0) {
        engine::Log::Warning(kTag, "level " + std::to_string(level) + ": skipped " + std::to_string(skipped) +
                                       " malformed answer(s)");
    }

    RemainLetterDataList.reserve(cells - covered);
    for (size_t i = 0; i < cells; ++i) {
        if (!answerCell[i]) RemainLetterDataList.push_back(AllLetterDataDic.At(i).second);
    }
}

}  // namespace ws
