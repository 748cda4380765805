#pragma once
// Files in the places a reader or a writer must cope with: a small file
// system that fills up, and the things that are not regular files (a FIFO,
// a folder, a device) put where a file is expected.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

// A tmpfs of kSmallFilesystemBytes mounted on a folder, in a mount
// namespace of the test process's own: nothing outside sees it, and it goes
// with the process however the test ends. Children started afterwards (the
// real program) see it too. Mounting needs root or CAP_SYS_ADMIN; where that
// is not had, Mount fails with the reason and the test skips.
constexpr const char* kSmallFilesystemSize = "64k";

class SmallFilesystem {
  public:
    ~SmallFilesystem() {
        if (!folder_.empty()) umount2(folder_.c_str(), MNT_DETACH);
    }

    // Mounts the small file system on `folder`, which must exist.
    bool Mount(const std::string& folder, std::string* whyNot) {
        if (unshare(CLONE_NEWNS) != 0) return Refused("unshare(CLONE_NEWNS)", whyNot);
        // Mounts made from here on stay in this namespace.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return Refused("making / private", whyNot);
        }
        const std::string options = std::string("size=") + kSmallFilesystemSize;
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            return Refused("mount -t tmpfs", whyNot);
        }
        folder_ = folder;
        return true;
    }

    // Takes up every free block with a file of its own, so that the next
    // write of a byte fails with "No space left on device".
    void FillUp() const {
        const std::string filler = folder_ + "/filler";
        const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0) return;
        const std::vector<char> block(4096, 'f');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        while (write(fd, block.data(), 1) > 0) {
        }
        close(fd);
    }

  private:
    static bool Refused(const char* step, std::string* whyNot) {
        *whyNot = std::string(step) + " is not permitted here (" + std::strerror(errno) +
                  "); a full file system needs root";
        return false;
    }

    std::string folder_;
};

// Mounts a full-able file system on `folder` in a test, or skips the test.
#define MOUNT_SMALL_FILESYSTEM_OR_SKIP(filesystem, folder)     \
    do {                                                       \
        std::string whyNot;                                    \
        if (!(filesystem).Mount((folder), &whyNot)) {          \
            GTEST_SKIP() << whyNot;                            \
        }                                                      \
    } while (0)

// What a file's place can hold instead of a regular file.
enum class OddFile { Fifo, Folder, Device };

struct OddFileCase {
    OddFile kind;
    const char* name;
    // Why the program refuses it (support/regular_file.h).
    const char* reason;
};

inline const std::vector<OddFileCase>& OddFiles() {
    static const std::vector<OddFileCase> cases = {
        {OddFile::Fifo, "a FIFO", "it is a FIFO, not a regular file"},
        {OddFile::Folder, "a folder", "it is a folder"},
        {OddFile::Device, "a device", "it is a device, not a regular file"}};
    return cases;
}

// Puts `kind` at `path` (whose folder exists): a FIFO nobody writes to, an
// empty folder, or a link to /dev/zero, a device that never ends.
inline bool PutOddFile(OddFile kind, const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    switch (kind) {
        case OddFile::Fifo:
            return mkfifo(path.c_str(), 0600) == 0;
        case OddFile::Folder:
            return std::filesystem::create_directory(path, ignored);
        case OddFile::Device:
            return symlink("/dev/zero", path.c_str()) == 0;
    }
    return false;
}

// Runs `read` on a thread of its own and waits for it; false when it still
// waits after `seconds` (the reader blocks on the FIFO at `fifo`, when not
// empty: a writer that comes and goes releases it, so the test ends).
inline bool FinishesWithoutWaiting(const std::function<void()>& read, const std::string& fifo,
                                   double seconds = 10.0) {
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::ready) {
        return true;
    }
    if (!fifo.empty()) close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    done.wait();
    return false;
}
