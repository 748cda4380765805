#pragma once
// Replacing a file as a whole: readers see the old contents or the new ones,
// never a mix, and a write that fails (a full disk, a read-only folder)
// leaves the old file as it was.

#include <string>

// The temporary file WriteFileAtomically writes first: `target` followed by
// ".<process id>.tmp", in the same folder so that the final rename never
// crosses file systems, and named after the process so that two runs saving
// at once do not share it.
std::string TemporaryPathFor(const std::string& target);

// Writes `contents` to TemporaryPathFor(path), flushes it to the disk and
// renames it over `path`. When `path` is a symbolic link the file it points
// at is replaced, so the link stays. An existing file's permission bits are
// kept; a new one gets 0644 less the umask. On failure the temporary file is
// removed, `path` is untouched and *error (when not null) says which step
// failed and why, e.g. "cannot write /x/config.cfg.12.tmp: No space left on
// device".
bool WriteFileAtomically(const std::string& path, const std::string& contents,
                         std::string* error);
