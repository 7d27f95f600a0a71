/*
 * Installs a database file by copying it to a side file, checking that file and renaming it over
 * the destination. CopyVerified drives the steps: a quick IsSound on the source, CopyBytes, a
 * thorough IsSound on the copy, the rename, then a flush of the folder. Each step that can stop
 * the copy leaves its reason in `why`. The order matters, because the destination is touched only
 * by the rename, after the bytes are flushed and checked.
 */
#include "storage/DatabaseCopier.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ws {

namespace {

constexpr size_t kHeaderSize = 100;

// SQLite stores its header numbers with the highest byte first: the bytes 0x10 0x00 read as 4096.
// At most 4 bytes fit the result.
uint32_t BigEndian(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// Reads errno, so it must be called right after the failing call, before another one can change
// it.
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Reads exactly `size` bytes from the start of the file.
bool ReadHeader(const std::string& path, unsigned char* out, size_t size, off_t& fileSize, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = ErrnoText("cannot open", path);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    fileSize = st.st_size;
    // A file shorter than the requested size gives a short read, which counts as a failure just
    // like an error does.
    ok = ok && ::pread(fd, out, size, 0) == ssize_t(size);
    ::close(fd);
    if (!ok) why = path + " is too short to be a database";
    return ok;
}

// A rename changes the folder's entry, not the file, so the folder itself must be flushed.
// "a/b.db" gives "a", "/b.db" gives "/" and a bare "b.db" gives ".".
bool SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Leaves a partly written target behind on failure; CopyVerified removes it.
bool CopyBytes(const std::string& source, const std::string& target, std::string& why) {
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        why = ErrnoText("cannot open", source);
        return false;
    }
    int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        why = ErrnoText("cannot create", target);
        ::close(in);
        return false;
    }
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    while (ok) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        // A signal can interrupt the read before any data arrives; that is no error, so the read
        // is repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            why = ErrnoText("cannot read", source);
            ok = false;
            break;
        }
        if (got == 0) break;
        // A write may take fewer bytes than offered. If 40000 of 65536 are taken, the next round
        // offers the remaining 25536.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer.data() + done, size_t(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                why = ErrnoText("cannot write", target);
                ok = false;
                break;
            }
            done += put;
        }
    }
    // Flushed before the rename, so a crash cannot leave a renamed file whose bytes never reached disk.
    if (ok && ::fsync(out) != 0) {
        why = ErrnoText("cannot flush", target);
        ok = false;
    }
    // Closing can still report a write error. It fails the copy, but an earlier reason in `why` is
    // kept.
    if (::close(out) != 0 && ok) {
        why = ErrnoText("cannot close", target);
        ok = false;
    }
    ::close(in);
    return ok;
}

}  // namespace

bool DatabaseCopier::IsSound(const std::string& path, const std::string& table, bool thorough,
                             std::string& why) {
    unsigned char header[kHeaderSize];
    off_t fileSize = 0;
    if (!ReadHeader(path, header, sizeof header, fileSize, why)) return false;
    // The 16 bytes compared are the 15 characters and the terminating zero, which is part of
    // SQLite's signature.
    if (std::memcmp(header, "SQLite format 3", 16) != 0) {
        why = path + " is not a SQLite database";
        return false;
    }
    uint32_t pageSize = BigEndian(header + 16, 2);
    // 65536 does not fit the two-byte field, so the format stores it as 1.
    if (pageSize == 1) pageSize = 65536;
    const uint32_t pageCount = BigEndian(header + 28, 4);
    // The page count in the header is only valid when its version stamp matches the change counter.
    const bool countValid = pageCount != 0 && BigEndian(header + 24, 4) == BigEndian(header + 92, 4);
    // The minimum is tested first so that a page size of 0 never reaches the remainder. With
    // 4096-byte pages and a valid count of 10, the file must have 40960 bytes: 40000 fails the
    // remainder, while 36864 is nine whole pages and fails only the count.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || fileSize % pageSize != 0 ||
        (countValid && uint64_t(fileSize) != uint64_t(pageSize) * pageCount)) {
        why = path + " is cut short or padded (" + std::to_string(fileSize) + " bytes)";
        return false;
    }

    sqlite3* db = nullptr;
    // A failed open can still hand back a handle, which is why the error text and the close below
    // are reached on both outcomes.
    bool ok =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
    if (ok && thorough) {
        sqlite3_stmt* check = nullptr;
        // The argument 1 stops the check at the first problem. A healthy file gives one row
        // holding "ok"; otherwise the row describes the problem.
        ok = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK &&
             sqlite3_step(check) == SQLITE_ROW;
        const auto* result = ok ? sqlite3_column_text(check, 0) : nullptr;
        if (ok && (!result || std::strcmp(reinterpret_cast<const char*>(result), "ok") != 0)) {
            // The text belongs to the statement, so it is copied into `why` before the statement
            // is finalized.
            why =
                path + " fails its structure check: " + (result ? reinterpret_cast<const char*>(result) : "");
            sqlite3_finalize(check);
            sqlite3_close(db);
            return false;
        }
        sqlite3_finalize(check);
    }
    bool hasTable = false;
    if (ok) {
        sqlite3_stmt* find = nullptr;
        ok = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1,
                                &find, nullptr) == SQLITE_OK &&
             sqlite3_bind_text(find, 1, table.data(), int(table.size()), SQLITE_STATIC) == SQLITE_OK;
        const int rc = ok ? sqlite3_step(find) : SQLITE_ERROR;
        // SQLITE_DONE means the query worked and found no such table. It is kept apart from a
        // failure so that `why` can name the right reason.
        ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
        hasTable = rc == SQLITE_ROW;
        sqlite3_finalize(find);
    }
    // The message is owned by the connection and must be copied before the close.
    if (!ok)
        why = path + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
    else if (!hasTable)
        why = path + " has no table " + table;
    sqlite3_close(db);
    return ok && hasTable;
}

bool DatabaseCopier::CopyVerified(const std::string& source, const std::string& destination,
                                  const std::string& table, std::string& why) {
    const std::string part = PartPath(destination);
    ::unlink(part.c_str());
    // The cheap look first, so a missing or truncated package costs no copy.
    if (!IsSound(source, table, false, why)) return false;
    // The copy is checked again in full, since the quick look at the source reads only its header
    // and schema.
    bool ok = CopyBytes(source, part, why) && IsSound(part, table, true, why);
    // Side file and destination share a folder, so the rename replaces the old file in one step
    // and readers see either the old or the new one.
    if (ok && ::rename(part.c_str(), destination.c_str()) != 0) {
        why = ErrnoText("cannot rename onto", destination);
        ok = false;
    }
    if (!ok) {
        ::unlink(part.c_str());
        return false;
    }
    // Makes the rename itself durable; the data is already on disk, so a failure here costs at most a
    // second copy on the next start.
    SyncFolderOf(destination);
    return true;
}

}  // namespace ws
