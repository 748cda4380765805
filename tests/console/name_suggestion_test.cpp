// The near-miss rule behind the hint after an unknown name, and the hint as
// the interpreter prints it.

#include <gtest/gtest.h>

#include <string>

#include "console/name_suggestion.h"
#include "tests/harness/console_capture.h"

namespace {

TEST(NameSuggestion, NearMissIsCaseOrOneTypo) {
    struct Case {
        const char* typed;
        const char* name;
        bool nearMiss;
    };
    const Case cases[] = {
        {"displayfps", "displayFPS", true},   // case only
        {"displayFPD", "displayFPS", true},   // one wrong
        {"displayFP", "displayFPS", true},    // one missing at the end
        {"dsplayFPS", "displayFPS", true},    // one missing inside
        {"displayyFPS", "displayFPS", true},  // one extra
        {"dispaly", "display", true},         // neighbours swapped
        {"displyaFPS", "displayFPS", true},   // swapped, rest matches
        {"displayfpx", "displayFPS", true},   // case and one typo
        {"dispalyFPD", "displayFPS", false},  // two typos
        {"display", "displayFPS", false},     // three missing
        {"quit", "exit", false},
        {"", "a", false},
        {"ab", "ba", true},
        {"abc", "cab", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNearMiss(c.typed, c.name), c.nearMiss) << c.typed << " / " << c.name;
        EXPECT_EQ(IsNearMiss(c.name, c.typed), c.nearMiss && c.typed[0] != '\0')
            << c.name << " / " << c.typed;
    }
}

TEST(NameSuggestion, HintFollowsTheUnknownNameMessage) {
    ConsoleCapture capture;
    struct Case {
        const char* line;
        const char* printed;
    };
    const Case cases[] = {
        {"displayfps 1", "unknown cvar \"displayfps\"\ndid you mean \"displayFPS\"?\n"},
        {"listcmd", "unknown cvar \"listcmd\"\ndid you mean \"listcmds\"?\n"},
        // Case alone is a near miss.
        {"Quit", "unknown cvar \"Quit\"\ndid you mean \"quit\"?\n"},
        {"nothinglikeit", "unknown cvar \"nothinglikeit\"\n"},
        {"", "unknown cvar \"\"\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(capture.Run(c.line), c.printed) << c.line;
}

}  // namespace
