/*
 * Reads a whole file into a string, or reports why it can't. The file is opened first, and the
 * type, root and size checks then run on the open descriptor, so they concern the same file that
 * is read. The size is checked again while reading, because the file can grow after it was
 * measured.
 */
#include "platform/core/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Descriptor {
    int fd = -1;
    // Read has many early returns, and this closes the descriptor on each of them; -1 means
    // nothing was opened.
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// The real path of an opened file, so that the root check judges what was opened, not a name
// that may have been swapped since.
fs::path OpenedPath(int fd, const fs::path& path) {
    // On Linux this link names the file behind the descriptor; where it can't be read, the path is
    // resolved by name instead.
    std::error_code error;
    fs::path opened = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    if (!error) return opened;
    opened = fs::weakly_canonical(path, error);
    return error ? path : opened;
}

bool IsUnder(const fs::path& root, const fs::path& path) {
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        // Whole components are compared, so "/data2" is not under "/data". A root of "/data/" ends
        // in an empty component, which must not count as a mismatch. The root itself counts as
        // inside.
        if (r->empty()) continue; // a trailing separator
        if (p == path.end() || *r != *p) return false;
    }
    return true;
}

} // namespace

bool SafeFile::Inside(const fs::path& root, const fs::path& path) {
    std::error_code error;
    const fs::path realRoot = fs::weakly_canonical(root, error);
    if (error) return false;
    const fs::path realPath = fs::weakly_canonical(path, error);
    return !error && IsUnder(realRoot, realPath);
}

SafeFile::Status SafeFile::Read(const fs::path& path, std::uint64_t maxBytes, std::string& out,
                                std::string& problem, const fs::path& root) {
    out.clear();
    Descriptor file;
    // Non-blocking, so that opening a FIFO returns at once (and is then refused below).
    file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0) {
        const int reason = errno;
        problem = std::strerror(reason);
        return reason == ENOENT ? Status::Missing : Status::Refused;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        problem = std::strerror(errno);
        return Status::Refused;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "not a regular file";
        return Status::Refused;
    }
    if (!root.empty()) {
        std::error_code error;
        const fs::path realRoot = fs::weakly_canonical(root, error);
        if (error || !IsUnder(realRoot, OpenedPath(file.fd, path))) {
            problem = "outside " + root.string();
            return Status::Refused;
        }
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    // Checked before the resize, so an oversized file is refused without allocating memory for it.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        problem = tooLarge;
        return Status::Refused;
    }
    out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    // Read to the end, however the size changed since fstat, but never past the limit.
    for (;;) {
        // A full buffer doesn't prove the end was reached. A 10-byte file fills its 10 bytes, the
        // buffer grows to 4106, and the next read returns 0 and ends the loop.
        if (filled == out.size()) {
            if (out.size() > maxBytes) {
                problem = tooLarge;
                out.clear();
                return Status::Refused;
            }
            out.resize(out.size() + 4096);
        }
        const ssize_t got = ::read(file.fd, out.data() + filled, out.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            problem = std::strerror(errno);
            out.clear();
            return Status::Refused;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    out.resize(filled);
    // The last growth can take the buffer past the limit by up to 4096 bytes, so the bytes
    // actually read are measured once more.
    if (out.size() > maxBytes) {
        problem = tooLarge;
        out.clear();
        return Status::Refused;
    }
    return Status::Ok;
}

} // namespace engine
