#pragma once
// ASCII case folding for word-list entries (the lists are plain a-z words).
#include <string>
#include <string_view>

namespace ws {

inline std::string Upper(std::string_view word) {
    std::string out(word);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

inline std::string Lower(std::string_view word) {
    std::string out(word);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

}  // namespace ws
