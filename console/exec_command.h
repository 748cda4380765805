#pragma once
// The "exec" command: runs each line of a script file (see script_text.h)
// as if it were typed and entered: echoed as "]<line>", then run through
// the command interpreter. Afterwards it prints how many lines ran.

#include <string>

// How deep scripts may exec further scripts: the outermost exec is depth 1.
// An exec past it is refused with one message and stops every script that
// is running, so a script that execs itself ends after this many rounds.
constexpr int kExecMaxDepth = 8;

// Runs the script at `path` (relative to the working folder). A file that
// cannot be read or must not run prints one message and runs nothing; a
// line that is too long is refused with its line number and the other lines
// still run. Returns false when nothing of the file ran because of such a
// refusal or the depth limit.
bool ExecScriptFile(const std::string& path);

// Handler of "exec": argv[1] is the file; without it prints the usage.
void RunExec(int argc, const char* const* argv);

// Registers "exec" (again, after the registry was emptied). Safe to call
// more than once.
void RegisterExecCommand();
