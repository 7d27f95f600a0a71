/*
 * Parses rule lines into four containers and answers lookups against them. Load passes each line
 * to AddLine, which files it under the upper-case word; queries accept any case because Key
 * upper-cases them first. Rule texts are stored in lower case, so a sense must be lower-cased
 * before it is compared with them.
 */
#include "dictbuild/SenseRules.h"

#include <fstream>

#include "dictbuild/AsciiCase.h"
#include "engine/core/Log.h"

namespace ws {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Lower-case letters fail, so AddLine can store words unconverted and they still match what Key
// produces: "lead duck: bird" is malformed, "lead DUCK: bird" is not.
bool IsWord(std::string_view w) {
    if (w.size() < 2) return false;
    for (char c : w)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

}  // namespace

std::string SenseRules::Key(std::string_view word) {
    return Upper(word);
}

bool SenseRules::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("SenseRules", "cannot open " + path);
        return false;
    }
    std::string line;
    int number = 0;
    // A bad line doesn't stop the loop: every bad line gets logged, and the good rules stay loaded
    // although the result is false.
    bool ok = true;
    while (std::getline(in, line)) {
        ++number;
        if (!AddLine(line)) {
            engine::Log::Error("SenseRules", path + ":" + std::to_string(number) + ": not a rule: " + line);
            ok = false;
        }
    }
    return ok;
}

bool SenseRules::AddLine(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') return true;
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) return false;
    const std::string_view verb = line.substr(0, space);
    std::string_view rest = Trim(line.substr(space + 1));
    if (verb == "notform" || verb == "notword") {
        if (!IsWord(rest)) return false;
        (verb == "notform" ? m_NotForms : m_NotWords).insert(std::string(rest));
        return true;
    }
    if (verb != "lead" && verb != "drop") return false;
    const size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view word = Trim(rest.substr(0, colon));
    const std::string text = Lower(Trim(rest.substr(colon + 1)));
    if (!IsWord(word) || text.empty()) return false;
    // A second lead for the same word counts as malformed and the first one stays; drops
    // accumulate instead.
    if (verb == "lead") return m_Leads.emplace(std::string(word), text).second;
    m_Drops[std::string(word)].push_back(text);
    return true;
}

std::string_view SenseRules::Lead(std::string_view word) const {
    const auto it = m_Leads.find(Key(word));
    return it == m_Leads.end() ? std::string_view() : std::string_view(it->second);
}

bool SenseRules::Drops(std::string_view word, std::string_view sense) const {
    const auto it = m_Drops.find(Key(word));
    if (it == m_Drops.end()) return false;
    const std::string lower = Lower(sense);
    // Plain substring match, not whole words: the text "art" also drops a sense containing "part".
    for (const auto& text : it->second)
        if (lower.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace ws
