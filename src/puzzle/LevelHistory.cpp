/*
 * Holds a level's progress: which answers are found or hinted, which remaining letters are cleared
 * away, the colours still to hand out and the bonus words. It is either read from a seven-field
 * text record or set up from a level, and CheckLevelHistory tells whether a record read back fits
 * a level. Hints and found answers draw on one colour queue through GetNextColor, so the order of
 * play decides who gets which colour. ToShortString writes the fields in the order the reading
 * constructor expects, so the two must change together.
 */
#include "puzzle/LevelHistory.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "puzzle/TextFields.h"
#include "util/ExtensionMethod.h"

namespace ws {
namespace {

constexpr std::string_view kTag = "LevelHistory";
constexpr int kWinnowerLetters = 7;

// The plate is tested first and wins where both rules hold: level 6 gives 7 % 5 = 2 and is a plate
// although 7 % 2 = 1. Level 2 gives 3 % 2 = 1, a coin, and level 3 matches neither. From 51 on
// every third level is a plate (51, 54, 57) and the others pay coins.
AnswerReward RewardForLevel(int32_t level) {
    const int64_t n = level;  // n + 1 must not overflow
    if ((n >= 1 && n <= 50 && (n + 1) % 5 == 2) || (n >= 51 && (n + 1) % 3 == 1))
        return AnswerReward::LuckyPlate;
    if (n >= 51 || (n >= 1 && n <= 50 && (n + 1) % 2 == 1)) return AnswerReward::Coin;
    return AnswerReward::None;
}

}  // namespace

LevelHistory::LevelHistory(std::string_view shortString) {
    // In order: level, direction, answers, remaining letters, colours, reward answer, bonus words.
    // With fewer than seven fields nothing is taken from the text.
    std::string_view fields[7];
    if (text::SplitInto(shortString, '|', false, fields, 7) < 7) return;

    bool ok = text::ParseInt32(fields[0], m_Level);
    ok = text::ParseInt32(fields[1], m_Forward) && ok;
    ok = ok && (m_Forward == 0 || m_Forward == 1);

    // Size the maps before filling them. A letter entry takes at least six bytes with its "-", so the
    // length bounds their count without a scan; answer entries vary too much for that.
    m_AllAnswerDic.Reserve(text::CountChar(fields[2], '-') + 1);
    m_RemainLetterDic.Reserve((fields[3].size() + 1) / 6 + 1);
    // Entries are built in place, with one hash each; a repeat keeps the first entry and marks the record.
    text::ForEachField(fields[2], '-', true, [&](std::string_view entry) {
        std::string_view parts[4];
        const bool whole = text::SplitInto(entry, ',', false, parts, 4) == 4;
        const std::string_view word = whole ? parts[0] : std::string_view();
        auto [answer, added] = m_AllAnswerDic.TryEmplace(std::string(word));
        // `ok` can only go from true to false, so one bad entry marks the whole record while the
        // later ones are still read.
        ok = ok && whole && added;
        if (!added || !whole) return;
        answer->m_Answer.assign(word);
        answer->m_Color.assign(parts[1]);
        answer->m_IsShow = parts[2] == "1";
        answer->m_IsHint = parts[3] == "1";
    });
    // Letter entries are read off a cursor: the usual ones need no search for their end.
    const char* p = fields[3].data();
    const char* const end = p + fields[3].size();
    while (p < end) {
        if (*p == '-') {  // empty entries are dropped
            ++p;
            continue;
        }
        LetterHistory letter;
        const char* next = LetterHistory::ReadWritten(p, end, letter);
        // The strict reader refused the entry and left `letter` untouched, so the tolerant one
        // gets just the text up to the next dash.
        if (!next) {
            const void* dash = std::memchr(p, '-', size_t(end - p));
            next = dash ? static_cast<const char*>(dash) : end;
            ok = LetterHistory::TryRead(std::string_view(p, size_t(next - p)), letter) && ok;
        }
        // TryEmplace stands before `&& ok` so that letters after a bad entry are still stored; a
        // repeated position marks the record too.
        ok = m_RemainLetterDic.TryEmplace(letter.m_Pos, letter).second && ok;
        // The cursor now stands on a dash or at the end. It has moved at least one character,
        // because an entry starting with a dash was skipped above, so the loop must finish.
        p = next;
    }
    m_ColorList.reserve(text::CountChar(fields[4], '-') + 1);
    m_ExtraList.reserve(text::CountChar(fields[6], '-') + 1);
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

// Rebuilds what comes from the level; the direction and the bonus words stay as they are.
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
        // One colour is queued per answer, going round again when the answers outnumber the
        // colours: three shuffled colours and five answers give a, b, c, a, b.
        m_ColorList.push_back(colors[i % colors.size()]);
        ++i;
        const size_t length = data.LetterDatas.size();
        // A longer word throws out the shorter ones gathered so far, and equal lengths add up:
        // lengths 4, 6, 6, 5 leave the two sixes to pick from.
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
        // The dash between word and reward number does not split this field, as the reading
        // constructor takes it whole.
        m_RewardAnswer = *longest[size_t(pick)] + "-" + std::to_string(static_cast<int32_t>(reward));
    }
}

bool LevelHistory::CheckLevelHistory(const PuzzleLevel& gameLevel) const {
    if (m_Damaged || m_Level != gameLevel.level) return false;
    // Words are unique keys on both sides, so equal sizes and every stored word being in the level
    // mean that the two word sets are the same.
    if (m_AllAnswerDic.Size() != gameLevel.AllAnswerDataDic.Size()) return false;
    for (const auto& [word, answer] : m_AllAnswerDic) {
        if (!gameLevel.AllAnswerDataDic.Contains(word)) return false;
    }
    // The level's remaining letters come in row-major order, which is the order of Int2.
    const auto& remain = gameLevel.RemainLetterDataList;
    for (const auto& [pos, letter] : m_RemainLetterDic) {
        auto it = std::lower_bound(remain.begin(), remain.end(), pos,
                                   [](const LetterData& l, engine::Int2 p) { return l.Pos < p; });
        // The search gives the first letter not before `pos`, which may be a later one, so the
        // position itself must still be compared.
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

// With `isRemove` the colour leaves the queue; without it the call only looks at the front.
std::string LevelHistory::GetNextColor(bool isRemove) {
    if (!m_ColorList.empty()) {
        std::string color = m_ColorList.front();
        if (isRemove) m_ColorList.erase(m_ColorList.begin());
        return color;
    }
    // Out of colours: reuse the one of the last revealed answer still on the board.
    std::string color;
    // Found answers are passed over, so the colour comes from one that is hinted but not yet
    // found; with no such answer the result is empty.
    for (const auto& [word, answer] : m_AllAnswerDic) {
        if (!answer.m_IsShow && !answer.m_Color.empty()) color = answer.m_Color;
    }
    return color;
}

void LevelHistory::ChangeNextColor() {
    if (m_ColorList.empty()) return;
    // The front colour goes to the back and none is lost: a, b, c becomes b, c, a.
    std::rotate(m_ColorList.begin(), m_ColorList.begin() + 1, m_ColorList.end());
}

void LevelHistory::TurnForward() {
    m_Forward = m_Forward == 0 ? 1 : 0;
}

// The order of `otherList` decides which answer is returned when several are hinted and not yet
// found.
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

// Uses the same test as UsePropHintLetter, so true means that a call to it now would return an
// answer.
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
    // The hint takes its colour from the queue now, and FindAnswer keeps it later.
    answer->m_Color = GetNextColor(true);
    return answer;
}

// Takes the caller's word without testing its flags, and replaces a colour the answer may already
// have.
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
        // A drawn letter leaves the candidates so that it cannot be drawn twice; with four letters
        // left, the loop ends after clearing four.
        candidates.erase(candidates.begin() + std::ptrdiff_t(k));
    }
    return cleared;
}

// False both for a word that is no answer of the level and for one already found.
bool LevelHistory::CheckAnswerCanShow(const std::string& answer) const {
    const AnswerHistory* history = m_AllAnswerDic.Find(answer);
    return history && !history->m_IsShow;
}

AnswerHistory* LevelHistory::FindAnswer(const std::string& answer) {
    AnswerHistory* history = m_AllAnswerDic.Find(answer);
    if (!history) return nullptr;
    // An answer hinted earlier already has its colour; taking another would use up a second one
    // from the queue.
    if (history->m_Color.empty()) history->m_Color = GetNextColor(true);
    history->m_IsShow = true;
    return history;
}

void LevelHistory::FindExtraWord(const std::string& answer) {
    // These two characters separate fields and list items in the record, so a word holding either
    // would come back in pieces. A comma does no harm, as bonus words are not split at commas.
    if (answer.empty() || answer.find_first_of("|-") != std::string::npos) {
        engine::Log::Warning(kTag, "bonus word '" + answer + "' cannot be stored; ignored");
        return;
    }
    if (std::find(m_ExtraList.begin(), m_ExtraList.end(), answer) == m_ExtraList.end())
        m_ExtraList.push_back(answer);
}

std::string LevelHistory::ToShortString() const {
    // Written straight into a buffer sized for the longest outcome, then cut to length: appending piece
    // by piece costs a capacity check per piece, and there are dozens of pieces.
    size_t bound = 2 * 20 + 6 + m_RewardAnswer.size() +
                   m_RemainLetterDic.Size() * (LetterHistory::kMaxShortString + 1);
    // Each list item is charged one byte for a dash, one more per list than is written. The
    // writers below check no space, so whatever else is written there must be counted in this
    // bound too.
    for (const auto& [word, answer] : m_AllAnswerDic) bound += answer.ShortStringSize() + 1;
    for (const std::string& c : m_ColorList) bound += c.size() + 1;
    for (const std::string& w : m_ExtraList) bound += w.size() + 1;
    std::string s(bound, '\0');
    char* const begin = s.data();
    char* p = begin;
    auto put = [&p](std::string_view v) {
        std::memcpy(p, v.data(), v.size());
        p += v.size();
    };
    auto putJoined = [&](const std::vector<std::string>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            // The dash goes only between items, so an empty list becomes an empty field and the
            // count of bars stays at six.
            if (i) *p++ = '-';
            put(list[i]);
        }
    };
    p = text::WriteInt(p, m_Level);
    *p++ = '|';
    p = text::WriteInt(p, m_Forward);
    *p++ = '|';
    bool first = true;
    for (const auto& [word, answer] : m_AllAnswerDic) {
        if (!first) *p++ = '-';
        first = false;
        p = answer.WriteShortString(p);
    }
    *p++ = '|';
    first = true;
    for (const auto& [pos, letter] : m_RemainLetterDic) {
        if (!first) *p++ = '-';
        first = false;
        p = letter.WriteShortString(p);
    }
    *p++ = '|';
    putJoined(m_ColorList);
    *p++ = '|';
    put(m_RewardAnswer);
    *p++ = '|';
    putJoined(m_ExtraList);
    // Drops the unused rest of the buffer, which would otherwise leave zero bytes after the last
    // bonus word.
    s.resize(size_t(p - begin));
    return s;
}

}  // namespace ws
