#pragma once
// One answer of a level: the word and the cells it covers.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "puzzle/Direction.h"

namespace ws {

struct AnswerData {
    std::string Answer;  // upper-cased
    Direction m_Direction = Direction::E;
    std::vector<engine::Int2> LetterDatas;  // element k is start + k * step
};

}  // namespace ws
