#pragma once
// A short summary of a level list per difficulty band, for reviewing a freshly generated list.
#include <string>

namespace ws::levels {

class LevelStats {
public:
    // Levels, grid sizes, answer counts, directions and crossings per band; empty when the file
    // cannot be read. Lines that do not parse are skipped (the checker reports them).
    static std::string Describe(const std::string& path);
};

}  // namespace ws::levels
