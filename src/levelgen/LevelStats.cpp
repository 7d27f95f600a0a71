/*
 * Reads a level list line by line, adds each level that parses to the tally of its difficulty
 * band, and prints the totals as text. The band follows from the line's position, not from the
 * level number written in it, and a skipped line still uses up its position. Themes and answer
 * uses are counted across the whole list.
 */
#include "levelgen/LevelStats.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "levelgen/LevelBands.h"
#include "levelgen/LevelString.h"

namespace ws::levels {

namespace {

// The minima start high and the maxima at 0 so that the first level counted sets both; this holds
// for sizes up to 99.
struct BandTally {
    int Levels = 0;
    int MinRows = 99, MaxRows = 0, MinCols = 99, MaxCols = 0, MinWords = 99, MaxWords = 0;
    int Answers = 0, Hard = 0, Crossing = 0;
    int PerDirection[kDirectionCount] = {};
};

}  // namespace

std::string LevelStats::Describe(const std::string& path) {
    // Binary mode keeps line ends as they are: a '\r' before the '\n' stays in the line, and Parse
    // then rejects it as part of the last grid row.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::vector<BandTally> bands(static_cast<size_t>(LevelBands::Count()));
    std::set<std::string> themes;
    std::map<std::string, int> uses;
    std::string line, error;
    for (int index = 0; std::getline(in, line); ++index) {
        LevelData level;
        if (!LevelString::Parse(line, level, error)) continue;
        BandTally& t = bands[size_t(LevelBands::BandOf(index))];
        themes.insert(level.Theme);
        ++t.Levels;
        t.MinRows = std::min(t.MinRows, level.RowCount());
        t.MaxRows = std::max(t.MaxRows, level.RowCount());
        t.MinCols = std::min(t.MinCols, level.ColCount());
        t.MaxCols = std::max(t.MaxCols, level.ColCount());
        t.MinWords = std::min(t.MinWords, int(level.Answers.size()));
        t.MaxWords = std::max(t.MaxWords, int(level.Answers.size()));
        // Cells covered so far in this level. An insert that fails means two answers share the
        // cell, so FARM going E from 0,0 and a word going S from 0,2 cross at the R. The level
        // counts once, however many cells are shared.
        std::set<std::pair<int, int>> used;
        bool crossing = false;
        for (const LevelAnswer& a : level.Answers) {
            ++uses[a.Word];
            ++t.Answers;
            ++t.PerDirection[int(a.Dir)];
            if (IsHardDirection(a.Dir)) ++t.Hard;
            Step s = DirectionStep(a.Dir);
            for (int k = 0; k < int(a.Word.size()); ++k)
                if (!used.insert({a.Row + k * s.Row, a.Col + k * s.Col}).second) crossing = true;
        }
        if (crossing) ++t.Crossing;
    }
    std::ostringstream out;
    out << "themes: " << themes.size() << "\n";
    // On a tie the alphabetically first word is named, as the map is sorted and max_element keeps
    // the first maximum. Without any answers the line is left out.
    const auto most = std::max_element(uses.begin(), uses.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most != uses.end())
        out << "answers: " << uses.size() << " distinct; most used " << most->first << " (" << most->second
            << " levels)\n";
    for (int b = 0; b < LevelBands::Count(); ++b) {
        const BandTally& t = bands[size_t(b)];
        // Also keeps the starting minima of an empty band out of the text.
        if (!t.Levels) continue;
        const LevelBand& band = LevelBands::At(b);
        out << "band " << b + 1 << " (levels " << band.FirstIndex + 1 << "-";
        // Indices are 0-based and printed from 1, so 0 to 9 reads "1-10"; a negative LastIndex
        // marks a band without an end.
        if (band.LastIndex < 0)
            out << "end";
        else
            out << band.LastIndex + 1;
        out << "): " << t.Levels << " levels, rows " << t.MinRows << "-" << t.MaxRows << ", columns "
            << t.MinCols << "-" << t.MaxCols << ", answers " << t.MinWords << "-" << t.MaxWords << ", "
            << t.Crossing << " levels with crossings, hard-direction answers " << t.Hard << "/" << t.Answers
            << "\n  directions:";
        for (int d = 0; d < kDirectionCount; ++d)
            if (t.PerDirection[d]) out << " " << DirectionName(Direction(d)) << "=" << t.PerDirection[d];
        out << "\n";
    }
    return out.str();
}

}  // namespace ws::levels
