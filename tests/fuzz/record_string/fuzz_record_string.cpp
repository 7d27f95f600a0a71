// Any bytes as a stored progress record and as a level string.
// - Record: reading must not crash, and what a read gives must write and read back to the same string.
// - Level: a fresh record of any level that parses, played a little, must survive a write and a read
//   exactly and still match its level.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "puzzle/LevelHistory.h"
#include "puzzle/PuzzleLevel.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const ws::LevelHistory read(input);
    const std::string written = read.ToShortString();
    if (ws::LevelHistory(written).ToShortString() != written) abort();

    const ws::PuzzleLevel level(input);
    engine::Random::Seed(size);
    ws::LevelHistory fresh(level);
    const std::string before = fresh.ToShortString();
    if (ws::LevelHistory(before).ToShortString() != before) abort();
    if (!ws::LevelHistory(before).CheckLevelHistory(level)) abort();

    // Play: every prop, the first answer found, a bonus word, a turn, a colour rotation.
    fresh.UsePropHintLetter();
    fresh.UsePropWinnower();
    if (!level.AllAnswerDataDic.Empty()) {
        fresh.FindAnswer(level.AllAnswerDataDic.At(0).first);
        fresh.ExtraHintAnswer(level.AllAnswerDataDic.At(level.AllAnswerDataDic.Size() - 1).first);
    }
    fresh.FindExtraWord("BONUS");
    fresh.TurnForward();
    fresh.ChangeNextColor();
    fresh.GetNextColor(true);
    const std::string played = fresh.ToShortString();
    const ws::LevelHistory reread(played);
    if (reread.ToShortString() != played || !reread.CheckLevelHistory(level)) abort();
    return 0;
}
