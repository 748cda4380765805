// What a declaration gives every cvar: its description, its range, its value
// and default as text that reads back exactly, and "help".

#include <cmath>
#include <cstring>
#include <string>

#include "console/cvar.h"
#include "tests/console/console_test_fixture.h"

namespace {

// Cvars are tied to variables inside each test, lines are run against them by name, and the
// printed text, the variable and the cvar's own ValueText and DefaultText are compared. Declaring
// a cvar is enough for a typed line to find it. The help test uses the application's own names
// instead, and the fixture puts their variables back. This counter is shared with the callback
// below, so a test that reads it must set it to zero first.
int callbackCalls = 0;
void CountCall(int, const char* const*) {
    ++callbackCalls;
}

using CvarDeclaration = ConsoleTest;

// Floats whose shortest decimal forms are tricky: not representable, the
// smallest subnormal, the largest finite, negative zero.
const float kAwkwardFloats[] = {0.1f, 1.0f / 3.0f, 1e-7f, 1e-45f, 3.4028235e38f, -0.0f, -2.5e-12f};

// Each value is stored directly in its variable, turned into text by ValueText, overwritten, and
// then set again by running that text as a typed line. The variable must end up as it began.
TEST_F(CvarDeclaration, ValueTextReadsBackToTheSameBits) {
    float single = 0.0f;
    float vector[4] = {};
    double wide = 0.0;
    int32_t integer = 0;
    bool flag = false;
    CvarFloat singleCvar(&single, "zzSingle");
    CvarVec4 vectorCvar(vector, "zzVector", nullptr);
    CvarArray wideCvar(&wide, "zzWide", nullptr, CvarType::Double, 1);
    CvarInt integerCvar(&integer, "zzInteger");
    CvarArray flagCvar(&flag, "zzFlag", nullptr, CvarType::Bool, 1);

    for (float value : kAwkwardFloats) {
        single = value;
        for (float& c : vector) c = value;
        const std::string singleText = singleCvar.ValueText();
        const std::string vectorText = vectorCvar.ValueText();
        // The 7 makes sure that the typed line did the work: if it were refused or ignored, the 7
        // would remain and the comparison would fail.
        single = 7.0f;
        for (float& c : vector) c = 7.0f;
        Run(("zzSingle " + singleText).c_str());
        Run(("zzVector " + vectorText).c_str());
        // Bytes are compared because -0.0f == 0.0f is true, so a lost minus sign would go
        // unnoticed with EXPECT_EQ.
        EXPECT_EQ(std::memcmp(&single, &value, sizeof value), 0) << singleText;
        for (float c : vector) EXPECT_EQ(std::memcmp(&c, &value, sizeof value), 0) << vectorText;
    }
    // The last two are the smallest subnormal and the largest finite double. None of the four is
    // zero, so plain equality is enough here.
    for (double value : {0.1, 1.0 / 3.0, 5e-324, 1.7976931348623157e308}) {
        wide = value;
        const std::string text = wideCvar.ValueText();
        wide = 7.0;
        Run(("zzWide " + text).c_str());
        EXPECT_EQ(wide, value) << text;
    }
    for (int32_t value : {INT32_MIN, -1, 0, INT32_MAX}) {
        integer = value;
        const std::string text = integerCvar.ValueText();
        integer = 7;
        Run(("zzInteger " + text).c_str());
        EXPECT_EQ(integer, value) << text;
    }
    for (bool value : {true, false}) {
        flag = value;
        const std::string text = flagCvar.ValueText();
        // A bool has no third value to overwrite with, so the opposite one is used.
        flag = !value;
        Run(("zzFlag " + text).c_str());
        EXPECT_EQ(flag, value) << text;
    }
    vector[0] = 1.5f;
    vector[1] = -2.0f;
    vector[2] = 0.25f;
    vector[3] = 1e10f;
    // Whole numbers carry no decimal point, and large ones switch to an exponent.
    EXPECT_EQ(vectorCvar.ValueText(), "1.5 -2 0.25 1e+10");
    single = 1.0f / 3.0f;
    // Eight digits are needed to get this float back. The six decimals of the usual ":=" print
    // would give 0.333333, which is a different float.
    EXPECT_EQ(singleCvar.ValueText(), "0.33333334");
}

// The default is a copy taken once, while the value is read from the variable on each call. After
// "zzDeclared 2" the value is therefore 2 and the default still 0.5.
TEST_F(CvarDeclaration, DefaultIsTheValueAtDeclarationOrAtBind) {
    float speed = 0.5f;
    CvarFloat declared(&speed, "zzDeclared", nullptr, "a speed", {0, 10});
    Run("zzDeclared 2");
    EXPECT_EQ(declared.ValueText(), "2");
    EXPECT_EQ(declared.DefaultText(), "0.5");

    // Declared by name alone, a cvar has no variable yet, and both texts are empty rather than an
    // error.
    CvarVec3 unbound("zzUnbound");
    EXPECT_FALSE(unbound.HasValue());
    EXPECT_EQ(unbound.ValueText(), "");
    EXPECT_EQ(unbound.DefaultText(), "");
    float position[3] = {-5.0f, 0.0f, 0.0f};
    // Bind takes the default from the array at this moment, so the change to position[0]
    // afterwards shows in the value only.
    unbound.Bind(position);
    position[0] = 1.0f;
    EXPECT_EQ(unbound.DefaultText(), "-5 0 0");
    EXPECT_EQ(unbound.ValueText(), "1 0 0");

    Cvar command("zzCommand", nullptr, "does nothing");
    EXPECT_FALSE(command.HasValue());
    EXPECT_EQ(command.DefaultText(), "");
    EXPECT_STREQ(command.Description(), "does nothing");
    // An omitted description reads as an empty string, not as null, which EXPECT_STREQ would tell
    // apart.
    EXPECT_STREQ(Cvar("zzUndescribed", nullptr).Description(), "");
}

// A refused line must leave the variable alone and must not call the callback. The message repeats
// the number as typed, so even one that its type cannot hold, such as 1e39 for a float or
// 99999999999 for an int32_t, is named exactly.
TEST_F(CvarDeclaration, ValuesOutsideTheRangeAreRefusedAndChangeNothing) {
    float step = 0.1f;
    float colour[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    int32_t count = 10;
    float anyFloat = 1.0f;
    CvarFloat stepCvar(&step, "zzStep", CountCall, "", {0.01, 10});
    CvarVec4 colourCvar(colour, "zzColour", CountCall, "", {0, 1});
    CvarArray countCvar(&count, "zzCount", CountCall, CvarType::Int, 1, "", {0, 100});
    // Declared without a range, so the limits are those of a finite float, as the last case below
    // shows.
    CvarFloat anyFloatCvar(&anyFloat, "zzAnyFloat", CountCall);

    struct Case {
        const char* line;
        const char* printed;  // null: accepted, the usual print follows
    };
    const Case cases[] = {
        {"zzStep 1e-9", "zzStep 1e-9 refused: the range is 0.01 to 10; zzStep stays 0.1\n"},
        {"zzStep 10.5", "zzStep 10.5 refused: the range is 0.01 to 10; zzStep stays 0.1\n"},
        {"zzStep 1e39", "zzStep 1e39 refused: the range is 0.01 to 10; zzStep stays 0.1\n"},
        {"zzStep -1e39", "zzStep -1e39 refused: the range is 0.01 to 10; zzStep stays 0.1\n"},
        {"zzColour 0.5 0.5 2", "zzColour 2 refused: the range is 0 to 1; zzColour stays 0.1 0.2 0.3 0.4\n"},
        {"zzCount 101", "zzCount 101 refused: the range is 0 to 100; zzCount stays 10\n"},
        {"zzCount -1", "zzCount -1 refused: the range is 0 to 100; zzCount stays 10\n"},
        {"zzCount 99999999999", "zzCount 99999999999 refused: the range is 0 to 100; zzCount "
                                "stays 10\n"},
        {"zzAnyFloat 1e39", "zzAnyFloat 1e39 refused: the range is -3.40282347e+38 to "
                            "3.40282347e+38; zzAnyFloat stays 1\n"},
    };
    for (const Case& c : cases) {
        callbackCalls = 0;
        EXPECT_EQ(Run(c.line), c.printed) << c.line;
        EXPECT_EQ(callbackCalls, 0) << c.line;
    }
    EXPECT_EQ(step, 0.1f);
    // Only the third number of "0.5 0.5 2" was out of range, yet the first two were not stored
    // either: a line is taken whole or not at all.
    EXPECT_EQ(colour[0], 0.1f);
    EXPECT_EQ(colour[1], 0.2f);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(anyFloat, 1.0f);

    // The bounds themselves are inside, also where the decimal bound is not
    // a float.
    EXPECT_EQ(Run("zzStep 0.01"), "zzStep := 0.010000\n");
    EXPECT_EQ(Run("zzStep 10"), "zzStep := 10.000000\n");
    EXPECT_EQ(Run("zzCount 0"), "zzCount := 0\n");
    EXPECT_EQ(Run("zzCount 100"), "zzCount := 100\n");
    // Three numbers for four components are accepted, and the fourth keeps its 0.4.
    EXPECT_EQ(Run("zzColour 1 0 1"), "zzColour := 1.000000 0.000000 1.000000 0.400000\n");
}

TEST_F(CvarDeclaration, HelpListsEveryNameAndDescribesOne) {
    const std::string all = Run("help");
    EXPECT_EQ(all.find("Console - shows the console's geometry"), 0u);
    // The newline in front makes the match start a line, so the name cannot be found inside
    // another entry.
    EXPECT_NE(all.find("\ncamSpeed - free-fly movement per frame, world units\n"),
              std::string::npos);
    EXPECT_NE(all.find("\nhelp - lists every name"), std::string::npos);

    // Moves the value away from the default, so that the two lines of the help text cannot be
    // mistaken for each other.
    camSpeed = 0.1f;
    EXPECT_EQ(Run("help camSpeed"),
              "camSpeed - free-fly movement per frame, world units\n"
              "  type:    float\n"
              "  default: 0.5\n"
              "  value:   0.1\n"
              "  range:   -1000 to 1000\n");
    EXPECT_EQ(Run("help clearColor"),
              "clearColor - background colour: red green blue alpha\n"
              "  type:    4 floats\n"
              "  default: 0 0 0 1\n"
              "  value:   0 0 0 1\n"
              "  range:   0 to 1\n");
    EXPECT_NE(Run("help displayFPS").find("  range:   0 to 1\n"), std::string::npos);
    // A command has no variable, so its help ends after the type, with no default, value or range.
    EXPECT_EQ(Run("help quit"),
              "quit - ends the program after this frame\n"
              "  type:    command\n");
    EXPECT_EQ(Run("help nosuch"), "help: no command or setting named \"nosuch\"\n");
    // Asking for single names, even an unknown one, adds nothing to the list.
    EXPECT_EQ(Run("help"), all);
}

}  // namespace
