/*
 * Turns theme list text into titles with their words and checks how varied the lists are. Load
 * reads the whole file and hands it to LoadText, which goes through it once, line by line, adding
 * words to the theme opened last. The first parse error is logged with its line number and clears
 * the themes, so callers see a complete list or none. VarietyProblems only reads what a successful
 * load left behind.
 */
#include "levelgen/ThemeList.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"

namespace ws::levels {

namespace {

// Strips '\r' only at the end: files are opened in binary mode, so CRLF line ends arrive here
// intact.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

bool ThemeList::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Returns before LoadText runs, so an unreadable path leaves the themes of an earlier load
        // in place.
        engine::Log::Error("levelgen", "cannot read the theme list " + path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path);
}

bool ThemeList::LoadText(std::string_view text, const std::string& name) {
    m_Themes.clear();
    // `words` covers the current theme only and is emptied at each title, so two themes may share
    // a word; `titles` covers the whole text.
    std::set<std::string> words, titles;
    auto fail = [&](int line, const std::string& why) {
        engine::Log::Error("levelgen", name + ":" + std::to_string(line) + ": " + why);
        m_Themes.clear();
        return false;
    };
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Comments are cut before trimming, so "[Sea] # salt" is read as "[Sea]".
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        if (line.front() == '[') {
            // A lone "[" fails here too, so the title below is cut from at least two characters.
            if (line.back() != ']') return fail(number, "theme title without ']'");
            std::string title(Trim(line.substr(1, line.size() - 2)));
            if (title.empty() || title.find_first_of("#-|") != std::string::npos)
                return fail(number, "bad theme title '" + title + "'");
            if (!titles.insert(title).second) return fail(number, "theme " + title + " appears twice");
            // A theme is checked for words when the next title arrives; the last one is checked
            // after the loop.
            if (!m_Themes.empty() && m_Themes.back().Words.empty())
                return fail(number, "theme " + m_Themes.back().Title + " has no words");
            m_Themes.push_back({title, {}});
            words.clear();
            continue;
        }
        if (m_Themes.empty()) return fail(number, "words before the first theme title");
        std::istringstream in{std::string(line)};
        std::string word;
        while (in >> word) {
            bool letters = word.size() >= 3 && word.size() <= 10;
            // Letters are raised in place before the duplicate test, so "Whale" and "WHALE" count
            // as the same word.
            for (char& c : word) {
                if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
                if (c < 'A' || c > 'Z') letters = false;
            }
            if (!letters) return fail(number, "'" + word + "' is not a word of 3-10 letters A-Z");
            if (!words.insert(word).second)
                return fail(number, word + " appears twice in " + m_Themes.back().Title);
            m_Themes.back().Words.push_back(word);
        }
    }
    if (m_Themes.empty()) return fail(number, "no themes");
    if (m_Themes.back().Words.empty())
        return fail(number, "theme " + m_Themes.back().Title + " has no words");
    return true;
}

std::vector<std::string> ThemeList::VarietyProblems(size_t minWords, size_t maxShared) const {
    std::vector<std::string> problems;
    std::vector<std::set<std::string>> sets;
    for (const Theme& t : m_Themes) {
        if (t.Words.size() < minWords)
            problems.push_back(t.Title + " has " + std::to_string(t.Words.size()) + " words, at least " +
                               std::to_string(minWords) + " wanted");
        // One set per theme, short ones included, so sets[i] belongs to m_Themes[i].
        sets.emplace_back(t.Words.begin(), t.Words.end());
    }
    for (size_t i = 0; i < sets.size(); ++i) {
        // Starting at i + 1 reports each pair once and never compares a theme with itself.
        for (size_t j = i + 1; j < sets.size(); ++j) {
            std::string shared;
            size_t count = 0;
            for (const std::string& w : sets[i]) {
                if (!sets[j].count(w)) continue;
                ++count;
                shared += " " + w;
            }
            if (count > maxShared)
                problems.push_back(m_Themes[i].Title + " and " + m_Themes[j].Title + " share " +
                                   std::to_string(count) + " words:" + shared);
        }
    }
    return problems;
}

}  // namespace ws::levels
