#pragma once
// An SQLite file layer over the normal one that fails on demand the way a full or failing disk does,
// so the store's handling of it can be tried without filling a real disk. Installed as the default for
// as long as the object lives.
#include <sqlite3.h>

namespace engine {

class FaultyVfs {
public:
    enum class Fault {
        None,
        DiskFull,      // every write and truncation: SQLITE_FULL
        WriteError,    // every write: SQLITE_IOERR_WRITE
        SharedMemory,  // the shared-memory index cannot be mapped: SQLITE_IOERR_SHMSIZE, writes full
    };
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    void SetFault(Fault fault);
    // Writes refused since the last SetFault.
    int Refused() const;
};

}  // namespace engine
