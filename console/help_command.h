#pragma once
// The "help" command: what each command and setting is for.

// Handler of "help". Alone: one line per registered cvar, in registration
// order, "<name> - <description>" (just the name when it has none). With a
// name (exact, case-sensitive): its description, then its type and, for a
// variable, its default, current value and accepted range, one per line.
// An unknown name prints 'help: no command or setting named "<name>"'.
void RunHelp(int argc, const char* const* argv);
