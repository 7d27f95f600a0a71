/*
 * Turns the packaged text into the level list in line order; skipped blank lines take up no index.
 */
#include "puzzle/LevelList.h"

#include "puzzle/TextFields.h"

namespace ws {

LevelList LevelList::FromText(std::string_view text) {
    LevelList list;
    text::ForEachField(text, '\n', true, [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) list.PuzzleLevelList.emplace_back(line);
    });
    return list;
}

}  // namespace ws
