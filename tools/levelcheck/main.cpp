// levelcheck: proves a level list sound. Exit code 0 when every level is, 1 otherwise.
//   levelcheck --blocklist assets-src/dict/blocklist.txt [--grid-list FILE] [--min-levels N] [--stats]
//              LEVELFILE
#include <cstring>
#include <iostream>
#include <string>

#include "levelgen/LevelChecker.h"
#include "levelgen/LevelStats.h"

// Reads the options, loads one or two word lists into a single LevelChecker and has it check the
// level file. Problem lines go to stderr, while the statistics and the success line go to stdout.
// A bad command line or a word list that fails to load ends with 2, before any level is checked.
int main(int argc, char** argv) {
    std::string blocklist, gridList, levels;
    int minLevels = 1;
    bool stats = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--blocklist") && i + 1 < argc) {
            blocklist = argv[++i];
        } else if (!std::strcmp(argv[i], "--grid-list") && i + 1 < argc) {
            gridList = argv[++i];
        } else if (!std::strcmp(argv[i], "--min-levels") && i + 1 < argc) {
            minLevels = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--stats")) {
            stats = true;
        } else if (argv[i][0] != '-' && levels.empty()) {
            // The first argument without a leading dash is the level file; a second one falls
            // through to the usage text, as does an option lacking its value.
            levels = argv[i];
        } else {
            std::cerr << "usage: levelcheck --blocklist FILE [--grid-list FILE] [--min-levels N] [--stats] "
                         "LEVELFILE\n";
            return 2;
        }
    }
    if (levels.empty() || blocklist.empty()) {
        std::cerr
            << "usage: levelcheck --blocklist FILE [--grid-list FILE] [--min-levels N] [--stats] LEVELFILE\n";
        return 2;
    }
    ws::levels::LevelChecker checker;
    if (!checker.LoadBlocklist(blocklist) || (!gridList.empty() && !checker.LoadBlocklist(gridList)))
        return 2;
    int bad = checker.CheckFile(levels, minLevels, std::cerr);
    // Statistics are printed even when some levels are bad, before the exit code is decided.
    if (stats) std::cout << ws::levels::LevelStats::Describe(levels);
    if (bad) {
        std::cerr << "levelcheck: " << bad << " bad level(s) in " << levels << "\n";
        return 1;
    }
    std::cout << "levelcheck: every level in " << levels << " is sound\n";
    return 0;
}
