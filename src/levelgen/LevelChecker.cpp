/*
 * Checks levels against their difficulty band and describes each problem as text, so an empty
 * result means a pass. CheckFile takes a list line by line through the three CheckLevel overloads,
 * from text to parsed level to band, and then gives the parsed levels to CheckVariety, which
 * compares them with each other. The blocklist has to be loaded first: its trie and m_BlockedWords
 * share their ids, and while they are empty no word counts as blocked.
 */
#include "levelgen/LevelChecker.h"

#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>

#include "engine/core/Log.h"
#include "levelgen/GridScan.h"
#include "levelgen/LevelBands.h"

namespace ws::levels {

namespace {

// Returns a view into the caller's buffer. A carriage return is dropped only at the end, where
// std::getline can leave one from a CRLF file.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string Cell(int r, int c) {
    return "(" + std::to_string(r) + "," + std::to_string(c) + ")";
}

std::string Range(int lo, int hi) {
    return std::to_string(lo) + ".." + std::to_string(hi);
}

}  // namespace

// Blank and comment-only lines are accepted and add nothing, and "WORD # note" adds WORD. False
// means that something other than A to Z was left, such as a lower-case letter or a space between
// two words.
bool LevelChecker::AddBlocklistLine(std::string_view line) {
    size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) return true;
    for (char c : line)
        if (c < 'A' || c > 'Z') return false;
    // The trie id is the word's index in m_BlockedWords, so both must grow together; a repeated
    // word is skipped to keep them in step.
    if (!m_Blocked.Contains(line)) {
        m_Blocked.Insert(line, int(m_BlockedWords.size()));
        m_BlockedWords.emplace_back(line);
    }
    return true;
}

// Stops at the first bad line, and words added before it stay in the list.
bool LevelChecker::LoadBlocklist(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error("levelcheck", "cannot read the blocklist " + path);
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!AddBlocklistLine(line)) {
            engine::Log::Error("levelcheck",
                               path + ":" + std::to_string(number) + ": not an upper-case word: " + line);
            return false;
        }
    }
    return true;
}

// A line that does not parse yields this single problem, as there is no level to check further.
std::vector<std::string> LevelChecker::CheckLevel(int index, std::string_view text) const {
    LevelData level;
    std::string error;
    if (!LevelString::Parse(text, level, error)) return {"does not parse: " + error};
    return CheckLevel(index, level);
}

std::vector<std::string> LevelChecker::CheckLevel(int index, const LevelData& level) const {
    std::vector<std::string> problems;
    if (level.Level != index) {
        problems.push_back("level number " + std::to_string(level.Level) + " is not its index " +
                           std::to_string(index));
    }
    // The band follows from the position in the list, not from the number the level claims, so a
    // misnumbered level is still held to the limits of its place.
    std::vector<std::string> rest = CheckLevel(LevelBands::ForIndex(index), level);
    problems.insert(problems.end(), std::make_move_iterator(rest.begin()),
                    std::make_move_iterator(rest.end()));
    return problems;
}

// Gathers every problem it can find instead of stopping at the first. Only a missing or ragged
// grid ends it early, because the later checks index cells by row and column.
std::vector<std::string> LevelChecker::CheckLevel(const LevelBand& band, const LevelData& level) const {
    std::vector<std::string> problems;
    const int rows = level.RowCount();
    const int cols = level.ColCount();
    if (level.Theme.empty()) problems.push_back("no theme title");
    bool rectangular = rows > 0;
    if (!rectangular) problems.push_back("no grid rows");
    for (int r = 0; r < rows; ++r) {
        if (int(level.Rows[size_t(r)].size()) != cols) {
            rectangular = false;
            problems.push_back("row " + std::to_string(r) + " has " +
                               std::to_string(level.Rows[size_t(r)].size()) + " letters, row 0 has " +
                               std::to_string(cols));
        }
    }
    // The grid walks below assume a rectangle.
    if (!rectangular) return problems;

    // This ceiling holds whatever band is passed in. The widest band in LevelBands reaches exactly
    // 12 x 10, so with those bands a 13-row grid gets this message and the next one.
    if (rows > 12 || cols > 10) {
        problems.push_back("grid " + std::to_string(rows) + "x" + std::to_string(cols) +
                           " is larger than 12 rows x 10 columns");
    }
    if (rows < band.MinRows || rows > band.MaxRows || cols < band.MinCols || cols > band.MaxCols) {
        problems.push_back("grid " + std::to_string(rows) + "x" + std::to_string(cols) +
                           " is outside this band's " + Range(band.MinRows, band.MaxRows) + " rows x " +
                           Range(band.MinCols, band.MaxCols) + " columns");
    }
    const int count = int(level.Answers.size());
    if (count < band.MinWords || count > band.MaxWords) {
        problems.push_back(std::to_string(count) + " answers, this band wants " +
                           Range(band.MinWords, band.MaxWords));
    }

    // Each answer goes in under its index in level.Answers, which lets the scan below turn a hit's
    // id back into the word.
    WordTrie answers;
    int hard = 0;
    std::set<std::string, std::less<>> seen;
    for (int i = 0; i < count; ++i) {
        const LevelAnswer& a = level.Answers[size_t(i)];
        const int len = int(a.Word.size());
        // A repeated word is skipped before the insert, so the trie keeps the index of its first
        // listing. Its direction and letters are not checked, and it does not add to the hard
        // count.
        if (!seen.insert(a.Word).second) {
            problems.push_back("answer " + a.Word + " is listed twice");
            continue;
        }
        answers.Insert(a.Word, i);
        if (len < band.MinWordLength || len > band.MaxWordLength) {
            problems.push_back("answer " + a.Word + " has " + std::to_string(len) +
                               " letters, this band wants " + Range(band.MinWordLength, band.MaxWordLength));
        }
        // Directions is a bit set: in the first band only E and S are set, so an answer running W
        // is reported there.
        if (!(band.Directions & DirectionBit(a.Dir))) {
            problems.push_back("answer " + a.Word + " runs " + DirectionName(a.Dir) +
                               ", a direction this band does not use");
        }
        if (IsHardDirection(a.Dir)) ++hard;
        Step step = DirectionStep(a.Dir);
        // Follows the answer through the grid and stops at the first mismatch, so a misplaced
        // answer gives one message instead of one per letter. The bounds test must come before the
        // grid is indexed: five letters running E from (0,3) in a six-column grid leave it at
        // (0,6).
        for (int k = 0; k < len; ++k) {
            int r = a.Row + k * step.Row;
            int c = a.Col + k * step.Col;
            if (r < 0 || r >= rows || c < 0 || c >= cols) {
                problems.push_back("answer " + a.Word + " at " + Cell(a.Row, a.Col) + " " +
                                   DirectionName(a.Dir) + " leaves the grid at " + Cell(r, c));
                break;
            }
            if (level.Rows[size_t(r)][size_t(c)] != a.Word[size_t(k)]) {
                problems.push_back("answer " + a.Word + " at " + Cell(a.Row, a.Col) + " " +
                                   DirectionName(a.Dir) + " reads '" + level.Rows[size_t(r)][size_t(c)] +
                                   "' at " + Cell(r, c) + " instead of '" + a.Word[size_t(k)] + "'");
                break;
            }
        }
    }
    std::set<int> directions;
    bool crossing = false;
    for (int i = 0; i < count; ++i) {
        const LevelAnswer& a = level.Answers[size_t(i)];
        directions.insert(int(a.Dir));
        if (IsTitleWord(level.Theme, a.Word))
            problems.push_back("answer " + a.Word + " is the theme's own name");
        // Starting at i + 1 visits each pair once and never compares an answer with itself.
        for (int j = i + 1; j < count; ++j) {
            const LevelAnswer& b = level.Answers[size_t(j)];
            // Once one crossing is found, the short circuit skips the cell comparison for the
            // remaining pairs.
            crossing = crossing || GridScan::Cross(a, b);
            if (GridScan::SideBySide(a, b))
                problems.push_back("answers " + a.Word + " and " + b.Word +
                                   " lie side by side on neighbouring lines");
        }
    }
    // The minimum is two, so a level with answers fails only when they all run one way; that is
    // why the first answer's direction can speak for all.
    if (count > 0 && int(directions.size()) < LevelBands::kMinDirections)
        problems.push_back("every answer runs " + std::string(DirectionName(level.Answers[0].Dir)));
    // A single answer has nothing to cross, so the rule starts at two.
    if (band.NeedsCrossing && count > 1 && !crossing) problems.push_back("no two answers cross");
    // The third is rounded down: of 10 answers 3 may run in hard directions, and a fourth is
    // reported.
    if (band.CapHardDirections && hard > LevelBands::MaxHardAnswers(count)) {
        problems.push_back(std::to_string(hard) + " of " + std::to_string(count) +
                           " answers run N, NW, SW or W; at most a third may");
    }

    // A player may select a word anywhere, so a second reading of an answer would be found in the
    // wrong place, and a blocked word must not read in any line, backwards included.
    std::map<int, std::set<std::pair<int, int>>> places;
    // Hits are gathered as places, not counted. LEVEL reads from both ends and gives two hits but
    // one PlaceKey, so it passes. An answer that also reads inside a longer one, as CAT does in
    // CATS, has a second place and is reported.
    GridScan::Scan(level.Rows, answers,
                   [&](const WordHit& hit) { places[hit.Id].insert(GridScan::PlaceKey(hit, cols)); });
    // An answer that reads nowhere has no entry here; the letter walk above has already reported
    // it.
    for (const auto& [id, where] : places) {
        if (where.size() > 1) {
            problems.push_back("answer " + level.Answers[size_t(id)].Word + " reads " +
                               std::to_string(where.size()) + " times in the grid");
        }
    }
    GridScan::Scan(level.Rows, m_Blocked, [&](const WordHit& hit) {
        // Only a reading in the answer's own direction is excused, so a blocked word that appears
        // when an answer is read backwards is still reported.
        if (GridScan::InsideAnswer(hit, level.Answers)) return;
        problems.push_back("blocked word " + m_BlockedWords[size_t(hit.Id)] + " reads at " +
                           Cell(hit.Row, hit.Col) + " " + DirectionName(hit.Dir));
    });
    return problems;
}

// Scans the reversed word as a grid of one row and accepts only hits running E. A hit running W
// would be the word's normal reading, which InsideAnswer excuses in a level. With RATS blocked,
// STAR turns into RATS and gives true; an empty word gives false.
bool LevelChecker::ReadsBlockedBackwards(std::string_view word) const {
    const std::string reversed(word.rbegin(), word.rend());
    bool found = false;
    GridScan::Scan({reversed}, m_Blocked,
                   [&](const WordHit& hit) { found = found || hit.Dir == Direction::E; });
    return found;
}

// Splits the title at everything that is not an ASCII letter and compares each word in upper case,
// so the answer must be upper case already. A plural S or ES may be on either side: "Farm Animals"
// matches ANIMAL as well as FARMS.
bool LevelChecker::IsTitleWord(std::string_view title, std::string_view answer) {
    std::string word;
    auto matches = [&](const std::string& w) {
        // Two separators in a row leave an empty word, which would otherwise match the answers S
        // and ES.
        if (w.empty()) return false;
        return answer == w || answer == w + "S" || answer == w + "ES" || w == std::string(answer) + "S" ||
               w == std::string(answer) + "ES";
    };
    // Runs one past the end with a made-up space, so the title's last word is compared as well.
    for (size_t i = 0; i <= title.size(); ++i) {
        const char c = i < title.size() ? title[i] : ' ';
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            word += char(c >= 'a' ? c - 'a' + 'A' : c);
        } else {
            if (matches(word)) return true;
            word.clear();
        }
    }
    return false;
}

// The order of the levels matters: each one is compared with the earlier levels of the same theme,
// and themes are the same only if their titles are equal.
std::vector<std::pair<int, std::string>> LevelChecker::CheckVariety(
    const std::vector<LevelData>& levels) const {
    std::vector<std::pair<int, std::string>> problems;
    std::map<std::string, int, std::less<>> uses;
    std::map<std::string, std::set<std::string>, std::less<>> themeAnswers;
    for (const LevelData& level : levels) {
        std::set<std::string>& earlier = themeAnswers[level.Theme];
        int reused = 0;
        for (const LevelAnswer& a : level.Answers) {
            // Testing for equality reports a word once, at its ninth use, and not again for every
            // use after that.
            if (++uses[a.Word] == LevelBands::kMaxAnswerUses + 1) {
                problems.push_back({level.Level, "answer " + a.Word + " is in more than " +
                                                     std::to_string(LevelBands::kMaxAnswerUses) + " levels"});
            }
            reused += int(earlier.count(a.Word));
        }
        // With 10 earlier answers 3 may return and a fourth is reported; with only 2 earlier ones
        // none may. A theme's first level has nothing to reuse and passes.
        if (reused > LevelBands::MaxReusedAnswers(int(earlier.size()))) {
            problems.push_back({level.Level, "theme " + level.Theme + " reuses " + std::to_string(reused) +
                                                 " of the " + std::to_string(earlier.size()) +
                                                 " answers it had before; at most a third may come back"});
        }
        // Added only after the check, so a level's answers never count as reused from itself.
        for (const LevelAnswer& a : level.Answers) earlier.insert(a.Word);
    }
    return problems;
}

// Returns zero when the list passes. Otherwise the result counts failures rather than distinct
// levels: one that fails both its own check and the variety check counts twice, and a list that is
// too short adds one.
int LevelChecker::CheckFile(const std::string& path, int minLevels, std::ostream& report) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report << path << ": cannot read the level list\n";
        return 1;
    }
    int bad = 0;
    int index = 0;
    std::string line;
    std::vector<LevelData> parsed;
    while (std::getline(in, line)) {
        std::vector<std::string> problems = CheckLevel(index, line);
        if (!problems.empty()) ++bad;
        for (const std::string& p : problems)
            report << path << ":" << index + 1 << ": level " << index << ": " << p << "\n";
        LevelData level;
        std::string error;
        // Parsed again because the text overload of CheckLevel does not hand back its level. A
        // line that fails is left out of the variety check but still advances the index, so the
        // lines after it keep their numbers.
        if (LevelString::Parse(line, level, error)) parsed.push_back(std::move(level));
        ++index;
    }
    // A set, so that a level with several variety problems adds one to the result.
    std::set<int> badVariety;
    // Here the place is the level's own number, which CheckLevel requires to equal its index;
    // adding one turns it into a line number.
    for (const auto& [at, p] : CheckVariety(parsed)) {
        badVariety.insert(at);
        report << path << ":" << at + 1 << ": level " << at << ": " << p << "\n";
    }
    bad += int(badVariety.size());
    if (index < minLevels) {
        report << path << ": " << index << " levels, at least " << minLevels << " expected\n";
        ++bad;
    }
    return bad;
}

}  // namespace ws::levels
