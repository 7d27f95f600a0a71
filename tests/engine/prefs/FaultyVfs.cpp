/*
 * Puts a layer between SQLite and its default VFS that can refuse writes, truncations and
 * shared-memory mappings on demand and counts the refusals. The constructor copies the default
 * VFS, swaps in its own entry points and registers the copy as the new default, so databases
 * opened afterwards without a named VFS go through it. Each open file then carries the real file
 * object behind the wrapper, and the file methods forward to it. Fault and count are shared by the
 * whole process, so SetFault also acts on files that are already open.
 */
#include "engine/prefs/FaultyVfs.h"

#include <atomic>
#include <cstring>

namespace engine {
namespace {

// Atomic, so a test may switch the fault while another thread is using a database.
std::atomic<FaultyVfs::Fault> g_Fault{FaultyVfs::Fault::None};
std::atomic<int> g_Refused{0};
sqlite3_vfs* g_Real = nullptr;
sqlite3_vfs g_Vfs;
sqlite3_io_methods g_Methods;

// base must stay the first member: SQLite hands back a sqlite3_file pointer, and Real casts it to
// File.
struct File {
    sqlite3_file base;
    sqlite3_file* real;  // lives right after this struct
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

// Counts refused calls, not failed statements; one statement may cause several.
int Refuse(int code) {
    ++g_Refused;
    return code;
}

// Frees nothing, because the memory for both file objects belongs to SQLite.
int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    switch (g_Fault.load()) {
        case FaultyVfs::Fault::None:
            break;
        case FaultyVfs::Fault::WriteError:
            return Refuse(SQLITE_IOERR_WRITE);
        // Any fault other than None and WriteError reports a full disk, SharedMemory included.
        default:
            return Refuse(SQLITE_FULL);
    }
    return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    // Unlike Write, this gives the same code for every fault, WriteError too.
    if (g_Fault.load() != FaultyVfs::Fault::None) return Refuse(SQLITE_FULL);
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Write-ahead logging normally needs this mapping, so this fault hits databases in that mode,
    // and the other faults let the mapping through.
    if (g_Fault.load() == FaultyVfs::Fault::SharedMemory) return Refuse(SQLITE_IOERR_SHMSIZE);
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
    // Memory-mapped reads would bypass nothing we fail, but keep every access through the real layer.
    return Real(f)->pMethods->xFetch(Real(f), off, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), off, p);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    // SQLite allocates szOsFile bytes per file, which the constructor enlarged to fit both
    // objects. With 8-byte pointers File takes 16 bytes, so the real object starts at byte 16.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    int rc = g_Real->xOpen(g_Real, name, file->real, flags, outFlags);
    // SQLite calls xClose only when pMethods is set, so leave it null when the real open failed.
    file->base.pMethods = file->real->pMethods ? &g_Methods : nullptr;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    // The real layer gets its own VFS pointer, not the wrapper's, here and in the two functions
    // below.
    return g_Real->xDelete(g_Real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_Real->xAccess(g_Real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_Real->xFullPathname(g_Real, name, n, out);
}

}  // namespace

// Only one instance may exist at a time: a second would find this wrapper as the default, take it
// for the real layer, and forward calls to itself without end.
FaultyVfs::FaultyVfs() {
    g_Real = sqlite3_vfs_find(nullptr);
    g_Vfs = *g_Real;
    g_Vfs.zName = "faulty";
    g_Vfs.szOsFile = int(sizeof(File)) + g_Real->szOsFile;
    g_Vfs.pNext = nullptr;
    g_Vfs.xOpen = Open;
    g_Vfs.xDelete = Delete;
    g_Vfs.xAccess = Access;
    g_Vfs.xFullPathname = FullPathname;
    // Time, randomness, sleep and dynamic loading go straight to the real layer: they take the vfs
    // pointer but never look inside it.
    std::memset(&g_Methods, 0, sizeof g_Methods);
    // Version 3 tells SQLite that the shared-memory and fetch methods are present. They forward
    // without a check, so the real file's methods must offer them too.
    g_Methods.iVersion = 3;
    g_Methods.xClose = Close;
    g_Methods.xRead = Read;
    g_Methods.xWrite = Write;
    g_Methods.xTruncate = Truncate;
    g_Methods.xSync = Sync;
    g_Methods.xFileSize = FileSize;
    g_Methods.xLock = Lock;
    g_Methods.xUnlock = Unlock;
    g_Methods.xCheckReservedLock = CheckReservedLock;
    g_Methods.xFileControl = FileControl;
    g_Methods.xSectorSize = SectorSize;
    g_Methods.xDeviceCharacteristics = DeviceCharacteristics;
    g_Methods.xShmMap = ShmMap;
    g_Methods.xShmLock = ShmLock;
    g_Methods.xShmBarrier = ShmBarrier;
    g_Methods.xShmUnmap = ShmUnmap;
    g_Methods.xFetch = Fetch;
    g_Methods.xUnfetch = Unfetch;
    g_Fault = Fault::None;
    // Comes last, because SQLite may use the tables as soon as they are registered; the 1 makes
    // this VFS the default.
    sqlite3_vfs_register(&g_Vfs, 1);
}

FaultyVfs::~FaultyVfs() {
    // Both tables are static and outlive the object, so a file that is still open keeps working,
    // now without faults.
    g_Fault = Fault::None;
    sqlite3_vfs_unregister(&g_Vfs);
}

void FaultyVfs::SetFault(Fault fault) {
    g_Fault = fault;
    // The count starts over with each call, so Refused covers only the time since the last
    // SetFault.
    g_Refused = 0;
}

int FaultyVfs::Refused() const {
    return g_Refused.load();
}

}  // namespace engine
