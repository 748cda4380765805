/*
 * Saves a string by filling a temporary sibling file, syncing it and renaming it over the target.
 * A symbolic link is resolved first, so the temporary name and the rename both use the real file's
 * folder. A step that fails after the open removes the temporary file and ends in Fail, whose
 * false becomes the result.
 */
#include "support/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Permission bits of a file that did not exist before (the umask applies).
constexpr mode_t kNewFileMode = 0644;

// Takes the error number as an argument because cleanup calls made before it may change errno.
bool Fail(std::string* error, const std::string& step, const std::string& path, int number) {
    if (error != nullptr) *error = step + " " + path + ": " + std::strerror(number);
    return false;
}

// The file a write to `path` should replace: the target of a symbolic link,
// else `path` itself.
std::string ReplacedFile(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return path;
    return resolved;
}

// write may take fewer bytes than asked, so the loop resumes at the count so far: 10 bytes with 4
// taken leaves 6 from offset 4.
bool WriteAll(int fd, const std::string& contents) {
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = write(fd, contents.data() + written, contents.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string TemporaryPathFor(const std::string& target) {
    return target + "." + std::to_string(static_cast<long>(getpid())) + ".tmp";
}

bool WriteFileAtomically(const std::string& path, const std::string& contents,
                         std::string* error) {
    const std::string target = ReplacedFile(path);
    const std::string temporary = TemporaryPathFor(target);
    struct stat old;
    const bool existed = stat(target.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) return Fail(error, "cannot replace", target, EISDIR);

    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
    if (fd < 0) return Fail(error, "cannot create", temporary, errno);
    bool ok = WriteAll(fd, contents) && fsync(fd) == 0;
    // A newly created file has at most kNewFileMode less the umask, so the old bits are set
    // explicitly; the mask 07777 drops the file type from st_mode.
    if (ok && existed) ok = fchmod(fd, old.st_mode & 07777) == 0;
    // Kept before close and unlink can overwrite errno; it means something only when ok is false.
    const int writeError = errno;
    if (close(fd) != 0 && ok) {
        const int closeError = errno;
        unlink(temporary.c_str());
        return Fail(error, "cannot write", temporary, closeError);
    }
    if (!ok) {
        unlink(temporary.c_str());
        return Fail(error, "cannot write", temporary, writeError);
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        unlink(temporary.c_str());
        return Fail(error, "cannot replace", target, renameError);
    }
    return true;
}
