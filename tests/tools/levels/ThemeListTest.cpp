/*
 * Checks the theme list parser on short inline texts, good and malformed, and then holds the theme
 * file itself to content rules. The first two tests pass text straight to LoadText; the last loads
 * the file, two blocklists and the system word list, and compares the words of each theme with
 * them. That last test reads from WS_SOURCE_DIR and /usr/share/dict, so its result depends on the
 * machine as well as the code.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "levelgen/LevelChecker.h"
#include "levelgen/ThemeList.h"

namespace ws::levels {
namespace {

TEST(ThemeList, ReadsTitlesAndWordsAcrossLines) {
    ThemeList list;
    // A full-line comment, a trailing comment, a blank line and a CRLF ending must leave no trace
    // in titles or words, and words come back in upper case.
    ASSERT_TRUE(list.LoadText("# heading\n[Farm]\ncow pig  # animals\nhorse\n\n[Ocean Life]\r\nwhale eel\n"));
    ASSERT_EQ(list.Themes().size(), 2u);
    EXPECT_EQ(list.Themes()[0].Title, "Farm");
    EXPECT_EQ(list.Themes()[0].Words, (std::vector<std::string>{"COW", "PIG", "HORSE"}));
    EXPECT_EQ(list.Themes()[1].Title, "Ocean Life");
    EXPECT_EQ(list.Themes()[1].Words, (std::vector<std::string>{"WHALE", "EEL"}));
}

TEST(ThemeList, RejectsBadLists) {
    engine::Log::SetQuiet(true);
    // Each text breaks one rule: a word before any heading, a two-letter word, a repeat, twelve
    // letters, a digit, a theme without words (followed by another, then alone), a hyphen in a
    // title, an unclosed heading, a repeated title, no text.
    for (const char* text : {"cow\n[Farm]\npig\n", "[Farm]\nox cow\n", "[Farm]\ncow cow\n",
                             "[Farm]\nelevenletter\n", "[Farm]\ncow2\n", "[Farm]\n[Ocean]\neel\n", "[Farm]\n",
                             "[Fa-rm]\ncow\n", "[Farm\ncow\n", "[Farm]\ncow\n[Farm]\npig\n", ""}) {
        ThemeList list;
        EXPECT_FALSE(list.LoadText(text)) << text;
        // Nothing read before the error may stay: the repeated [Farm] text starts with a good
        // theme.
        EXPECT_TRUE(list.Themes().empty());
    }
    engine::Log::SetQuiet(false);
}

// The shipped lists: enough themes, enough words, and every word a plain dictionary word.
TEST(ThemeList, ShippedListsAreDictionaryWords) {
    ThemeList list;
    ASSERT_TRUE(list.Load(WS_SOURCE_DIR "/assets-src/themes/themes.txt"));
    LevelChecker blocked;
    ASSERT_TRUE(blocked.LoadBlocklist(WS_SOURCE_DIR "/assets-src/dict/blocklist.txt"));
    ASSERT_TRUE(blocked.LoadBlocklist(WS_SOURCE_DIR "/assets-src/themes/grid_blocklist.txt"));
    std::set<std::string> dict;
    std::ifstream in("/usr/share/dict/american-english");
    ASSERT_TRUE(in) << "wamerican is not installed";
    for (std::string line; std::getline(in, line);) dict.insert(line);

    EXPECT_GE(list.Themes().size(), 250u);
    EXPECT_EQ(list.VarietyProblems(ThemeList::kMinWords, ThemeList::kMaxShared), std::vector<std::string>{});
    for (const Theme& theme : list.Themes()) {
        // Enough words a grid can show: read backwards some hold a blocked run (PEE in SHEEP).
        size_t placeable = 0;
        for (const std::string& w : theme.Words) placeable += !blocked.ReadsBlockedBackwards(w);
        EXPECT_GE(placeable, ThemeList::kMinWords) << theme.Title;
        EXPECT_FALSE(
            std::any_of(theme.Words.begin(), theme.Words.end(),
                        [&](const std::string& w) { return LevelChecker::IsTitleWord(theme.Title, w); }))
            << theme.Title << " holds its own name";
        int shortWords = 0;
        for (const std::string& w : theme.Words) {
            std::string lower = w;
            // Shifting works because loaded words hold only A-Z: 'C' becomes 'c'. The dictionary
            // lookup is case-sensitive.
            for (char& c : lower) c = char(c - 'A' + 'a');
            EXPECT_TRUE(dict.count(lower)) << theme.Title << ": " << lower;
            EXPECT_FALSE(blocked.Blocked().Contains(w)) << theme.Title << ": " << w;
            shortWords += w.size() <= 5;
        }
        // The first levels draw 3-5 short words from one theme.
        EXPECT_GE(shortWords, 5) << theme.Title;
    }
}

}  // namespace
}  // namespace ws::levels
