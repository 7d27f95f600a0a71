#pragma once
// The saved progress of the level being played: found and revealed answers, cleared letters, the grid
// turn, colours still to hand out, the reward answer and the bonus words. Stored as one string:
// "level|forward|answers|letters|colours|reward|bonus words".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "puzzle/AnswerHistory.h"
#include "puzzle/AnswerReward.h"
#include "puzzle/LetterHistory.h"
#include "puzzle/PuzzleLevel.h"

namespace ws {

class LevelHistory {
public:
    // The game's eight answer colours, in their fixed order before shuffling.
    static constexpr std::array<std::string_view, 8> kColors = {"#19ABE8", "#B553EE", "#26D8E3", "#EEA025",
                                                                "#EF2E69", "#8BDE32", "#F57846", "#7C4FF0"};

    LevelHistory() = default;
    // Reads a stored record. Fewer than seven "|" fields give an empty record; a damaged one (bad number,
    // short entry, repeated word or cell) is read as far as possible but never matches a level.
    explicit LevelHistory(std::string_view shortString);
    // A fresh record for the level.
    explicit LevelHistory(const PuzzleLevel& gameLevel);

    // Fills answers, colours, remaining letters and the reward answer of a fresh record.
    void InitOtherData(const PuzzleLevel& gameLevel);
    // Whether this record belongs to the level (same number, same answers, only its remaining letters).
    bool CheckLevelHistory(const PuzzleLevel& gameLevel) const;

    int GetFindAnswerCount() const;
    // The record of a remaining letter, or null when the cell is not one.
    LetterHistory* GetRemainLetter(engine::Int2 pos);
    // The next colour, taken off the list when isRemove. With the list used up: the colour of the last
    // revealed answer not yet found, else "".
    std::string GetNextColor(bool isRemove);
    // Moves the first colour to the end.
    void ChangeNextColor();
    void TurnForward();

    // The first word of otherList the record holds that is revealed but not found; null when none.
    AnswerHistory* CheckIsHintAgain(const std::vector<std::string>& otherList);
    // Whether a word of otherList the record holds is both found and revealed.
    bool CheckIsExistHintShow(const std::vector<std::string>& otherList) const;
    bool CheckCanUseHintLetter() const;
    // Reveals one random answer that is neither found nor revealed; null when none is left.
    AnswerHistory* UsePropHintLetter();
    // Reveals the answer and gives it the next colour, whatever its state; null when not in the record.
    AnswerHistory* ExtraHintAnswer(const std::string& answer);
    bool CheckCanUseWinnower() const;
    // Clears away up to seven random remaining letters; their positions in the order picked.
    std::vector<engine::Int2> UsePropWinnower();
    bool CheckAnswerCanShow(const std::string& answer) const;
    // Marks the answer found, giving it the next colour when it has none; null when not in the record.
    AnswerHistory* FindAnswer(const std::string& answer);
    // Remembers a bonus word once. Words with "|" or "-" are refused: they would break the record.
    void FindExtraWord(const std::string& answer);

    std::string ToShortString() const;

    int32_t m_Level = 0;
    int32_t m_Forward = 0;  // 1 while the grid is turned by 180 degrees
    engine::OrderedMap<std::string, AnswerHistory> m_AllAnswerDic;
    engine::OrderedMap<engine::Int2, LetterHistory> m_RemainLetterDic;
    std::vector<std::string> m_ColorList;  // the first one is handed out next
    std::string m_RewardAnswer;            // "WORD-1" or "WORD-2", empty without a reward
    std::vector<std::string> m_ExtraList;

private:
    bool m_Damaged = false;  // read from a string the game never writes
};

}  // namespace ws
