#pragma once
// Replacing a file as a whole: readers see the old contents or the new ones,
// never a mix, and a write that fails (a full disk, a read-only folder, a
// kill) leaves the old file as it was.
//
// Every file is written to a temporary file beside it, flushed to the disk
// and renamed over the old one only when complete. The temporary file of a
// run that was killed mid-write stays behind; the next write of the same
// file (by any run) removes it.

#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <string>

// The temporary file a write of `target` goes to first: `target` followed by
// ".<process id>.tmp", in the same folder so that the final rename never
// crosses file systems, and named after the process so that two runs saving
// at once do not share it.
std::string TemporaryPathFor(const std::string& target);

// One replacement of one file. Open creates the temporary file; the content
// goes in through Write or through Stream (for writers that print or that
// take a FILE*, such as libpng); Commit puts it in place. A writer that goes
// without a successful Commit removes its temporary file, so every way out
// of a failing writer (an early return, an exception) leaves the old file.
//
// Errors read "<step> <file>: <the system's reason>", naming the file the
// step failed on, e.g. "cannot write /x/shot.png.12.tmp: No space left on
// device" or "cannot replace /x/shot.png: Is a directory".
//
// One writer is used by one thread; writers of different files may run on
// different threads at once.
class AtomicFileWriter {
  public:
    AtomicFileWriter() = default;
    // Discards the temporary file unless Commit succeeded.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Starts replacing `path`. When `path` is a symbolic link the file it
    // points at is replaced, so the link stays. Removes the temporary files
    // of `path` that runs no longer running left behind, then creates this
    // run's. False, with Error() set and nothing created, when `path` is a
    // folder or another thing that is not a regular file (a FIFO, a device:
    // a rename would put a file in its place) or the temporary file cannot
    // be created.
    bool Open(const std::string& path);

    // The temporary file as a stdio stream, made at the first call. Its
    // writes reach the file unchanged; the first one that fails keeps the
    // system's reason for Error() and Commit. Owned by the writer: never
    // fclose it. Null before Open or after Commit or Discard.
    std::FILE* Stream();

    // Appends `size` bytes (after what went through Stream). False once a
    // write failed, with Error() saying why.
    bool Write(const void* data, size_t size);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }

    // Flushes everything to the disk, gives the file the old one's
    // permission bits (a new one gets 0644 less the umask) and renames it
    // over the target. False, with Error() set, the temporary file removed
    // and the target untouched, when any write failed or a step fails now.
    bool Commit();
    // Gives up: removes the temporary file and leaves the target as it was.
    void Discard();

    // Why the first failed step failed, naming the file; empty while none
    // has.
    const std::string& Error() const { return error_; }
    // The same without the step and the file ("No space left on device"),
    // for callers whose own message names the file already.
    const std::string& Reason() const { return reason_; }
    // The file being replaced (the target of a link), and where its new
    // contents go first. Empty before Open.
    const std::string& Target() const { return target_; }
    const std::string& TemporaryPath() const { return temporary_; }

  private:
    static ssize_t StreamWrite(void* cookie, const char* data, size_t size);
    bool WriteToFile(const char* data, size_t size);
    bool Fail(const char* step, const std::string& path, int errorNumber);
    bool Fail(const char* step, const std::string& path, const std::string& reason);

    int fd_ = -1;
    std::FILE* stream_ = nullptr;
    std::string target_;
    std::string temporary_;
    bool replacesOld_ = false;
    mode_t oldMode_ = 0;
    std::string error_;
    std::string reason_;
};

// Writes `contents` to `path` through an AtomicFileWriter. False, with
// *error (when not null) set to the writer's Error(), when it could not;
// `path` is then untouched.
bool WriteFileAtomically(const std::string& path, const std::string& contents,
                         std::string* error);
