// The "help" command.

#include "console/help_command.h"

#include "console/console.h"
#include "console/cvar.h"

namespace {

void PrintSummary(const Cvar& cvar) {
    // The description must not be null, since its first character is read; an empty one drops the
    // dash.
    if (cvar.Description()[0] == '\0') {
        Printf("%s\n", cvar.Name());
    } else {
        Printf("%s - %s\n", cvar.Name(), cvar.Description());
    }
}

void PrintDetails(const Cvar& cvar) {
    PrintSummary(cvar);
    Printf("  type:    %s\n", cvar.TypeText().c_str());
    // An entry without a value ends after its type, as the remaining rows describe values.
    if (!cvar.HasValue()) {
        return;
    }
    Printf("  default: %s\n", cvar.DefaultText().c_str());
    Printf("  value:   %s\n", cvar.ValueText().c_str());
    Printf("  range:   %s\n", cvar.RangeText().c_str());
}

}  // namespace

void RunHelp(int argc, const char* const* argv) {
    if (argc < 2 || argv[1][0] == '\0') {
        const int count = cvarCount();
        for (int i = 0; i < count; ++i) {
            // The index stays below cvarCount(), so cvarAt finds an entry; the list comes out in
            // registration order.
            PrintSummary(*cvarAt(i));
        }
        return;
    }
    // The lookup compares with strcmp, so the name must match in case too.
    const Cvar* cvar = cvarFind(argv[1]);
    if (cvar == nullptr) {
        Printf("help: no command or setting named \"%s\"\n", argv[1]);
        return;
    }
    PrintDetails(*cvar);
}
