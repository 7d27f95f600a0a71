// Any bytes as the theme word lists: reading must not crash, and a list it accepts holds only what
// the reader promises (titles without "#", "-" or "|", words of 3 to 10 letters A-Z, none repeated
// within a theme, no theme without words).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "levelgen/ThemeList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ws::levels::ThemeList list;
    if (!list.LoadText(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    for (const auto& theme : list.Themes()) {
        if (theme.Title.empty() || theme.Title.find_first_of("#-|") != std::string::npos) std::abort();
        if (theme.Words.empty()) std::abort();
        std::set<std::string> seen;
        for (const std::string& w : theme.Words) {
            if (w.size() < 3 || w.size() > 10 || !seen.insert(w).second) std::abort();
            for (char c : w)
                if (c < 'A' || c > 'Z') std::abort();
        }
    }
    return 0;
}
