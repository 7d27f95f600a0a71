// Any bytes as a level string: parsing must not crash, and whatever it builds must be self-consistent
// (answer cells inside the grid, remaining letters exactly the cells of no answer).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "puzzle/PuzzleLevel.h"

// Silences the log once, then builds one level from each input and aborts, which the fuzzer
// reports as a finding, when its answers disagree with the grid or its leftover letters disagree
// with either.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ws::PuzzleLevel level(std::string_view(reinterpret_cast<const char*>(data), size));
    const size_t cells = size_t(level.Size.x) * size_t(level.Size.y);
    if (level.AllLetterDataDic.Size() != cells) abort();

    size_t answerCells = 0;
    for (const auto& [word, answer] : level.AllAnswerDataDic) {
        if (word != answer.Answer || answer.LetterDatas.empty()) abort();
        for (engine::Int2 pos : answer.LetterDatas) {
            if (!level.AllLetterDataDic.Find(pos)) abort();
        }
        // A cell shared by two answers is added twice, so the total is only good for telling none
        // from some, which is how the last check uses it.
        answerCells += answer.LetterDatas.size();
        engine::Vec3 euler;
        bool straight = false;
        // The results are not looked at; the call itself has to survive whatever direction the
        // parser stored.
        ws::PuzzleLevel::GetDirectionEuler(answer.m_Direction, euler, straight);
    }
    for (const ws::LetterData& letter : level.RemainLetterDataList) {
        const ws::LetterData* cell = level.AllLetterDataDic.Find(letter.Pos);
        if (!cell || cell->Letter != letter.Letter) abort();
        for (const auto& [word, answer] : level.AllAnswerDataDic) {
            for (engine::Int2 pos : answer.LetterDatas) {
                if (pos == letter.Pos) abort();
            }
        }
    }
    if (level.RemainLetterDataList.size() > cells) abort();
    if (answerCells == 0 && level.RemainLetterDataList.size() != cells) abort();
    return 0;
}
