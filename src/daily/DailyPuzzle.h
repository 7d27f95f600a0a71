#pragma once
// The puzzle of the day: one per UTC day, the same for every player, built from the date alone with the
// level generator and the packaged theme lists, and held to the checker's rules like a packaged level
// (every answer reads exactly once, no blocked word in any line). The grid is 10 x 10 with 10 answers.
//
// A day is a UTC day number (days since 1970-01-01). The seed comes from the day only, through the
// generator's own mixing, so the puzzle is the same byte for byte on every run, compiler and machine;
// a build that fails the checker steps to the next seed of the day's stream.
//
// Thread safety: main thread only (Shared() is built on first use).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "levelgen/LevelBands.h"
#include "levelgen/LevelChecker.h"
#include "levelgen/ThemeList.h"

namespace ws {

class DailyPuzzle {
public:
    static constexpr int kSize = 10;
    static constexpr int kAnswers = 10;
    // Seeds tried per day before giving up (a day has never needed more than a few).
    static constexpr int kMaxSeedSteps = 400;
    // The level number the puzzle's string carries: no level of the list, and one that pays no reward
    // answer, since the daily has its own reward.
    static constexpr int kLevelNumber = 0;
    // Packaged lists.
    static constexpr const char* kThemesPath = "Level/themes.txt";
    static constexpr const char* kBlocklistPath = "Level/blocklist.txt";
    static constexpr const char* kGridBlocklistPath = "Level/grid_blocklist.txt";

    // What every daily puzzle is built to: a 10 x 10 grid, 10 answers of 3-10 letters, every direction,
    // the hard directions capped and two answers crossing.
    static const levels::LevelBand& Band();
    // The day's seed; depends on nothing but the day.
    static uint64_t SeedFor(int64_t day);

    // Reads the theme lists and both blocklists. Returns true on success or false on failure (logged).
    bool LoadText(std::string_view themes, std::string_view blocklist, std::string_view gridBlocklist);
    // The same from the packaged files.
    bool LoadPackaged();
    bool IsLoaded() const { return m_Loaded; }

    // The theme of the day: the themes in a shuffled order, never the same two days running.
    const levels::Theme* ThemeFor(int64_t day) const;
    // The day's level string ("0#Theme#WORD|r,c|DIR-...#ROW-..."); empty (logged) when the lists are
    // not loaded or no seed gives a sound puzzle. The last day built is kept.
    std::string Build(int64_t day);
    // Every problem the checker finds in a level string of this size; empty when it is sound.
    std::vector<std::string> Check(std::string_view levelString) const;

    // The packaged lists, loaded on first use (empty results, logged, when they are missing).
    static DailyPuzzle& Shared();

private:
    levels::ThemeList m_Themes;
    levels::LevelChecker m_Checker;
    bool m_Loaded = false;
    std::optional<int64_t> m_BuiltDay;
    std::string m_Built;
};

}  // namespace ws
