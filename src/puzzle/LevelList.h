#pragma once
// The packaged list of every level string; entry i is played at level index i.
#include <string>
#include <string_view>
#include <vector>

namespace ws {

struct LevelList {
    std::vector<std::string> PuzzleLevelList;

    // The packaged text form: one level string per line; blank lines and a trailing "\r" are ignored.
    static LevelList FromText(std::string_view text);
};

}  // namespace ws
