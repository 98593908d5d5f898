/*
 * Puts a SQLite VFS in front of the default one and makes file calls fail as the current fault
 * says. An opened file is a shim object with the default VFS's own file right behind it; calls
 * check the fault where it matters and otherwise forward to that file. The VFS is registered when
 * a fault is first injected and is not the default, so a store uses it only by opening with the
 * name from `vfsName`. The fault is one process-wide value read during the calls, so a change also
 * reaches files already open through the shim.
 */
#include "engine/device/StoreFileLayer.hpp"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace eng {
namespace {

using Fault = StoreFileLayer::Fault;

constexpr const char* kVfsName = "finger-store-faults";

// Atomic, so a fault can be switched while another thread is inside a file call.
std::atomic<Fault> g_fault{Fault::None};
std::atomic<int> g_flakyReads{0};
// Set before the VFS is registered, so the callbacks use it without a null check.
sqlite3_vfs* g_base = nullptr;

// SQLite's file object first, then the real file SQLite's own layer fills in.
struct ShimFile {
    // Must stay the first member: SQLite passes a pointer to it, which is cast back to the whole
    // ShimFile.
    sqlite3_file base;
    sqlite3_file* real;
    const char* name;  // valid until xClose, as SQLite promises
    // The flags SQLite asked for, not those changed for a read-only open; they tell which kind of
    // file this is.
    int flags;
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}

// True for the main database and its write-ahead log; rollback journals and temporary files do not
// count.
bool isStoreFile(const ShimFile* f) {
    return (f->flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)) != 0;
}

bool exists(const char* name) {
    int found = 0;
    return name && g_base->xAccess(g_base, name, SQLITE_ACCESS_EXISTS, &found) == SQLITE_OK && found;
}

int xClose(sqlite3_file* f) {
    sqlite3_file* r = real(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}

int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    const auto* s = reinterpret_cast<ShimFile*>(f);
    const Fault fault = g_fault.load();
    if (fault == Fault::IoError && isStoreFile(s)) return SQLITE_IOERR_READ;
    const int rc = real(f)->pMethods->xRead(real(f), buf, amount, offset);
    // The real read has already run and its result code is returned, so SQLite sees success with
    // wrong bytes. The counter comes last in the condition so that only reads at offset 0 of the
    // main database use it up: it goes from 1 to 0 on the spoiled read, and later reads find 0 or
    // less.
    if (fault == Fault::FlakyHeader && offset == 0 && (s->flags & SQLITE_OPEN_MAIN_DB) &&
        g_flakyReads.fetch_sub(1) > 0)
        std::memset(buf, 'x', static_cast<std::size_t>(amount));
    return rc;
}

int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    const auto* s = reinterpret_cast<ShimFile*>(f);
    const Fault fault = g_fault.load();
    // A full disk refuses writes to any file, journals included, while the I/O fault below is
    // limited to the database and its log.
    if (fault == Fault::DiskFull) return SQLITE_FULL;
    if (fault == Fault::IoError && isStoreFile(s)) return SQLITE_IOERR_WRITE;
    return real(f)->pMethods->xWrite(real(f), buf, amount, offset);
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (g_fault.load() == Fault::IoError) return SQLITE_IOERR_TRUNCATE;
    return real(f)->pMethods->xTruncate(real(f), size);
}

int xSync(sqlite3_file* f, int flags) {
    if (g_fault.load() == Fault::IoError) return SQLITE_IOERR_FSYNC;
    return real(f)->pMethods->xSync(real(f), flags);
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}

int xLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}

int xUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}

int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}

int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}

int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}

int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// The shared-memory index beside a WAL database grows by writing, so a full disk or a folder where it
// cannot be made refuses it.
int xShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    const auto* s = reinterpret_cast<ShimFile*>(f);
    const Fault fault = g_fault.load();
    const std::string shm = std::string(s->name ? s->name : "") + "-shm";
    // An index that already exists can still be mapped, as the folder only stops new files.
    if (fault == Fault::ReadOnlyFolder && !exists(shm.c_str())) return SQLITE_CANTOPEN;
    if (fault == Fault::IoError) return SQLITE_IOERR_SHMMAP;
    if (fault == Fault::DiskFull && extend) {
        // The index only grows when the part asked for lies past its end.
        std::error_code ec;
        const auto have = std::filesystem::file_size(shm, ec);
        const auto needed = static_cast<std::uintmax_t>(page + 1) * static_cast<std::uintmax_t>(pageSize);
        // With 32768-byte pages, page 1 needs 2 * 32768 = 65536 bytes: a 32768-byte index is
        // refused and a 65536-byte one passes. An index whose size cannot be read, such as a
        // missing one, counts as too small.
        if (ec || have < needed) return SQLITE_FULL;
    }
    return real(f)->pMethods->xShmMap(real(f), page, pageSize, extend, out);
}

int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}

void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}

int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}

// No memory-mapped reads: every read passes xRead, where the faults are.
int xFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // Success with a null pointer tells SQLite to read the page through `xRead` instead.
    return SQLITE_OK;
}

int xUnfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

// The entries follow the member order of SQLite's struct. Version 3 is what makes SQLite look at
// the last two, `xFetch` and `xUnfetch`.
const sqlite3_io_methods kIo = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

int vOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* s = reinterpret_cast<ShimFile*>(file);
    // Null methods tell SQLite that there is nothing to close, so they are filled in only once the
    // real open has succeeded.
    s->base.pMethods = nullptr;
    // The real file starts directly after the shim, in the extra room that `szOsFile` asks for at
    // registration.
    s->real = reinterpret_cast<sqlite3_file*>(s + 1);
    s->real->pMethods = nullptr;
    s->name = name;
    s->flags = flags;
    const Fault fault = g_fault.load();
    // Only making a new file is refused; a file already there opens as usual, even with the create
    // flag.
    if (fault == Fault::ReadOnlyFolder && (flags & SQLITE_OPEN_CREATE) && name && !exists(name))
        return SQLITE_CANTOPEN;
    // The create flag has to go together with read-write, as SQLite allows it only in that
    // combination. The base VFS then reports the read-only mode through `outFlags`.
    if (fault == Fault::ReadOnlyFile && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = g_base->xOpen(g_base, name, s->real, flags, outFlags);
    if (rc == SQLITE_OK) s->base.pMethods = &kIo;
    return rc;
}

int vDelete(sqlite3_vfs*, const char* name, int syncDir) {
    if (g_fault.load() == Fault::ReadOnlyFolder) return SQLITE_IOERR_DELETE;
    return g_base->xDelete(g_base, name, syncDir);
}

int vAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_base->xAccess(g_base, name, flags, out);
}

int vFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_base->xFullPathname(g_base, name, size, out);
}

void* vDlOpen(sqlite3_vfs*, const char* name) {
    return g_base->xDlOpen(g_base, name);
}

void vDlError(sqlite3_vfs*, int size, char* out) {
    g_base->xDlError(g_base, size, out);
}

void (*vDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return g_base->xDlSym(g_base, handle, symbol);
}

void vDlClose(sqlite3_vfs*, void* handle) {
    g_base->xDlClose(g_base, handle);
}

int vRandomness(sqlite3_vfs*, int size, char* out) {
    return g_base->xRandomness(g_base, size, out);
}

int vSleep(sqlite3_vfs*, int microseconds) {
    return g_base->xSleep(g_base, microseconds);
}

int vCurrentTime(sqlite3_vfs*, double* out) {
    return g_base->xCurrentTime(g_base, out);
}

int vGetLastError(sqlite3_vfs*, int size, char* out) {
    return g_base->xGetLastError ? g_base->xGetLastError(g_base, size, out) : 0;
}

int vCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_base->xCurrentTimeInt64(g_base, out);
}

// SQLite keeps the pointer it is given at registration, so this object must last as long as the
// process.
sqlite3_vfs g_vfs;

void registerOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        g_base = sqlite3_vfs_find(nullptr);
        g_vfs = sqlite3_vfs{};
        // Version 2 covers `xCurrentTimeInt64`; the system-call members of version 3 stay null
        // from the zeroing above.
        g_vfs.iVersion = 2;
        // SQLite allocates this many bytes per file, so it must hold the shim and the base VFS's
        // file together.
        g_vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_base->szOsFile;
        g_vfs.mxPathname = g_base->mxPathname;
        g_vfs.zName = kVfsName;
        g_vfs.xOpen = vOpen;
        g_vfs.xDelete = vDelete;
        g_vfs.xAccess = vAccess;
        g_vfs.xFullPathname = vFullPathname;
        g_vfs.xDlOpen = vDlOpen;
        g_vfs.xDlError = vDlError;
        g_vfs.xDlSym = vDlSym;
        g_vfs.xDlClose = vDlClose;
        g_vfs.xRandomness = vRandomness;
        g_vfs.xSleep = vSleep;
        g_vfs.xCurrentTime = vCurrentTime;
        g_vfs.xGetLastError = vGetLastError;
        g_vfs.xCurrentTimeInt64 = vCurrentTimeInt64;
        // The 0 keeps SQLite's own VFS as the default.
        sqlite3_vfs_register(&g_vfs, 0);
    });
}

}  // namespace

void StoreFileLayer::inject(Fault fault) {
    // Registration comes before the fault is stored, so `vfsName` never returns a name SQLite does
    // not know yet. Clearing a fault needs no registration.
    if (fault != Fault::None) registerOnce();
    // Stored before the fault, so a read that sees FlakyHeader finds its count ready.
    g_flakyReads.store(fault == Fault::FlakyHeader ? 1 : 0);
    g_fault.store(fault);
}

StoreFileLayer::Fault StoreFileLayer::fault() {
    return g_fault.load();
}

const char* StoreFileLayer::vfsName() {
    // Decides only how the next store opens; a connection already open keeps the VFS it was opened
    // with.
    return g_fault.load() == Fault::None ? nullptr : kVfsName;
}

std::error_code StoreFileLayer::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (g_fault.load() == Fault::ReadOnlyFolder) return std::make_error_code(std::errc::permission_denied);
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return ec;
}

}  // namespace eng
