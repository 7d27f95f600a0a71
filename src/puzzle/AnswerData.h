#pragma once
// One answer of a level: the word and the cells it covers.
#include <string>

#include "engine/core/Math.h"
#include "puzzle/Direction.h"
#include "puzzle/PositionList.h"

namespace ws {

struct AnswerData {
    std::string Answer;  // upper-cased
    Direction m_Direction = Direction::E;
    PositionList LetterDatas;  // element k is start + k * step
};

}  // namespace ws
