/*
 * Creates a file that must not exist yet and writes all the bytes to it, telling a taken path
 * (Exists) from other trouble (Failed, with a warning).
 */
#include "engine/device/NewFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/Log.hpp"

namespace eng {

NewFile::Result NewFile::write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const auto fail = [&](int err) {
        log::debug("WARNING: could not write " + path.string() + ": " + std::strerror(err));
        return Result::Failed;
    };
    // An error here is not checked, since a missing folder makes the open below fail and report
    // it.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // O_EXCL makes the check and the creation one step, so an existing file is never overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) return Result::Exists;
        return fail(errno);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // May take fewer bytes than asked: after 60 of 100, the next pass starts at 60.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close and unlink, which may change errno.
            const int err = errno;
            ::close(fd);
            ::unlink(path.c_str());  // the file is ours: we just created it
            return fail(err);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(path.c_str());
        return fail(err);
    }
    return Result::Written;
}

}  // namespace eng
