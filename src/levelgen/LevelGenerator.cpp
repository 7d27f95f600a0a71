/*
 * Builds each level by random trial and rejection, driven by streams seeded so that equal inputs
 * give equal levels. A level index picks a theme and a difficulty band; TryBuild then chooses
 * words, lays them longest first, fills the gaps with random letters, rerolls bad filler and hands
 * the result to the checker. A dead end drops the whole attempt, and the callers try again with
 * fresh random numbers. GenerateList records each finished level in a LevelHistory before starting
 * the next, so levels have to be built in index order.
 */
#include "levelgen/LevelGenerator.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "levelgen/GridScan.h"
#include "levelgen/LevelBands.h"

namespace ws::levels {

namespace {

// English letter frequencies (per mille, rounded), so filler looks like the letters around it.
constexpr int kLetterWeights[26] = {82, 15, 28, 43, 127, 22, 20, 61, 70, 2,  8, 40, 24,
                                    67, 75, 19, 1,  60,  63, 91, 28, 10, 24, 2, 20, 1};

// Walks the weights until the pick falls inside one: 100 passes A (82, leaving 18) and B (15,
// leaving 3) and lands on C. The total is summed rather than assumed, as the rounded weights add
// up to 1003.
char RandomLetter(Prng& rng) {
    static const int total = [] {
        int t = 0;
        for (int w : kLetterWeights) t += w;
        return t;
    }();
    int pick = int(rng.Below(uint64_t(total)));
    for (int i = 0; i < 26; ++i) {
        if (pick < kLetterWeights[i]) return char('A' + i);
        pick -= kLetterWeights[i];
    }
    return 'E';
}

std::string Reversed(const std::string& s) {
    return std::string(s.rbegin(), s.rend());
}

// A word inside another (forwards or backwards) would read twice once both are laid.
bool Conflicts(const std::string& a, const std::string& b) {
    // Equal lengths need no special case: find then succeeds only on the same word or its mirror
    // image, so a word listed twice in a theme is also kept from being laid twice.
    const std::string& longer = a.size() >= b.size() ? a : b;
    const std::string& shorter = a.size() >= b.size() ? b : a;
    return longer.find(shorter) != std::string::npos || longer.find(Reversed(shorter)) != std::string::npos;
}

// How often a word is steered onto letters already laid, per band: none while learning, more later.
constexpr int kCrossingPercent[] = {0, 40, 55, 65};

// A start cell and direction where a word fits, with the number of its letters already on the grid
// there; Overlap above 0 means a crossing.
struct Placement {
    int Row, Col;
    Direction Dir;
    int Overlap;
};

}  // namespace

void LevelHistory::Add(const LevelData& level) {
    auto& answers = ThemeAnswers[level.Theme];
    for (const LevelAnswer& a : level.Answers) {
        ++Uses[a.Word];
        answers.insert(a.Word);
    }
}

// The checker is held by reference and has to outlive the generator.
LevelGenerator::LevelGenerator(std::vector<Theme> themes, const LevelChecker& checker, uint64_t seed)
    : m_Themes(std::move(themes)), m_Checker(checker), m_Seed(seed) {}

std::vector<int> LevelGenerator::ThemeOrder(int round) const {
    std::vector<int> order(m_Themes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    // The constant keeps the shuffle of round 3, say, from being seeded with the same inputs as
    // level 3, which mixes the plain seed with its index.
    Prng rng(Prng::Mix(m_Seed ^ 0x7E4E5ull, uint64_t(round)));
    rng.Shuffle(order);
    return order;
}

// Needs at least one theme, since it divides by their number; the callers that take an index check
// this first. With 5 themes, index 12 is slot 2 of round 2.
const Theme& LevelGenerator::ThemeFor(int index) const {
    const int n = int(m_Themes.size());
    const int round = index / n;
    std::vector<int> order = ThemeOrder(round);
    // Comparing with the unswapped order of the round before is enough: with more than two themes
    // the swap touches slots 0 and 1 but not the last one, so back() is the theme that round
    // really ended on.
    if (round > 0 && n > 2 && order.front() == ThemeOrder(round - 1).back()) std::swap(order[0], order[1]);
    return m_Themes[size_t(order[size_t(index % n)])];
}

bool LevelGenerator::Generate(int index, LevelData& out) const {
    if (m_Themes.empty()) {
        engine::Log::Error("levelgen", "no themes to build levels from");
        return false;
    }
    return Generate(index, ThemeFor(index), LevelHistory{}, out);
}

bool LevelGenerator::Generate(int index, const Theme& theme, const LevelHistory& history,
                              LevelData& out) const {
    // One stream serves all attempts, so each continues where the last one stopped instead of
    // repeating it, while the same seed, index, theme and history still give the same level.
    Prng rng(Prng::Mix(m_Seed, uint64_t(index)));
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt)
        if (TryBuild(index, theme, history, rng, out)) return true;
    engine::Log::Error("levelgen", "level " + std::to_string(index) + " (" + theme.Title +
                                       "): no sound level after " + std::to_string(kMaxAttempts) +
                                       " attempts");
    return false;
}

// Stops at the first level that fails; `lines` then holds the levels made before it.
bool LevelGenerator::GenerateList(int count, std::vector<std::string>& lines) const {
    lines.clear();
    if (m_Themes.empty()) {
        engine::Log::Error("levelgen", "no themes to build levels from");
        return false;
    }
    LevelHistory history;
    for (int i = 0; i < count; ++i) {
        LevelData level;
        if (!Generate(i, ThemeFor(i), history, level)) return false;
        history.Add(level);
        lines.push_back(LevelString::Format(level));
    }
    return true;
}

bool LevelGenerator::GenerateForBand(const LevelBand& band, int number, const Theme& theme, uint64_t seed,
                                     int maxSteps, LevelData& out) const {
    const int crossing = kCrossingPercent[LevelBands::Count() - 1];
    for (int step = 0; step < maxSteps; ++step) {
        // Each step gets its own stream from `seed`, so the outcome of step 5 does not depend on
        // how many numbers steps 0 to 4 drew. The empty history means no use caps or theme reuse
        // apply.
        Prng rng(Prng::Mix(seed, uint64_t(step)));
        if (TryBuild(number, band, crossing, theme, LevelHistory{}, rng, out) &&
            m_Checker.CheckLevel(band, out).empty())
            return true;
    }
    engine::Log::Error("levelgen", "level " + std::to_string(number) + " (" + theme.Title +
                                       "): no sound level after " + std::to_string(maxSteps) + " seeds");
    return false;
}

bool LevelGenerator::TryBuild(int index, const Theme& theme, const LevelHistory& history, Prng& rng,
                              LevelData& out) const {
    // The band index also selects the crossing share, so a band added to the curve needs its own
    // entry in kCrossingPercent.
    const int bandIndex = LevelBands::BandOf(index);
    return TryBuild(index, LevelBands::At(bandIndex), kCrossingPercent[bandIndex], theme, history, rng, out);
}

bool LevelGenerator::TryBuild(int index, const LevelBand& band, int crossingPercent, const Theme& theme,
                              const LevelHistory& history, Prng& rng, LevelData& out) const {
    // The order of random draws from here on is part of the result: adding, dropping or moving one
    // changes the levels that existing seeds produce.
    const int rows = rng.Between(band.MinRows, band.MaxRows);
    const int cols = rng.Between(band.MinCols, band.MaxCols);
    const int wanted = rng.Between(band.MinWords, band.MaxWords);

    // The longest word that fits in at least one allowed direction: in 10 rows by 8 columns a
    // horizontal word has 8 cells, a vertical one 10 and a diagonal one 8, so 10 before the band's
    // own limit.
    int longest = 0;
    for (int d = 0; d < kDirectionCount; ++d) {
        if (!(band.Directions & DirectionBit(Direction(d)))) continue;
        Step s = DirectionStep(Direction(d));
        longest = std::max(longest, s.Row == 0 ? cols : s.Col == 0 ? rows : std::min(rows, cols));
    }
    longest = std::min(longest, band.MaxWordLength);

    // Pick the words: no word inside another, and room left for filler between them. Words the
    // theme has not had come first, the least used first; at most a third of what the theme had
    // before may come back, and no word past its use cap.
    static const std::set<std::string> kNone;
    const auto themeIt = history.ThemeAnswers.find(theme.Title);
    const std::set<std::string>& earlier = themeIt == history.ThemeAnswers.end() ? kNone : themeIt->second;
    auto usesOf = [&](const std::string& w) {
        const auto it = history.Uses.find(w);
        return it == history.Uses.end() ? 0 : it->second;
    };
    std::vector<std::string> fresh, again;
    for (const std::string& w : theme.Words) {
        if (int(w.size()) < band.MinWordLength || int(w.size()) > longest) continue;
        if (usesOf(w) >= LevelBands::kMaxAnswerUses || LevelChecker::IsTitleWord(theme.Title, w)) continue;
        if (m_Checker.ReadsBlockedBackwards(w)) continue;
        (earlier.count(w) ? again : fresh).push_back(w);
    }
    rng.Shuffle(fresh);
    rng.Shuffle(again);
    // The sort has to be stable and follow the shuffle, so that words with equal use counts stay
    // in random order.
    std::stable_sort(fresh.begin(), fresh.end(),
                     [&](const std::string& a, const std::string& b) { return usesOf(a) < usesOf(b); });
    int againLeft = LevelBands::MaxReusedAnswers(int(earlier.size()));
    std::vector<std::string> pool = fresh;
    pool.insert(pool.end(), again.begin(), again.end());
    std::vector<std::string> words;
    int letters = 0;
    for (const std::string& w : pool) {
        if (int(words.size()) == wanted) break;
        // Words may take up 70% of the cells, 70 letters in a 10 by 10 grid, with shared letters
        // counted once per word. A word too long for what is left is passed over, not the end of
        // the search, as a shorter one further on may still fit.
        if (letters + int(w.size()) > rows * cols * 7 / 10) continue;
        const bool reused = earlier.count(w) > 0;
        if (reused && againLeft == 0) continue;
        bool clash = false;
        for (const std::string& other : words) clash = clash || Conflicts(w, other);
        if (clash) continue;
        words.push_back(w);
        letters += int(w.size());
        againLeft -= reused;
    }
    // Fewer words than wanted are accepted as long as the band's minimum is met.
    if (int(words.size()) < band.MinWords) return false;
    // Longest first: the long words need the open grid, the short ones fit in the gaps.
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });

    // '\0' marks a cell without a letter; the fit test and the filler pass both rely on it.
    std::vector<std::string> grid(size_t(rows), std::string(size_t(cols), '\0'));
    // The cap can be worked out from the chosen words before any is laid, because a build that
    // cannot place all of them is dropped.
    const int hardCap =
        band.CapHardDirections ? LevelBands::MaxHardAnswers(int(words.size())) : int(words.size());
    int hardUsed = 0;
    LevelData level;
    level.Level = index;
    level.Theme = theme.Title;

    std::set<int> usedDirections;
    bool crossed = false;
    for (size_t w = 0; w < words.size(); ++w) {
        const std::string& word = words[w];
        const int len = int(word.size());
        // The last word makes up what the level still lacks: a second direction, a crossing.
        const bool last = w + 1 == words.size();
        // A single-word level has no direction recorded yet at this point, so it is not asked for
        // a second one.
        const bool needDirection = last && usedDirections.size() == 1;
        const bool needCrossing = last && band.NeedsCrossing && !crossed;
        std::vector<Placement> crossing;
        std::map<int, std::vector<Placement>> open;  // by direction, for an even spread of directions
        for (int d = 0; d < kDirectionCount; ++d) {
            const Direction dir = Direction(d);
            if (!(band.Directions & DirectionBit(dir))) continue;
            if (IsHardDirection(dir) && hardUsed >= hardCap) continue;
            if (needDirection && usedDirections.count(d)) continue;
            const Step s = DirectionStep(dir);
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < cols; ++c) {
                    // Checking the end cell is enough: a straight run whose two ends lie in the
                    // grid stays inside it. Five letters going up from row 2 would end at row -2
                    // and are skipped.
                    const int er = r + (len - 1) * s.Row, ec = c + (len - 1) * s.Col;
                    if (er < 0 || er >= rows || ec < 0 || ec >= cols) continue;
                    int overlap = 0;
                    bool fits = true;
                    for (int k = 0; k < len && fits; ++k) {
                        char have = grid[size_t(r + k * s.Row)][size_t(c + k * s.Col)];
                        if (have == word[size_t(k)])
                            ++overlap;
                        else if (have)
                            fits = false;
                    }
                    // A word laid wholly over another's letters would hide inside it.
                    if (!fits || overlap == len) continue;
                    const LevelAnswer candidate{word, r, c, dir};
                    bool stripe = false;
                    for (const LevelAnswer& laid : level.Answers)
                        stripe = stripe || GridScan::SideBySide(candidate, laid);
                    if (stripe) continue;
                    (overlap ? crossing : open[d]).push_back({r, c, dir, overlap});
                }
            }
        }
        Placement chosen;
        if (needCrossing && crossing.empty()) return false;
        if (!crossing.empty() && (needCrossing || rng.Chance(crossingPercent) || open.empty())) {
            // With a crossing share of 0 a word that has only crossing places left ends the
            // attempt rather than being laid across another.
            if (crossingPercent == 0) return false;
            chosen = crossing[size_t(rng.Below(crossing.size()))];
        } else if (!open.empty()) {
            // Draws the direction first and the cell second. On an empty 8 by 8 grid a six-letter
            // word has 24 places going E but 9 going SE, so one draw over all places would favour
            // straight words. A direction enters the map only with its first placement, so no list
            // here is empty.
            auto it = open.begin();
            std::advance(it, long(rng.Below(open.size())));
            chosen = it->second[size_t(rng.Below(it->second.size()))];
        } else {
            return false;
        }
        const Step s = DirectionStep(chosen.Dir);
        for (int k = 0; k < len; ++k)
            grid[size_t(chosen.Row + k * s.Row)][size_t(chosen.Col + k * s.Col)] = word[size_t(k)];
        if (IsHardDirection(chosen.Dir)) ++hardUsed;
        usedDirections.insert(int(chosen.Dir));
        crossed = crossed || chosen.Overlap > 0;
        level.Answers.push_back({word, chosen.Row, chosen.Col, chosen.Dir});
    }

    // Remembers which cells hold filler, since only those may change later without breaking an
    // answer.
    std::vector<std::vector<bool>> filler(size_t(rows), std::vector<bool>(size_t(cols), false));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (!grid[size_t(r)][size_t(c)]) {
                filler[size_t(r)][size_t(c)] = true;
                grid[size_t(r)][size_t(c)] = RandomLetter(rng);
            }

    // The trie id of an answer is its index in level.Answers and in `home`, which lets a hit be
    // compared with the place where that word was laid.
    WordTrie answers;
    std::vector<std::pair<int, int>> home;
    for (size_t i = 0; i < level.Answers.size(); ++i) {
        const LevelAnswer& a = level.Answers[i];
        answers.Insert(a.Word, int(i));
        home.push_back(GridScan::PlaceKey({int(i), a.Row, a.Col, a.Dir, int(a.Word.size())}, cols));
    }

    // Filler that spells a blocked word or a second copy of an answer is rolled again, one cell of
    // each bad run per round; a bad run made only of answer letters cannot be fixed this way.
    for (int round = 0;; ++round) {
        std::set<std::pair<int, int>> reroll;
        bool stuck = false;
        // Picks one random filler cell of the bad run. Changing a single letter is enough to break
        // the run, and the set merges runs that pick the same cell.
        auto mark = [&](const WordHit& hit) {
            const Step s = DirectionStep(hit.Dir);
            std::vector<std::pair<int, int>> cells;
            for (int k = 0; k < hit.Length; ++k) {
                int r = hit.Row + k * s.Row, c = hit.Col + k * s.Col;
                if (filler[size_t(r)][size_t(c)]) cells.push_back({r, c});
            }
            if (cells.empty())
                stuck = true;
            else
                reroll.insert(cells[size_t(rng.Below(cells.size()))]);
        };
        GridScan::Scan(grid, m_Checker.Blocked(), [&](const WordHit& hit) {
            if (!GridScan::InsideAnswer(hit, level.Answers)) mark(hit);
        });
        GridScan::Scan(grid, answers, [&](const WordHit& hit) {
            if (GridScan::PlaceKey(hit, cols) != home[size_t(hit.Id)]) mark(hit);
        });
        if (stuck || round >= kMaxRerollRounds) return false;
        // Both scans have to come back empty after the latest reroll, because a new letter can
        // complete another bad word or repeat the old one.
        if (reroll.empty()) break;
        for (auto [r, c] : reroll) grid[size_t(r)][size_t(c)] = RandomLetter(rng);
    }

    level.Rows = std::move(grid);
    // The checker judges the finished level against the same band; `out` is written only after it
    // passes, so a failed attempt leaves the caller's level untouched.
    if (!m_Checker.CheckLevel(band, level).empty()) return false;
    out = std::move(level);
    return true;
}

}  // namespace ws::levels
