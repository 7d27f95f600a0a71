#include "puzzle/PuzzleLevel.h"

#include <iterator>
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

PuzzleLevel::PuzzleLevel(std::string_view shortString) {
    std::string_view fields[4];
    if (text::SplitInto(shortString, '#', true, fields, 4) < 4) {
        engine::Log::Warning(kTag, "level string has fewer than four fields; level left empty");
        return;
    }
    int32_t number = 0;
    if (!text::ParseInt32(fields[0], number)) {
        engine::Log::Warning(kTag, "level number is not a decimal integer; level left empty");
        return;
    }

    // Read the grid first: a ragged grid cannot be laid out, so such a level stays empty. A row has at most
    // as many letters as bytes, so the field's length bounds the buffer.
    char16_t smallLetters[512];
    std::vector<char16_t> largeLetters;
    char16_t* letters = smallLetters;
    if (fields[3].size() > std::size(smallLetters)) {
        largeLetters.resize(fields[3].size());
        letters = largeLetters.data();
    }
    size_t letterCount = 0;
    int32_t rows = 0;
    size_t width = 0;
    bool ragged = false;
    text::ForEachField(fields[3], '-', true, [&](std::string_view row) {
        const size_t rowStart = letterCount;
        text::ForEachCodePoint(row, [&](uint32_t cp) {
            text::EmitUtf16(text::UpperCodePoint(cp), [&](char16_t unit) { letters[letterCount++] = unit; });
        });
        const size_t n = letterCount - rowStart;
        if (rows == 0)
            width = n;
        else if (n != width)
            ragged = true;
        ++rows;
    });
    if (ragged) {
        engine::Log::Warning(
            kTag, "level " + std::to_string(number) + ": grid rows differ in length; level left empty");
        return;
    }
    const int32_t columns = int32_t(width);  // bounded by the input length

    level = number;
    themeString = std::string(fields[1]);
    Size = engine::Int2(rows, columns);
    AllLetterDataDic.Assign(rows, columns, letters);

    // Cells covered by at least one answer, indexed row * columns + column; small grids stay on the stack.
    const size_t cells = size_t(rows) * size_t(columns);
    uint8_t smallCover[256] = {};
    std::vector<uint8_t> largeCover;
    uint8_t* answerCell = smallCover;
    if (cells > sizeof smallCover) {
        largeCover.assign(cells, 0);
        answerCell = largeCover.data();
    }
    size_t covered = 0;

    AllAnswerDataDic.Reserve(text::CountChar(fields[2], '-') + 1);
    int skipped = 0;
    text::ForEachField(fields[2], '-', true, [&](std::string_view entry) {
        std::string_view parts[3];
        if (text::SplitInto(entry, '|', true, parts, 3) < 3) return;
        std::string_view pieces[2];
        if (text::SplitInto(parts[1], ',', true, pieces, 2) < 2) return;

        int32_t row = 0, column = 0;
        Direction direction = Direction::E;
        if (!text::ParseInt32(pieces[0], row) || !text::ParseInt32(pieces[1], column) ||
            !TryParseDirection(parts[2], direction)) {
            ++skipped;
            return;
        }
        // A comma would break the progress record.
        if (parts[0].find(',') != std::string_view::npos) {
            ++skipped;
            return;
        }
        std::string word;
        word.reserve(parts[0].size());
        text::AppendUpperUtf8(parts[0], word);
        // Every cell must lie in the grid; the line is straight, so checking both ends is enough.
        const int64_t length = int64_t(text::Utf16Length(word));
        const engine::Int2 step = GetDirectionAddVector(direction);
        const int64_t endRow = row + (length - 1) * step.x;
        const int64_t endColumn = column + (length - 1) * step.y;
        auto inside = [&](int64_t rr, int64_t cc) { return rr >= 0 && rr < rows && cc >= 0 && cc < columns; };
        if (!inside(row, column) || !inside(endRow, endColumn)) {
            ++skipped;
            return;
        }

        // One hash for the repeat check and the insert; a repeat would make two answers one.
        auto [answer, added] = AllAnswerDataDic.TryEmplace(word);
        if (!added) {
            ++skipped;
            return;
        }
        answer->Answer = std::move(word);
        answer->m_Direction = direction;
        answer->LetterDatas.resize(size_t(length));
        engine::Int2* out = answer->LetterDatas.data();
        engine::Int2 pos(row, column);
        for (int64_t k = 0; k < length; ++k, pos = pos + step) {
            out[k] = pos;
            uint8_t& mark = answerCell[size_t(pos.x) * size_t(columns) + size_t(pos.y)];
            covered += mark ^ 1u;
            mark = 1;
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
