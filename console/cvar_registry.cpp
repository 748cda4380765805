// The cvar registry: a growable array of cvar pointers in registration order.

#include <cstring>
#include <vector>

#include "console/console.h"
#include "console/console_cvars.h"
#include "console/cvar.h"

namespace {

std::vector<Cvar*>* registry = nullptr;

// The console's own cvars in their order, as the first registry received
// them; every later registry starts with them again.
std::vector<Cvar*>* consoleEntries = nullptr;

// Creates the registry when it does not exist. A new registry starts with the
// console's own cvars, so they come first in the registration order whatever
// order the static initialisers of the program run in.
void EnsureRegistry() {
    if (registry != nullptr) {
        return;
    }
    registry = new std::vector<Cvar*>();
    if (consoleEntries == nullptr) {
        // Constructing them registers them into the new, empty registry.
        RegisterConsoleCvars();
        consoleEntries = new std::vector<Cvar*>(*registry);
        return;
    }
    for (Cvar* cvar : *consoleEntries) {
        registry->push_back(cvar);
    }
}

// Creates the registry during static initialisation even when no other static
// cvar exists, so the console's cvars are reachable from the start.
[[maybe_unused]] const bool registryCreatedAtStart = (EnsureRegistry(), true);

}  // namespace

void cvarAddNew(Cvar* cvar) {
    if (cvar == nullptr) {
        return;
    }
    EnsureRegistry();
    if (cvarFind(cvar->Name()) != nullptr) {
        Printf("cvarAddNew: found two cvars with name %s\n", cvar->Name());
        return;
    }
    registry->push_back(cvar);
}

Cvar* cvarFind(const char* name) {
    if (registry == nullptr || name == nullptr) {
        return nullptr;
    }
    for (Cvar* cvar : *registry) {
        if (std::strcmp(cvar->Name(), name) == 0) {
            return cvar;
        }
    }
    return nullptr;
}

void cvarRemove(Cvar* cvar) {
    if (consoleEntries != nullptr) {
        for (auto it = consoleEntries->begin(); it != consoleEntries->end(); ++it) {
            if (*it == cvar) {
                consoleEntries->erase(it);
                break;
            }
        }
    }
    if (registry == nullptr) {
        return;
    }
    for (auto it = registry->begin(); it != registry->end(); ++it) {
        if (*it == cvar) {
            registry->erase(it);
            return;
        }
    }
}

void cvarRemoveAll() {
    delete registry;
    registry = nullptr;
}

int cvarCount() {
    return registry == nullptr ? 0 : static_cast<int>(registry->size());
}

Cvar* cvarAt(int index) {
    if (registry == nullptr || index < 0 || index >= static_cast<int>(registry->size())) {
        return nullptr;
    }
    return (*registry)[static_cast<size_t>(index)];
}

ConsoleCvars& consoleCvars() {
    EnsureRegistry();
    return ConsoleCvarsInstance();
}
