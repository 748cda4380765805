#include "support/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

const char kNoSuchFileReason[] = "no such file";

// Permission bits of a file OpenEmptiedRegularFile creates, less the umask.
constexpr mode_t kNewFileMode = 0666;

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error != nullptr) *error = text;
}

std::string ReasonOf(int errorNumber) {
    if (errorNumber == ENOENT) return kNoSuchFileReason;
    return std::strerror(errorNumber);
}

// Empty when `mode` is a regular file's, else why it is not read.
std::string RefusalOf(mode_t mode) {
    if (S_ISREG(mode)) return std::string();
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "not a regular file";
}

// Keeps `fd`, opened with O_NONBLOCK, when it is a regular file's, back in
// blocking mode; closes it otherwise. The descriptor, or -1 with *error set.
int KeptIfRegular(int fd, std::string* error) {
    struct stat info;
    if (fstat(fd, &info) != 0) {
        SetError(error, ReasonOf(errno));
        close(fd);
        return -1;
    }
    const std::string refusal = RefusalOf(info.st_mode);
    if (!refusal.empty()) {
        SetError(error, refusal);
        close(fd);
        return -1;
    }
    // Reads and writes of a regular file never wait anyway; blocking mode
    // again so that no caller has to know about EAGAIN.
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        SetError(error, ReasonOf(errno));
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

int OpenRegularFile(const std::string& path, std::string* error) {
    // O_NONBLOCK makes the open of a FIFO return at once instead of waiting
    // for a writer; O_NOCTTY keeps a terminal from becoming ours.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, ReasonOf(errno));
        return -1;
    }
    return KeptIfRegular(fd, error);
}

int OpenEmptiedRegularFile(const std::string& path, std::string* error) {
    // Without a reader, a FIFO refuses a non-blocking open for writing
    // (ENXIO) where a blocking one would wait for a reader.
    const int fd =
        open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
             kNewFileMode);
    if (fd < 0) {
        const int reason = errno;
        struct stat info;
        if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            SetError(error, RefusalOf(info.st_mode));
        } else {
            SetError(error, std::strerror(reason));
        }
        return -1;
    }
    const int regular = KeptIfRegular(fd, error);
    if (regular < 0) return -1;
    // Emptied only now that it is known to be a regular file.
    if (ftruncate(regular, 0) != 0) {
        SetError(error, std::strerror(errno));
        close(regular);
        return -1;
    }
    return regular;
}

bool IsRegularFile(const std::string& path, std::string* error) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        SetError(error, ReasonOf(errno));
        return false;
    }
    const std::string refusal = RefusalOf(info.st_mode);
    if (!refusal.empty()) {
        SetError(error, refusal);
        return false;
    }
    return true;
}

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string* bytes,
                     std::string* error) {
    bytes->clear();
    const int fd = OpenRegularFile(path, error);
    if (fd < 0) return false;
    // Read up to the limit whatever the size said: the file may grow or
    // shrink while it is read.
    std::string contents(maxBytes, '\0');
    size_t filled = 0;
    while (filled < contents.size()) {
        const ssize_t got = read(fd, &contents[filled], contents.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            SetError(error, ReasonOf(errno));
            close(fd);
            return false;
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    close(fd);
    contents.resize(filled);
    bytes->swap(contents);
    return true;
}
