#include "puzzle/LevelHistory.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "puzzle/TextFields.h"
#include "util/ExtensionMethod.h"

namespace ws {
namespace {

constexpr std::string_view kTag = "LevelHistory";
constexpr int kWinnowerLetters = 7;

AnswerReward RewardForLevel(int32_t level) {
    const int64_t n = level;  // n + 1 must not overflow
    if ((n >= 1 && n <= 50 && (n + 1) % 5 == 2) || (n >= 51 && (n + 1) % 3 == 1))
        return AnswerReward::LuckyPlate;
    if (n >= 51 || (n >= 1 && n <= 50 && (n + 1) % 2 == 1)) return AnswerReward::Coin;
    return AnswerReward::None;
}

void AppendJoined(std::string& out, const std::vector<std::string>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += '-';
        out += list[i];
    }
}

}  // namespace

LevelHistory::LevelHistory(std::string_view shortString) {
    std::string_view fields[7];
    if (text::SplitInto(shortString, '|', false, fields, 7) < 7) return;

    bool ok = text::ParseInt32(fields[0], m_Level);
    ok = text::ParseInt32(fields[1], m_Forward) && ok;
    ok = ok && (m_Forward == 0 || m_Forward == 1);

    // Entries are "-"-separated, so the counts are known up front; reserving saves the regrowth.
    m_AllAnswerDic.Reserve(size_t(std::count(fields[2].begin(), fields[2].end(), '-')) + 1);
    m_RemainLetterDic.Reserve(size_t(std::count(fields[3].begin(), fields[3].end(), '-')) + 1);
    // A repeat overwrites its first entry; the map not growing is how it shows (one lookup, not two).
    text::ForEachField(fields[2], '-', true, [&](std::string_view entry) {
        AnswerHistory answer;
        ok = AnswerHistory::TryRead(entry, answer) && ok;
        const size_t before = m_AllAnswerDic.Size();
        const std::string word = answer.m_Answer;
        m_AllAnswerDic.Set(word, std::move(answer));
        ok = ok && m_AllAnswerDic.Size() > before;
    });
    text::ForEachField(fields[3], '-', true, [&](std::string_view entry) {
        LetterHistory letter;
        ok = LetterHistory::TryRead(entry, letter) && ok;
        const size_t before = m_RemainLetterDic.Size();
        m_RemainLetterDic.Set(letter.m_Pos, letter);
        ok = ok && m_RemainLetterDic.Size() > before;
    });
    text::ForEachField(fields[4], '-', true, [&](std::string_view c) { m_ColorList.emplace_back(c); });
    m_RewardAnswer.assign(fields[5]);
    text::ForEachField(fields[6], '-', true, [&](std::string_view w) { m_ExtraList.emplace_back(w); });

    if (!ok) {
        m_Damaged = true;
        engine::Log::Warning(kTag, "stored record is damaged; it will not match any level");
    }
}

LevelHistory::LevelHistory(const PuzzleLevel& gameLevel) : m_Level(gameLevel.level) {
    InitOtherData(gameLevel);
}

void LevelHistory::InitOtherData(const PuzzleLevel& gameLevel) {
    m_AllAnswerDic.Clear();
    m_RemainLetterDic.Clear();
    m_ColorList.clear();
    m_RewardAnswer.clear();

    std::vector<std::string> colors(kColors.begin(), kColors.end());
    ExtensionMethod::Shuffle(colors);

    std::vector<const std::string*> longest;
    size_t longestLength = 0;
    size_t i = 0;
    for (const auto& [word, data] : gameLevel.AllAnswerDataDic) {
        m_AllAnswerDic.Set(word, AnswerHistory(word, false));
        m_ColorList.push_back(colors[i % colors.size()]);
        ++i;
        const size_t length = data.LetterDatas.size();
        if (longest.empty() || length > longestLength) {
            longest.clear();
            longestLength = length;
        }
        if (length == longestLength) longest.push_back(&word);
    }
    for (const LetterData& letter : gameLevel.RemainLetterDataList) {
        m_RemainLetterDic.Set(letter.Pos, LetterHistory(letter.Pos));
    }

    // The pick is drawn even when the level pays nothing, so the random sequence does not depend on it.
    const int pick = engine::Random::Range(0, int32_t(longest.size()));
    const AnswerReward reward = RewardForLevel(gameLevel.level);
    if (reward != AnswerReward::None && !longest.empty()) {
        m_RewardAnswer = *longest[size_t(pick)] + "-" + std::to_string(static_cast<int32_t>(reward));
    }
}

bool LevelHistory::CheckLevelHistory(const PuzzleLevel& gameLevel) const {
    if (m_Damaged || m_Level != gameLevel.level) return false;
    if (m_AllAnswerDic.Size() != gameLevel.AllAnswerDataDic.Size()) return false;
    for (const auto& [word, answer] : m_AllAnswerDic) {
        if (!gameLevel.AllAnswerDataDic.Contains(word)) return false;
    }
    // The level's remaining letters come in row-major order, which is the order of Int2.
    const auto& remain = gameLevel.RemainLetterDataList;
    for (const auto& [pos, letter] : m_RemainLetterDic) {
        auto it = std::lower_bound(remain.begin(), remain.end(), pos,
                                   [](const LetterData& l, engine::Int2 p) { return l.Pos < p; });
        if (it == remain.end() || it->Pos != pos) return false;
    }
    return true;
}

int LevelHistory::GetFindAnswerCount() const {
    int count = 0;
    for (const auto& [word, answer] : m_AllAnswerDic) count += answer.m_IsShow ? 1 : 0;
    return count;
}

LetterHistory* LevelHistory::GetRemainLetter(engine::Int2 pos) {
    return m_RemainLetterDic.Find(pos);
}

std::string LevelHistory::GetNextColor(bool isRemove) {
    if (!m_ColorList.empty()) {
        std::string color = m_ColorList.front();
        if (isRemove) m_ColorList.erase(m_ColorList.begin());
        return color;
    }
    // Out of colours: reuse the one of the last revealed answer still on the board.
    std::string color;
    for (const auto& [word, answer] : m_AllAnswerDic) {
        if (!answer.m_IsShow && !answer.m_Color.empty()) color = answer.m_Color;
    }
    return color;
}

void LevelHistory::ChangeNextColor() {
    if (m_ColorList.empty()) return;
    std::rotate(m_ColorList.begin(), m_ColorList.begin() + 1, m_ColorList.end());
}

void LevelHistory::TurnForward() {
    m_Forward = m_Forward == 0 ? 1 : 0;
}

AnswerHistory* LevelHistory::CheckIsHintAgain(const std::vector<std::string>& otherList) {
    for (const std::string& word : otherList) {
        AnswerHistory* answer = m_AllAnswerDic.Find(word);
        if (answer && !answer->m_IsShow && answer->m_IsHint) return answer;
    }
    return nullptr;
}

bool LevelHistory::CheckIsExistHintShow(const std::vector<std::string>& otherList) const {
    for (const std::string& word : otherList) {
        const AnswerHistory* answer = m_AllAnswerDic.Find(word);
        if (answer && answer->m_IsShow && answer->m_IsHint) return true;
    }
    return false;
}

bool LevelHistory::CheckCanUseHintLetter() const {
    for (const auto& [word, answer] : m_AllAnswerDic) {
        if (!answer.m_IsShow && !answer.m_IsHint) return true;
    }
    return false;
}

AnswerHistory* LevelHistory::UsePropHintLetter() {
    std::vector<AnswerHistory*> candidates;
    for (auto& [word, answer] : m_AllAnswerDic) {
        if (!answer.m_IsShow && !answer.m_IsHint) candidates.push_back(&answer);
    }
    if (candidates.empty()) return nullptr;
    AnswerHistory* answer = candidates[size_t(engine::Random::Range(0, int32_t(candidates.size())))];
    answer->m_IsHint = true;
    answer->m_Color = GetNextColor(true);
    return answer;
}

AnswerHistory* LevelHistory::ExtraHintAnswer(const std::string& answer) {
    AnswerHistory* history = m_AllAnswerDic.Find(answer);
    if (!history) return nullptr;
    history->m_IsHint = true;
    history->m_Color = GetNextColor(true);
    return history;
}

bool LevelHistory::CheckCanUseWinnower() const {
    for (const auto& [pos, letter] : m_RemainLetterDic) {
        if (!letter.m_IsRemove) return true;
    }
    return false;
}

std::vector<engine::Int2> LevelHistory::UsePropWinnower() {
    std::vector<LetterHistory*> candidates;
    for (auto& [pos, letter] : m_RemainLetterDic) {
        if (!letter.m_IsRemove) candidates.push_back(&letter);
    }
    std::vector<engine::Int2> cleared;
    for (int n = 0; n < kWinnowerLetters && !candidates.empty(); ++n) {
        const auto k = size_t(engine::Random::Range(0, int32_t(candidates.size())));
        candidates[k]->m_IsRemove = true;
        cleared.push_back(candidates[k]->m_Pos);
        candidates.erase(candidates.begin() + std::ptrdiff_t(k));
    }
    return cleared;
}

bool LevelHistory::CheckAnswerCanShow(const std::string& answer) const {
    const AnswerHistory* history = m_AllAnswerDic.Find(answer);
    return history && !history->m_IsShow;
}

AnswerHistory* LevelHistory::FindAnswer(const std::string& answer) {
    AnswerHistory* history = m_AllAnswerDic.Find(answer);
    if (!history) return nullptr;
    if (history->m_Color.empty()) history->m_Color = GetNextColor(true);
    history->m_IsShow = true;
    return history;
}

void LevelHistory::FindExtraWord(const std::string& answer) {
    if (answer.empty() || answer.find_first_of("|-") != std::string::npos) {
        engine::Log::Warning(kTag, "bonus word '" + answer + "' cannot be stored; ignored");
        return;
    }
    if (std::find(m_ExtraList.begin(), m_ExtraList.end(), answer) == m_ExtraList.end())
        m_ExtraList.push_back(answer);
}

std::string LevelHistory::ToShortString() const {
    std::string s;
    s.reserve(32 + m_AllAnswerDic.Size() * 24 + m_RemainLetterDic.Size() * 8 + m_ColorList.size() * 8 +
              m_RewardAnswer.size() + m_ExtraList.size() * 12);
    text::AppendInt(s, m_Level);
    s += '|';
    text::AppendInt(s, m_Forward);
    s += '|';
    bool first = true;
    for (const auto& [word, answer] : m_AllAnswerDic) {
        if (!first) s += '-';
        first = false;
        answer.AppendShortString(s);
    }
    s += '|';
    first = true;
    for (const auto& [pos, letter] : m_RemainLetterDic) {
        if (!first) s += '-';
        first = false;
        letter.AppendShortString(s);
    }
    s += '|';
    AppendJoined(s, m_ColorList);
    s += '|';
    s += m_RewardAnswer;
    s += '|';
    AppendJoined(s, m_ExtraList);
    return s;
}

}  // namespace ws
