/*
 * Builds the level string for a given day from theme lists and blocklists. LoadText fills the
 * themes and the checker; Build then picks the day's theme, derives the day's seed, and has the
 * level generator search for a level that meets the band. The result is kept for the last day
 * built, so asking again for that day costs nothing. Every day depends on the two constant seeds
 * and the loaded lists, so the same lists must be loaded to get the same puzzle.
 */
#include "daily/DailyPuzzle.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/LevelString.h"
#include "levelgen/Prng.h"

namespace ws {
namespace {
constexpr const char* kTag = "DailyPuzzle";
// Fixed for good: changing either would change every player's puzzle of a day already played.
constexpr uint64_t kDaySeed = 0x5EEDDA11D0C0FFEEull;
constexpr uint64_t kThemeSeed = 0xDA17E7E3E5ull;

constexpr uint8_t kAllDirections = 0xFF;
// The values are positional, so their order must follow the fields of LevelBand.
const levels::LevelBand kDailyBand = {0,
                                      -1,
                                      DailyPuzzle::kSize,
                                      DailyPuzzle::kSize,
                                      DailyPuzzle::kSize,
                                      DailyPuzzle::kSize,
                                      DailyPuzzle::kAnswers,
                                      DailyPuzzle::kAnswers,
                                      3,
                                      10,
                                      kAllDirections,
                                      true,
                                      true};

// Feeds the text to the checker line by line and stops at the first line it refuses, leaving the
// earlier ones added. Numbers in the log start at 1. A final newline adds no empty line: for
// "AB\nCD\n" start goes 0, 3, 6 and the loop ends at the size.
bool AddLines(levels::LevelChecker& checker, std::string_view text, const char* name) {
    size_t start = 0, number = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        if (!checker.AddBlocklistLine(text.substr(start, end - start))) {
            engine::Log::Error(kTag,
                               std::string(name) + ":" + std::to_string(number) + ": not an upper-case word");
            return false;
        }
        start = end + 1;
    }
    return true;
}
}  // namespace

const levels::LevelBand& DailyPuzzle::Band() {
    return kDailyBand;
}

uint64_t DailyPuzzle::SeedFor(int64_t day) {
    // The cast wraps a negative day modulo 2^64, which is well defined, so such a day has a fixed
    // seed too.
    return levels::Prng::Mix(kDaySeed, uint64_t(day));
}

bool DailyPuzzle::LoadText(std::string_view themes, std::string_view blocklist,
                           std::string_view gridBlocklist) {
    // State is cleared first, so a failed load leaves no theme to pick and no cached puzzle from
    // the former lists. The fresh checker keeps old blocklist words from mixing with the new ones.
    m_Loaded = false;
    m_BuiltDay.reset();
    m_Checker = levels::LevelChecker();
    if (!m_Themes.LoadText(themes, "daily themes")) return false;
    if (!AddLines(m_Checker, blocklist, "blocklist") || !AddLines(m_Checker, gridBlocklist, "grid blocklist"))
        return false;
    m_Loaded = !m_Themes.Themes().empty();
    return m_Loaded;
}

bool DailyPuzzle::LoadPackaged() {
    std::optional<std::string> themes = engine::Assets::LoadText(kThemesPath);
    std::optional<std::string> blocklist = engine::Assets::LoadText(kBlocklistPath);
    std::optional<std::string> grid = engine::Assets::LoadText(kGridBlocklistPath);
    if (!themes || !blocklist || !grid) {
        engine::Log::Error(kTag, "the packaged theme lists or blocklists are missing; no daily puzzle");
        return false;
    }
    return LoadText(*themes, *blocklist, *grid);
}

const levels::Theme* DailyPuzzle::ThemeFor(int64_t day) const {
    if (!m_Loaded) return nullptr;
    // The generator's theme order: shuffled per round through the list, no theme twice in a row.
    static const levels::LevelChecker kUnused;
    const levels::LevelGenerator order(m_Themes.Themes(), kUnused, kThemeSeed);
    // Days below 0 all use index 0 and days above 2^30 all use 2^30, which keeps the narrowing to
    // int within range.
    const int index = int(std::clamp<int64_t>(day, 0, 1 << 30));
    const levels::Theme& picked = order.ThemeFor(index);
    // The pick comes through a local generator, so the matching entry of m_Themes is returned
    // instead. That pointer must not be kept across another load.
    for (const levels::Theme& t : m_Themes.Themes())
        if (t.Title == picked.Title) return &t;
    return nullptr;
}

std::string DailyPuzzle::Build(int64_t day) {
    if (m_BuiltDay == day) return m_Built;
    const levels::Theme* theme = ThemeFor(day);
    if (!theme) {
        engine::Log::Error(kTag, "no theme lists loaded; no daily puzzle");
        return {};
    }
    // The generator gets no themes and seed 0 because the call below passes the day's theme and
    // seed itself.
    const levels::LevelGenerator generator({}, m_Checker, 0);
    levels::LevelData level;
    if (!generator.GenerateForBand(Band(), kLevelNumber, *theme, SeedFor(day), kMaxSeedSteps, level)) {
        engine::Log::Error(kTag, "no sound puzzle for day " + std::to_string(day));
        return {};
    }
    // Reached only on success: a failed build leaves the previously kept day intact and is tried
    // again on the next call.
    m_Built = levels::LevelString::Format(level);
    m_BuiltDay = day;
    return m_Built;
}

std::vector<std::string> DailyPuzzle::Check(std::string_view levelString) const {
    levels::LevelData level;
    std::string error;
    // A string that cannot be parsed yields a single entry with the parser's error, and the
    // checker is not run.
    if (!levels::LevelString::Parse(levelString, level, error)) return {"does not parse: " + error};
    return m_Checker.CheckLevel(Band(), level);
}

DailyPuzzle& DailyPuzzle::Shared() {
    static DailyPuzzle shared;
    static bool tried = false;
    if (!tried) {
        // Set before loading, so a failed load is not repeated; later callers get the same
        // unloaded object, whose Build returns an empty string.
        tried = true;
        shared.LoadPackaged();
    }
    return shared;
}

}  // namespace ws
