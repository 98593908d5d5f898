#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

/// A small tmpfs of its own for a test, where the test may mount one (as root with the right to mount): a
/// disk that really fills up or turns read-only. Where it cannot be mounted, `mounted()` is false and the
/// folder is a plain temporary one; such tests inject the same faults through the store's file layer.
class SmallFileSystem final {
  public:
    static constexpr std::size_t kDefaultBytes = 512 * 1024;

    explicit SmallFileSystem(std::size_t bytes = kDefaultBytes) : options_("size=" + std::to_string(bytes)) {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("finger-smallfs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        mounted_ = ::mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options_.c_str()) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(path.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    /// Whether this is a file system of its own (else the faults must be injected).
    bool mounted() const { return mounted_; }

    /// Takes every free byte with a filler file.
    void fill() {
        const int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return;
        const std::vector<char> block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // The last partial block too.
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }
    /// Gives the filler's space back.
    void makeRoom() {
        std::error_code ec;
        std::filesystem::remove(filler(), ec);
    }
    /// Remounts the whole file system read-only, or writable again.
    bool setReadOnly(bool readOnly) {
        if (!mounted_) return false;
        const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
        return ::mount(nullptr, path.c_str(), nullptr, flags, options_.c_str()) == 0;
    }

    std::filesystem::path path;

  private:
    std::filesystem::path filler() const { return path / "filler"; }

    std::string options_;
    bool mounted_ = false;
};

}  // namespace testsupport
