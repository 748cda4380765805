// Running, setting and printing each kind of cvar, through the interpreter.

#include <string>
#include <vector>

#include "console/cvar.h"
#include "math/vec3.h"
#include "tests/console/console_test_fixture.h"

namespace {

// Records every call of the test callbacks.
struct CallLog {
    int calls = 0;
    std::vector<std::string> words;
    // Copy of watchedInt taken inside the callback, so it means something only when the cvar under
    // test is bound to watchedInt.
    int32_t intSeen = 0;
};
// File scope because RecordCall is passed as a plain function and has no other way to reach a
// test's state.
CallLog callLog;
// SetUp does not reset this one, so a test has to set it before relying on its value.
int32_t watchedInt = 0;

void RecordCall(int argc, const char* const* argv) {
    ++callLog.calls;
    // Copies the words into strings, so the log does not depend on argv outliving the call. Each
    // call replaces the words of the one before, while the count adds up.
    callLog.words.assign(argv, argv + argc);
    callLog.intSeen = watchedInt;
}

struct LineCase {
    const char* line;
    const char* printed;
};

class CvarTest : public ConsoleTest {
  protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        // The log outlives each test object; without this reset, the call counts would carry over
        // from the test before.
        callLog = CallLog();
    }

    // The lines run in order on the same variables, so a row can depend on the rows above it:
    // "displayFPS" alone prints 0 because the row before it set 0.
    void ExpectPrints(const std::vector<LineCase>& cases) {
        for (const LineCase& c : cases) {
            EXPECT_EQ(Run(c.line), c.printed) << "line: '" << c.line << "'";
        }
    }
};

TEST_F(CvarTest, ApplicationVariablesSetAndPrint) {
    // Gives all four components a known start, so that "clearColor 1 0" visibly leaves the last
    // two at 0.5.
    clearColor = {0.5f, 0.5f, 0.5f, 0.5f};
    ExpectPrints({
        {"displayFPS 1", "displayFPS := 1\n"},
        {"displayFPS 0", "displayFPS := 0\n"},
        {"displayFPS", "displayFPS := 0\n"},
        {"camSpeed 0.25", "camSpeed := 0.250000\n"},
        {"camRot -2", "camRot := -2.000000\n"},
        {"polygonMode", "polygonMode := 2\n"},
        {"clearColor 1 0", "clearColor := 1.000000 0.000000 0.500000 0.500000\n"},
        {"clearColor 0.1 0.2 0.3 0.4 9", "clearColor := 0.100000 0.200000 0.300000 0.400000\n"},
        {"PolygonMode 1", "unknown cvar \"PolygonMode\"\ndid you mean \"polygonMode\"?\n"},
    });
    // Names are matched by case: "PolygonMode 1" only earns a suggestion, and the value stays 2.
    EXPECT_EQ(polygonMode, 2);
    // The fifth word, 9, is dropped and the fourth lands in w.
    EXPECT_FLOAT_EQ(clearColor.w, 0.4f);
}

// A word that is not a number of the variable's kind is refused with the
// form the variable takes, and nothing changes: neither the value nor, since
// the callback does not run, anything it would apply.
TEST_F(CvarTest, WordsThatAreNotNumbersOfTheKindAreRefused) {
    int32_t count = 4;
    float scale = 0.5f;
    float position[3] = {1.0f, 2.0f, 3.0f};
    double precise = 0.25;
    bool flag = true;
    CvarInt countCvar(&count, "TestCount", RecordCall, nullptr, {0, 100});
    CvarFloat scaleCvar(&scale, "TestScale", RecordCall);
    // The range holds for each component separately. There is no callback here, so the call count
    // below says nothing about this variable.
    CvarVec3 positionCvar("TestPos", nullptr, {-10, 10});
    positionCvar.Bind(position);
    CvarArray preciseCvar(&precise, "TestPrecise", RecordCall, CvarType::Double, 1);
    CvarArray flagCvar(&flag, "TestFlag", RecordCall, CvarType::Bool, 1);
    // A refusal shows the kept value in short form, "0.5", while a successful set prints
    // "0.500000".
    const std::string countForm = "it takes a whole number from 0 to 100; TestCount stays 4\n";
    const std::string scaleForm = "it takes a finite number; TestScale stays 0.5\n";
    const std::string positionForm =
        "it takes 3 numbers, each from -10 to 10; TestPos stays 1 2 3\n";
    const std::string flagForm =
        "it takes true or false, or a whole number (0 for false); TestFlag stays true\n";
    const struct {
        const char* name;
        const char* words;
        const char* word;  // the word refused
        // A reference, so most rows share the strings above. The TestPrecise row binds it to a
        // temporary made from its literal, which lives as long as the array because the array is
        // initialized with braces.
        const std::string& form;
    } cases[] = {
        {"TestCount", "abc", "abc", countForm},
        {"TestCount", "12abc", "12abc", countForm},
        {"TestCount", "2.5", "2.5", countForm},
        {"TestCount", "1e-9", "1e-9", countForm},
        {"TestCount", "nan", "nan", countForm},
        {"TestCount", "0x10", "0x10", countForm},
        {"TestCount", "", "", countForm},
        {"TestScale", "inf", "inf", scaleForm},
        {"TestScale", "-nan", "-nan", scaleForm},
        {"TestScale", "1e", "1e", scaleForm},
        {"TestScale", ".", ".", scaleForm},
        {"TestScale", "", "", scaleForm},
        {"TestPos", "red 1 1", "red", positionForm},
        {"TestPos", "1 nan", "nan", positionForm},
        {"TestPos", "1 2 3x", "3x", positionForm},
        {"TestPos", "1  2", "", positionForm},
        {"TestPrecise", "infinity", "infinity",
         "it takes a finite number; TestPrecise stays 0.25\n"},
        {"TestFlag", "truest", "truest", flagForm},
        {"TestFlag", "0.5", "0.5", flagForm},
    };
    for (const auto& c : cases) {
        // The separating space is added even when the words are empty. "TestCount " therefore
        // carries one empty word, which is refused, whereas "TestCount" without the space would
        // just print the value. In the same way the two spaces in "1  2" yield an empty second
        // word.
        const std::string line = std::string(c.name) + " " + c.words;
        EXPECT_EQ(Run(line.c_str()), std::string(c.name) + " \"" + c.word + "\" refused: " + c.form)
            << line;
    }
    // Had any refused line reached its callback, the count would be above 0. This must stand
    // before the accepted lines below, which do run RecordCall.
    EXPECT_EQ(callLog.calls, 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(scale, 0.5f);
    EXPECT_EQ(position[0], 1.0f);
    // "red 1 1" has a valid 1 in second place, so a 2 here shows that the words after a refused
    // one are not applied either.
    EXPECT_EQ(position[1], 2.0f);
    EXPECT_TRUE(flag);

    // Numbers whole in value, and white space around a word, are taken.
    ExpectPrints({
        {"TestCount 7.0", "TestCount := 7\n"},
        {"TestCount 1e1", "TestCount := 10\n"},
        {"TestCount +3", "TestCount := 3\n"},
        {"TestScale \t.5", "TestScale := 0.500000\n"},
        {"TestScale 2\r", "TestScale := 2.000000\n"},
    });
    // Whole numbers beyond the type are beyond the range.
    EXPECT_EQ(Run("TestCount 2147483648"),
              "TestCount 2147483648 refused: the range is 0 to 100; TestCount stays 3\n");
    // The kept value is 3 because "TestCount +3" was the last line accepted. These words are
    // numbers, so the message names the range instead of the form.
    EXPECT_EQ(Run("TestCount 1e39"),
              "TestCount 1e39 refused: the range is 0 to 100; TestCount stays 3\n");
}

// A statistic the program writes itself refuses every value and says so;
// naming it alone still shows it.
TEST_F(CvarTest, ReadOnlyVariablesRefuseEveryValue) {
    int32_t counted = 12;
    // Bound like any other variable: the program goes on writing counted directly, and only
    // setting it by a console line is refused.
    CvarInt countedCvar(&counted, "TestCounted", RecordCall, nullptr, kCvarAnyValue,
                        CvarAccess::ReadOnly);
    EXPECT_TRUE(countedCvar.ReadOnly());
    // A variable registered without asking for read-only access can be set.
    EXPECT_FALSE(cvarFind("camSpeed")->ReadOnly());
    EXPECT_EQ(Run("TestCounted 5"),
              "TestCounted 5 refused: TestCounted is read-only, the program sets it; TestCounted "
              "stays 12\n");
    EXPECT_EQ(counted, 12);
    // Checked before the variable is named alone, since naming a variable alone runs its callback
    // too.
    EXPECT_EQ(callLog.calls, 0);
    EXPECT_EQ(Run("TestCounted"), "TestCounted := 12\n");
    // Position 0 means the output starts with this text; the rest of the message is left
    // unchecked.
    EXPECT_EQ(Run("currentFPS 60").find("currentFPS 60 refused: currentFPS is read-only"), 0u);
}

TEST_F(CvarTest, VariableRunsSetThenCallbackThenPrint) {
    // Has to be bound to watchedInt, the variable RecordCall samples, for intSeen to show whether
    // the set came before the callback.
    CvarInt watched(&watchedInt, "watched", RecordCall);
    EXPECT_EQ(Run("watched 5 extra"), "watched := 5\n");
    EXPECT_EQ(callLog.calls, 1);
    EXPECT_EQ(callLog.intSeen, 5);  // the callback sees the new value
    // The callback gets the name and every word typed, including "extra", which the single-valued
    // variable itself ignores.
    EXPECT_EQ(callLog.words, (std::vector<std::string>{"watched", "5", "extra"}));

    // Naming the variable alone re-applies its effect.
    EXPECT_EQ(Run("watched"), "watched := 5\n");
    EXPECT_EQ(callLog.calls, 2);
}

TEST_F(CvarTest, CommandRunsItsHandlerWithTheWordsAsTyped) {
    Cvar command("testCommand", RecordCall);
    Cvar silent("silentCommand", nullptr);
    EXPECT_EQ(Run("testCommand  a b"), "");
    // The two spaces after the name produce an empty word; words are not merged across repeated
    // spaces.
    EXPECT_EQ(callLog.words, (std::vector<std::string>{"testCommand", "", "a", "b"}));
    EXPECT_EQ(Run("silentCommand x"), "");
    // Still 1, from testCommand: a command with a null callback runs without effect or message.
    EXPECT_EQ(callLog.calls, 1);

    // The callback can be replaced after registration, and the next run uses the new one.
    silent.SetCallback(RecordCall);
    Run("silentCommand x");
    EXPECT_EQ(callLog.calls, 2);
}

TEST_F(CvarTest, VectorsSetGivenComponentsOnly) {
    Vec3 position = {1.0f, 2.0f, 3.0f};
    // w starts at 1 and z at 0, so "TestAngle 0.5 0.5" shows both untouched components keeping
    // their own values.
    Vec4 angle = {0.0f, 0.0f, 0.0f, 1.0f};
    CvarVec3 positionCvar("TestPos");
    CvarVec4 angleCvar("TestAngle");
    // Bind gets the address of the first component and reaches the others from there, so x, y and
    // z must lie next to each other in that order.
    positionCvar.Bind(&position.x);
    angleCvar.Bind(&angle.x);
    ExpectPrints({
        {"TestPos", "TestPos := 1.000000 2.000000 3.000000\n"},
        {"TestPos -5", "TestPos := -5.000000 2.000000 3.000000\n"},
        {"TestPos 7 8 9 10", "TestPos := 7.000000 8.000000 9.000000\n"},
        {"TestAngle 0.5 0.5", "TestAngle := 0.500000 0.500000 0.000000 1.000000\n"},
    });
    EXPECT_FLOAT_EQ(position.z, 9.0f);
}

TEST_F(CvarTest, ArraysOfEveryType) {
    // Starts false so that each TestFlag row below flips it; a word that was ignored would show up
    // as the old value.
    bool flag = false;
    int32_t count = 0;
    float scale = 0.0f;
    double precise = 0.0;
    // The 9 is there to be overwritten: "LightPos 1 0.5 0" must store the given 0, not skip it.
    float lightPos[3] = {0.0f, 0.0f, 9.0f};
    float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The type and element count passed here must match the storage, as the cvar reads and writes
    // through the pointer according to them.
    CvarArray flagCvar(&flag, "TestFlag", nullptr, CvarType::Bool, 1);
    CvarArray countCvar(&count, "TestCount", nullptr, CvarType::Int, 1);
    CvarArray scaleCvar(&scale, "TestScale", nullptr, CvarType::Float, 1);
    CvarArray preciseCvar(&precise, "TestPrecise", nullptr, CvarType::Double, 1);
    CvarArray lightCvar(lightPos, "LightPos", nullptr, CvarType::Float, 3);
    CvarArray colorCvar(color, "TestColor", nullptr, CvarType::Float, 4);
    ExpectPrints({
        {"TestFlag TRUE", "TestFlag := true\n"},
        {"TestFlag false", "TestFlag := false\n"},
        {"TestFlag true", "TestFlag := true\n"},
        {"TestFlag 0", "TestFlag := false\n"},
        {"TestFlag 7", "TestFlag := true\n"},
        {"TestFlag FALSE", "TestFlag := false\n"},
        {"TestCount 42", "TestCount := 42\n"},
        {"TestScale 1.5", "TestScale := 1.500000\n"},
        {"TestPrecise 0.1", "TestPrecise := 0.100000\n"},
        {"LightPos 1 0.5 0", "LightPos := 1.000000 0.500000 0.000000\n"},
        {"LightPos 2", "LightPos := 2.000000 0.500000 0.000000\n"},
        {"TestColor 1 2 3 4 5", "TestColor := 1.000000 2.000000 3.000000 4.000000\n"},
    });
    EXPECT_FALSE(flag);  // the last word was "FALSE"
    // Fails if the word is parsed through a float on the way, since 0.1f widened to double is
    // about 0.1000000015.
    EXPECT_DOUBLE_EQ(precise, 0.1);
}

TEST_F(CvarTest, CommandFormArrayPrintsNothingAndRunsItsCallback) {
    int32_t untouched = 3;
    CvarArray command(&untouched, "TestArrayCommand", RecordCall, CvarType::None, 0);
    // In the command form the pointer passed to the constructor is not kept, so "9" has nowhere to
    // go.
    EXPECT_EQ(command.Storage(), nullptr);
    EXPECT_EQ(Run("TestArrayCommand 9"), "");
    EXPECT_EQ(callLog.calls, 1);
    EXPECT_EQ(untouched, 3);
}

TEST_F(CvarTest, UnknownArrayTypeSetsNothingAndPrintsOnlyTheName) {
    int32_t storage = 3;
    CvarArray odd(&storage, "TestOdd", nullptr, static_cast<CvarType>(9), 1);
    // The name and ":=" are still printed, but no value follows, and the word 5 is not stored.
    EXPECT_EQ(Run("TestOdd 5"), "TestOdd :=\n");
    EXPECT_EQ(storage, 3);
}

TEST_F(CvarTest, UnboundVariablesSetAndPrintNothingButRunTheirCallback) {
    CvarInt unboundInt("TestUnboundInt");
    CvarFloat unboundFloat("TestUnboundFloat");
    CvarVec3 unboundVec3("TestUnboundVec3");
    CvarVec4 unboundVec4("TestUnboundVec4");
    // Of the five unbound variables only this one and unboundInt have a callback, which gives the
    // count of 2 below.
    CvarArray unboundArray(nullptr, "TestUnboundArray", RecordCall, CvarType::Int, 2);
    unboundInt.SetCallback(RecordCall);
    for (const char* line : {"TestUnboundInt 1", "TestUnboundFloat 1", "TestUnboundVec3 1 2 3",
                             "TestUnboundVec4 1 2 3 4", "TestUnboundArray 1 2"}) {
        EXPECT_EQ(Run(line), "") << line;
    }
    EXPECT_EQ(callLog.calls, 2);

    int32_t target = 0;
    // Binding late is enough: the same registered variable now sets and prints.
    unboundInt.Bind(&target);
    EXPECT_EQ(Run("TestUnboundInt 6"), "TestUnboundInt := 6\n");
    EXPECT_EQ(target, 6);
}

}  // namespace
