// "listbinds", "unbind" and "unbindall": the listing is made of "bind" lines
// that give back the same bindings, and bindings go away one state, one key
// or all at once.

#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include "console/key_bindings.h"
#include "platform/key_state.h"
#include "tests/console/ui_test_support.h"

namespace {

class BindingCommandsTest : public ConsoleUiTest {
  protected:
    void SetUp() override {
        ConsoleUiTest::SetUp();
        RegisterBindingCommands();
    }

    const char* Bound(char key, int state) const {
        return keyboard->bindings[KeyScanChar(key) & 0xFF][state];
    }

    std::string Run(const std::string& line) {
        TakeText();
        cmdExecLine(line.c_str());
        return TakeText();
    }
};

TEST_F(BindingCommandsTest, ListsEachBindingAsTheBindLineThatMakesIt) {
    EXPECT_EQ(Run("listbinds"), "no key bindings\n");
    Run("bind Q quit");
    Run("bind 1D listcmds");
    Run("bind `r camSpeed");
    Run("bind qU currentFPS");
    // In ascending key code order ('1' 0x31, 'Q' 0x51, '`' 0xC0), states in
    // the order up, down, pressed, released.
    EXPECT_EQ(Run("listbinds"),
              "bind 1D listcmds\n"
              "bind qU currentFPS\n"
              "bind qP quit\n"
              "bind `R camSpeed\n");

    // A line of several words, or one with a quote, is listed in quotes.
    Run("unbindall");
    Run("bind x SurfObjCount 20");
    Run("bind y \"\"a\"\"");
    EXPECT_EQ(Run("listbinds"),
              "bind xP \"SurfObjCount 20\"\n"
              "bind yP \"\"a\"\"\n");
}

// Every key a character reaches, bound in a random state to a random line
// of any printable characters, spaces and quotes included, given with or
// without quotes: the listing run after "unbindall" rebuilds exactly the
// same table.
TEST_F(BindingCommandsTest, TheListingReadsBackToTheSameBindings) {
    std::mt19937 random(20260101);
    const char kStates[] = "UDPR";
    std::string characters = "\x7f\t";
    for (char c = '!'; c <= '~'; ++c) characters += c;
    for (int round = 0; round < 20; ++round) {
        Run("unbindall");
        for (char key : characters) {
            if (random() % 3 == 0) continue;
            std::string command;
            const size_t length = 1 + random() % (KeyboardHandler::kBindingLength - 1);
            while (command.size() < length) command += static_cast<char>(' ' + random() % 95);
            if (random() % 2 == 0) command = "\"" + command + "\"";
            Run(std::string("bind ") + key + kStates[random() % 4] + " " + command);
        }
        char before[kKeyCodeCount][kKeyStateCount][KeyboardHandler::kBindingLength];
        std::memcpy(before, keyboard->bindings, sizeof before);

        const std::string listing = Run("listbinds");
        Run("unbindall");
        std::istringstream lines(listing);
        for (std::string line; std::getline(lines, line);) Run(line);
        ASSERT_EQ(std::memcmp(before, keyboard->bindings, sizeof before), 0) << listing;
    }
}

TEST_F(BindingCommandsTest, UnbindRemovesOneStateOrTheWholeKey) {
    Run("bind qP quit");
    Run("bind qR camSpeed");
    Run("bind wP quit");
    EXPECT_EQ(Run("unbind qR"), "");
    EXPECT_STREQ(Bound('q', KeyReleased), "");
    EXPECT_STREQ(Bound('q', KeyPressed), "quit");
    EXPECT_EQ(Run("unbind qR"), "unbind: qR has no binding\n");

    Run("bind qD listcmds");
    EXPECT_EQ(Run("unbind Q"), "");
    for (int state = 0; state < kKeyStateCount; ++state) EXPECT_STREQ(Bound('q', state), "");
    EXPECT_STREQ(Bound('w', KeyPressed), "quit");
    EXPECT_EQ(Run("unbind q"), "unbind: q has no binding\n");

    EXPECT_EQ(Run("unbind"), "usage: unbind <key>[<state>]\n");
    EXPECT_EQ(Run("unbindall"), "");
    EXPECT_EQ(Run("listbinds"), "no key bindings\n");
}

}  // namespace
