#pragma once

#include <filesystem>
#include <system_error>

namespace eng {

/// The files under the key-value store. Normally SQLite's own; a fault switched on makes every store file
/// fail the way a full disk, a read-only file or folder, a failing device or a read that goes wrong once
/// would, so those cases can be checked without such a disk.
class StoreFileLayer final {
  public:
    enum class Fault {
        None,
        /// Writes and growing the shared-memory index fail with "database or disk is full".
        DiskFull,
        /// The store's file opens read-only.
        ReadOnlyFile,
        /// No file can be made, removed or renamed in the folder; files already there stay writable.
        ReadOnlyFolder,
        /// Every read and write of the store's file fails.
        IoError,
        /// The first read of a file's header returns garbage; later reads are fine.
        FlakyHeader,
    };

    StoreFileLayer() = delete;

    /// From now on stores open their files with this fault; None gives SQLite's own files again.
    static void inject(Fault fault);
    static Fault fault();
    /// The SQLite VFS that stores open with: null (SQLite's default) unless a fault is on.
    static const char* vfsName();
    /// Renames a store file, failing as the fault says.
    static std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to);
};

}  // namespace eng
