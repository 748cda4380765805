#include "console/exec_command.h"

#include <vector>

#include "console/command.h"
#include "console/console.h"
#include "console/cvar.h"
#include "console/script_text.h"

namespace {

// Scripts running right now, the outermost counted as 1.
int execDepth = 0;
// Set when an exec went past kExecMaxDepth: every running script stops.
bool execAbandoned = false;

const char* LinesWord(int count) {
    return count == 1 ? "line" : "lines";
}

}  // namespace

bool ExecScriptFile(const std::string& path) {
    if (execDepth >= kExecMaxDepth) {
        Printf("exec: %s not run: scripts nested deeper than %d; the scripts running stop here\n",
               path.c_str(), kExecMaxDepth);
        execAbandoned = true;
        return false;
    }
    std::vector<ScriptLine> lines;
    std::string reason;
    if (!ReadScriptFile(path, &lines, &reason)) {
        Printf("exec: cannot run %s: %s; nothing ran\n", path.c_str(), reason.c_str());
        return false;
    }
    ++execDepth;
    int ran = 0;
    for (const ScriptLine& line : lines) {
        if (line.tooLong) {
            Printf("exec: %s line %d is longer than %zu characters; not run\n", path.c_str(),
                   line.number, kScriptMaxLineLength);
            continue;
        }
        Printf("]%s\n", line.text.c_str());
        cmdExecLine(line.text.c_str());
        ++ran;
        if (execAbandoned) break;
    }
    --execDepth;
    if (execAbandoned) {
        // Only the outermost script clears the flag, so that each enclosing
        // one stops too.
        if (execDepth == 0) execAbandoned = false;
        return true;
    }
    Printf("exec: ran %d %s of %s\n", ran, LinesWord(ran), path.c_str());
    return true;
}

void RunExec(int argc, const char* const* argv) {
    if (argc < 2 || argv[1][0] == '\0') {
        Printf("usage: exec <file>\n");
        return;
    }
    // The words live in the interpreter's buffers, which the script's own
    // lines overwrite.
    const std::string path = argv[1];
    ExecScriptFile(path);
}

void RegisterExecCommand() {
    static Cvar execCommand("exec", RunExec, "'exec FILE' runs each line of FILE as if typed");
    if (cvarFind(execCommand.Name()) != &execCommand) cvarAddNew(&execCommand);
}
