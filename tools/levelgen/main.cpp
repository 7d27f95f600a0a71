// levelgen: writes a level list, one level string per line. Run by hand (see README.md); the build
// never regenerates the committed list, because a shipped level must not change.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "levelgen/LevelChecker.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/ThemeList.h"

namespace {

const char kUsage[] =
    "usage: levelgen --themes FILE --blocklist FILE [--grid-list FILE] --out FILE [--count N] [--seed N] "
    "[--words DICT]\n";

// Theme words must be plain dictionary words, so a found answer is also a valid word everywhere else.
bool CheckWords(const std::vector<ws::levels::Theme>& themes, const std::string& dictPath,
                const ws::levels::LevelChecker& checker) {
    std::set<std::string> dict;
    std::ifstream in(dictPath);
    if (!in) {
        std::cerr << "levelgen: cannot read the word list " << dictPath << "\n";
        return false;
    }
    for (std::string line; std::getline(in, line);) dict.insert(line);
    bool ok = true;
    for (const auto& theme : themes) {
        for (const std::string& w : theme.Words) {
            std::string lower = w;
            for (char& c : lower) c = char(c - 'A' + 'a');
            if (!dict.count(lower)) {
                std::cerr << "levelgen: " << theme.Title << ": " << lower << " is not in " << dictPath
                          << "\n";
                ok = false;
            }
            if (checker.Blocked().Contains(w)) {
                std::cerr << "levelgen: " << theme.Title << ": " << w << " is blocked\n";
                ok = false;
            }
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string themesPath, blocklist, gridList, outPath, words;
    int count = 1000;
    unsigned long long seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--themes"))
            themesPath = argv[i + 1];
        else if (!std::strcmp(argv[i], "--blocklist"))
            blocklist = argv[i + 1];
        else if (!std::strcmp(argv[i], "--grid-list"))
            gridList = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out"))
            outPath = argv[i + 1];
        else if (!std::strcmp(argv[i], "--words"))
            words = argv[i + 1];
        else if (!std::strcmp(argv[i], "--count"))
            count = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seed"))
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (argc % 2 == 0 || themesPath.empty() || blocklist.empty() || outPath.empty() || count <= 0) {
        std::cerr << kUsage;
        return 2;
    }
    ws::levels::ThemeList themes;
    ws::levels::LevelChecker checker;
    if (!themes.Load(themesPath) || !checker.LoadBlocklist(blocklist)) return 1;
    // The grid list is checked apart from the bonus words: a theme word may be on it only if it
    // is not (CheckWords), and the grid may show it only inside an answer.
    ws::levels::LevelChecker gridChecker = checker;
    if (!gridList.empty() && !gridChecker.LoadBlocklist(gridList)) return 1;
    if (!words.empty() && !CheckWords(themes.Themes(), words, gridChecker)) return 1;
    const auto variety =
        themes.VarietyProblems(ws::levels::ThemeList::kMinWords, ws::levels::ThemeList::kMaxShared);
    for (const std::string& p : variety) std::cerr << "levelgen: " << p << "\n";
    if (!variety.empty()) return 1;

    ws::levels::LevelGenerator generator(themes.Themes(), gridChecker, seed);
    std::vector<std::string> lines;
    if (!generator.GenerateList(count, lines)) return 1;

    // Write beside the target and rename, so a failed run never leaves half a list behind.
    const std::string temp = outPath + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
        if (!out.flush()) {
            std::cerr << "levelgen: cannot write " << temp << "\n";
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, outPath, ec);
    if (ec) {
        std::cerr << "levelgen: cannot replace " << outPath << ": " << ec.message() << "\n";
        return 1;
    }
    std::cout << "levelgen: wrote " << lines.size() << " levels to " << outPath << "\n";
    return 0;
}
