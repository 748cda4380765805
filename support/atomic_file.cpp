#include "support/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

// Permission bits of a file that did not exist before (the umask applies).
constexpr mode_t kNewFileMode = 0644;
// Most digits of a process id in a temporary file's name; a longer number
// is no process id (pid_t holds 10 digits at most).
constexpr size_t kMaxPidDigits = 10;

const char kTemporarySuffix[] = ".tmp";

// The file a write to `path` should replace: the target of a symbolic link,
// else `path` itself.
std::string ReplacedFile(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return path;
    return resolved;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// True when no process has this id any more. A process of another user
// (EPERM) still runs.
bool ProcessIsGone(long pid) {
    return pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// When `entry` is "<name>.<pid>.tmp" for a process that no longer runs,
// sets *name and returns true.
bool IsLeftBehind(const std::string& entry, std::string* name) {
    const size_t suffixLength = sizeof kTemporarySuffix - 1;
    if (entry.size() <= suffixLength ||
        entry.compare(entry.size() - suffixLength, suffixLength, kTemporarySuffix) != 0) {
        return false;
    }
    const size_t digitsEnd = entry.size() - suffixLength;
    size_t digitsStart = digitsEnd;
    while (digitsStart > 0 && entry[digitsStart - 1] >= '0' && entry[digitsStart - 1] <= '9') {
        --digitsStart;
    }
    const size_t digits = digitsEnd - digitsStart;
    if (digits == 0 || digits > kMaxPidDigits || digitsStart < 2 || entry[digitsStart - 1] != '.') {
        return false;
    }
    const long pid = std::strtol(entry.c_str() + digitsStart, nullptr, 10);
    if (pid == static_cast<long>(getpid()) || !ProcessIsGone(pid)) return false;
    *name = entry.substr(0, digitsStart - 1);
    return true;
}

// Temporary files that killed runs left behind. Each folder is listed once
// per run, at its first write: listing it at every write would make a
// recording of n frames cost n^2. A leftover is removed when its own file is
// next written, so the folder's other files stay as they are until then. A
// run killed while this one runs leaves files that the next run removes.
class LeftBehindFiles {
  public:
    void RemoveFor(const std::string& target) {
        const std::string folder = FolderOf(target);
        std::lock_guard<std::mutex> lock(mutex_);
        auto listed = byFolder_.find(folder);
        if (listed == byFolder_.end()) {
            std::multimap<std::string, std::string> found;
            if (!List(folder, &found)) return;  // no folder yet: nothing left behind
            listed = byFolder_.emplace(folder, std::move(found)).first;
        }
        auto& found = listed->second;
        const auto range = found.equal_range(NameOf(target));
        for (auto it = range.first; it != range.second; ++it) {
            unlink((folder + "/" + it->second).c_str());
        }
        found.erase(range.first, range.second);
    }

  private:
    // Leftovers in `folder`, by the name of the file each was to replace.
    static bool List(const std::string& folder, std::multimap<std::string, std::string>* found) {
        DIR* dir = opendir(folder.c_str());
        if (dir == nullptr) return false;
        while (const dirent* entry = readdir(dir)) {
            std::string name;
            if (IsLeftBehind(entry->d_name, &name)) found->emplace(name, entry->d_name);
        }
        closedir(dir);
        return true;
    }

    std::mutex mutex_;
    std::map<std::string, std::multimap<std::string, std::string>> byFolder_;
};

LeftBehindFiles& leftBehind() {
    static LeftBehindFiles files;
    return files;
}

}  // namespace

std::string TemporaryPathFor(const std::string& target) {
    return target + "." + std::to_string(static_cast<long>(getpid())) + kTemporarySuffix;
}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::Fail(const char* step, const std::string& path, const std::string& reason) {
    if (error_.empty()) {
        reason_ = reason;
        error_ = std::string(step) + " " + path + ": " + reason;
    }
    return false;
}

bool AtomicFileWriter::Fail(const char* step, const std::string& path, int errorNumber) {
    return Fail(step, path, std::string(std::strerror(errorNumber)));
}

bool AtomicFileWriter::Open(const std::string& path) {
    Discard();
    error_.clear();
    reason_.clear();
    target_ = ReplacedFile(path);
    temporary_ = TemporaryPathFor(target_);
    struct stat old;
    replacesOld_ = stat(target_.c_str(), &old) == 0;
    if (replacesOld_ && S_ISDIR(old.st_mode)) return Fail("cannot replace", target_, EISDIR);
    if (replacesOld_ && !S_ISREG(old.st_mode)) {
        return Fail("cannot replace", target_, std::string("it is not a regular file"));
    }
    oldMode_ = replacesOld_ ? old.st_mode & 07777 : 0;
    leftBehind().RemoveFor(target_);
    // O_NONBLOCK: a FIFO in the temporary file's place fails at once rather
    // than waiting for a reader.
    fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
               kNewFileMode);
    if (fd_ < 0) return Fail("cannot create", temporary_, errno);
    const int flags = fcntl(fd_, F_GETFL);
    if (flags < 0 || fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int reason = errno;
        Discard();
        return Fail("cannot create", temporary_, reason);
    }
    return true;
}

bool AtomicFileWriter::WriteToFile(const char* data, size_t size) {
    if (fd_ < 0) return false;
    if (!error_.empty()) return false;  // the first failure stands
    while (size > 0) {
        const ssize_t n = write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail("cannot write", temporary_, errno);
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

ssize_t AtomicFileWriter::StreamWrite(void* cookie, const char* data, size_t size) {
    AtomicFileWriter* writer = static_cast<AtomicFileWriter*>(cookie);
    // A short count tells stdio that the write failed.
    return writer->WriteToFile(data, size) ? static_cast<ssize_t>(size) : 0;
}

std::FILE* AtomicFileWriter::Stream() {
    if (fd_ < 0) return nullptr;
    if (stream_ == nullptr) {
        cookie_io_functions_t functions = {};
        functions.write = StreamWrite;
        stream_ = fopencookie(this, "wb", functions);
        if (stream_ == nullptr) Fail("cannot write", temporary_, errno);
    }
    return stream_;
}

bool AtomicFileWriter::Write(const void* data, size_t size) {
    if (fd_ < 0) return false;
    if (!error_.empty()) return false;  // the first failure stands
    if (stream_ != nullptr) {
        if (std::fwrite(data, 1, size, stream_) == size) return error_.empty();
        return Fail("cannot write", temporary_, EIO);
    }
    return WriteToFile(static_cast<const char*>(data), size);
}

bool AtomicFileWriter::Commit() {
    if (fd_ < 0) return error_.empty() ? Fail("cannot write", temporary_, EBADF) : false;
    if (stream_ != nullptr) {
        std::FILE* stream = stream_;
        stream_ = nullptr;
        if (std::fclose(stream) != 0 && error_.empty()) Fail("cannot write", temporary_, EIO);
    }
    bool ok = error_.empty();
    if (ok && replacesOld_ && fchmod(fd_, oldMode_) != 0) ok = Fail("cannot write", temporary_, errno);
    if (ok && fsync(fd_) != 0) ok = Fail("cannot write", temporary_, errno);
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 && ok) ok = Fail("cannot write", temporary_, errno);
    if (ok && rename(temporary_.c_str(), target_.c_str()) != 0) {
        ok = Fail("cannot replace", target_, errno);
    }
    if (!ok) unlink(temporary_.c_str());
    return ok;
}

void AtomicFileWriter::Discard() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
        unlink(temporary_.c_str());
    }
    if (stream_ != nullptr) {
        // With the file closed, what stdio still holds goes nowhere.
        std::FILE* stream = stream_;
        stream_ = nullptr;
        std::fclose(stream);
    }
}

bool WriteFileAtomically(const std::string& path, const std::string& contents,
                         std::string* error) {
    AtomicFileWriter writer;
    const bool written = writer.Open(path) && writer.Write(contents) && writer.Commit();
    if (!written && error != nullptr) *error = writer.Error();
    return written;
}
