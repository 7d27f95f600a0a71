#pragma once
// Puts a packaged database file into the data folder so that a half-done copy is never mistaken for a
// good one: the bytes go to a side file, are flushed to disk, checked as a database and only then
// renamed over the destination. Any thread; the game runs it on the database's serial queue.
#include <string>

namespace ws {

class DatabaseCopier {
public:
    // Whether `path` is a whole SQLite file holding `table`: the header is SQLite's, the file is as
    // long as the header says, and the table is in its schema. `thorough` also runs SQLite's own
    // structure check over every page. False with the reason in `why`.
    static bool IsSound(const std::string& path, const std::string& table, bool thorough, std::string& why);

    // Copies `source` over `destination` through "<destination>.part" and checks the result thoroughly.
    // On failure the destination is left as it was, the side file is removed, and `why` says what
    // went wrong.
    static bool CopyVerified(const std::string& source, const std::string& destination,
                             const std::string& table, std::string& why);

    // The side file a copy writes first.
    static std::string PartPath(const std::string& destination) { return destination + ".part"; }
};

}  // namespace ws
