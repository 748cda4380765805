#pragma once
// Opening a file the program reads, or appends to in place: only a regular
// file is used, and the open never waits. A FIFO in place of a file would otherwise hold open()
// until some writer appears, and a device would block or never end (a
// terminal, /dev/zero); a folder cannot be read at all.

#include <cstddef>
#include <string>

// The reason given when nothing is at the path, for callers to whom a
// missing file is no fault.
extern const char kNoSuchFileReason[];

// Opens `path` for reading when it names a regular file (after symbolic
// links). The open does not wait on a FIFO or a device, and the descriptor
// it returns is back in blocking mode and closed on exec. -1 otherwise, with
// *error (when not null) set to a short reason: "no such file", "it is a
// folder", "it is a FIFO, not a regular file", "it is a device, not a
// regular file", "it is a socket, not a regular file", or the system's
// reason ("Permission denied").
int OpenRegularFile(const std::string& path, std::string* error);

// Opens the file at `path` for appending, emptied, creating it when nothing
// is there; for a file written in place as it goes (a log), where a file
// replaced whole goes through AtomicFileWriter. The open does not wait on a
// FIFO without a reader, and nothing that is not a regular file is emptied.
// The descriptor is in blocking mode and closed on exec. -1 otherwise, with
// *error (when not null) set to the reasons OpenRegularFile gives for what
// is not a regular file, or the system's reason ("No such file or
// directory" for a missing folder, "Permission denied").
int OpenEmptiedRegularFile(const std::string& path, std::string* error);

// Whether `path` names a regular file, by its status alone: nothing is
// opened, so nothing can wait. False with *error (when not null) set as
// OpenRegularFile sets it. For files another library opens by name.
bool IsRegularFile(const std::string& path, std::string* error);

// Reads at most `maxBytes` bytes of the regular file at `path` into *bytes
// (replacing its contents). Callers that refuse a longer file ask for one
// byte more than their limit. False, with *bytes empty and *error (when not
// null) set as OpenRegularFile sets it or to the system's reason for a
// failed read.
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string* bytes,
                     std::string* error);
