#pragma once
// The theme word lists (assets-src/themes/themes.txt): "[Title]" starts a theme, the lines after it
// hold its words separated by spaces, "#" starts a comment.
#include <string>
#include <string_view>
#include <vector>

namespace ws::levels {

struct Theme {
    std::string Title;
    std::vector<std::string> Words;  // upper-case, in file order
};

class ThemeList {
public:
    // False (logged) when the file cannot be read, a title is empty or holds "#", "-" or "|", a word
    // is not 3-10 letters A-Z, a word repeats within its theme, or a theme has no words.
    bool Load(const std::string& path);
    bool LoadText(std::string_view text, const std::string& name = "themes");
    const std::vector<Theme>& Themes() const { return m_Themes; }
    // What keeps the lists from making varied levels: a theme with fewer than `minWords` words,
    // or two themes sharing more than `maxShared`. One message each; empty when all is well.
    std::vector<std::string> VarietyProblems(size_t minWords, size_t maxShared) const;

    static constexpr size_t kMinWords = 25;
    static constexpr size_t kMaxShared = 5;

private:
    std::vector<Theme> m_Themes;
};

}  // namespace ws::levels
