#pragma once
// A parsed level: number, theme title, the grid and its answers. Read-only once built; the player's
// progress lives in LevelHistory.
//
// Level string: "number#theme#answers#grid", empty "#" fields dropped. Answers are "-"-separated
// entries "WORD|row,column|direction"; the grid is "-"-separated rows of letters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "puzzle/AnswerData.h"
#include "puzzle/Direction.h"
#include "puzzle/LetterData.h"
#include "puzzle/LetterGrid.h"

namespace ws {

class PuzzleLevel {
public:
    // An empty level: number 0, no title, size 0 x 0, no answers, no letters.
    PuzzleLevel() = default;
    // Parses a level string. Malformed strings give an empty level or skip the bad answers (logged).
    explicit PuzzleLevel(std::string_view shortString);

    // The (row, column) step between consecutive letters; values outside the eight give E's.
    static engine::Int2 GetDirectionAddVector(Direction direction);
    // The capsule rotation (0, 0, degrees counter-clockwise) and whether the direction is along an axis;
    // values outside the eight give E's.
    static void GetDirectionEuler(Direction direction, engine::Vec3& euler, bool& isStraight);

    int32_t level = 0;
    std::string themeString;
    engine::Int2 Size;                                             // (rows, columns)
    engine::OrderedMap<std::string, AnswerData> AllAnswerDataDic;  // in the order of the level string
    LetterGrid AllLetterDataDic;                                   // every cell, row-major
    std::vector<LetterData> RemainLetterDataList;                  // cells of no answer, row-major
};

}  // namespace ws
