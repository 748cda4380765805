#include "platform/keyboard_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/key_codes.h"

namespace {

std::vector<std::string> ran;
void RecordCommand(const char* command) {
    ran.push_back(command);
}

// Queued codes from readIndex up to writeIndex, as the console reads them.
std::vector<int> Queued(const KeyboardHandler& k) {
    std::vector<int> codes;
    for (int i = k.readIndex; i != k.writeIndex; i = (i + 1) % KeyboardHandler::kQueueSize) {
        codes.push_back(k.queue[i]);
    }
    return codes;
}

class KeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override { ran.clear(); }
    // The object is large; the heap keeps the test's stack small.
    std::unique_ptr<KeyboardHandler> keys = std::make_unique<KeyboardHandler>();
};

TEST_F(KeyboardTest, StatesFollowDownNowAndAtThePreviousUpdate) {
    struct Step {
        bool down;
        KeyState expected;
    };
    const Step steps[] = {
        {false, KeyUp},       {true, KeyPressed}, {true, KeyDown},    {true, KeyDown},
        {false, KeyReleased}, {false, KeyUp},     {true, KeyPressed}, {false, KeyReleased},
    };
    for (const Step& s : steps) {
        if (s.down) {
            keys->OnKeyDown(kKeyA);
        } else {
            keys->OnKeyUp(kKeyA);
        }
        keys->Update();
        EXPECT_EQ(keys->state[kKeyA], s.expected);
        EXPECT_EQ(keys->state[kKeyA + 1], KeyUp);
    }
}

TEST_F(KeyboardTest, TapBetweenUpdatesShowsNoEdgeButIsQueued) {
    keys->OnKeyDown(kKeyEnter);
    keys->OnKeyUp(kKeyEnter);
    keys->Update();
    EXPECT_EQ(keys->state[kKeyEnter], KeyUp);
    EXPECT_EQ(Queued(*keys), std::vector<int>{kKeyEnter});
}

TEST_F(KeyboardTest, AutoRepeatQueuesEachRepeatWhileStateStaysDown) {
    keys->OnKeyDown(kKeyBackspace);
    keys->Update();
    keys->EndFrame();
    for (int i = 0; i < 3; ++i) keys->OnKeyDown(kKeyBackspace);
    keys->Update();
    EXPECT_EQ(keys->state[kKeyBackspace], KeyDown);
    EXPECT_EQ(Queued(*keys).size(), 3u);
}

TEST_F(KeyboardTest, FullRingKeepsTheOldest31AndDropsTheRest) {
    for (int i = 0; i < 40; ++i) keys->OnKeyDown(kKeyA + (i % 26));
    std::vector<int> codes = Queued(*keys);
    ASSERT_EQ(codes.size(), 31u);
    for (int i = 0; i < 31; ++i) EXPECT_EQ(codes[i], kKeyA + (i % 26));
    // The dropped key-downs still mark their keys down.
    EXPECT_EQ(keys->down[kKeyA + (39 % 26)], 1);

    keys->EndFrame();
    EXPECT_TRUE(Queued(*keys).empty());
    keys->OnKeyDown(kKeyZ);  // the ring works on after wrapping
    EXPECT_EQ(Queued(*keys), std::vector<int>{kKeyZ});
}

TEST_F(KeyboardTest, CodesOutsideTheTableAreIgnored) {
    keys->OnKeyDown(-1);
    keys->OnKeyDown(256);
    keys->OnKeyUp(1000);
    EXPECT_TRUE(Queued(*keys).empty());
}

TEST_F(KeyboardTest, BindingsFireForTheCurrentStateInCodeOrder) {
    keys->SetBindingCallback(RecordCommand);
    keys->SetBinding('q', KeyPressed, "quit");
    keys->SetBinding('q', KeyDown, "held");
    keys->SetBinding('q', KeyReleased, "let go");
    keys->SetBinding('e', KeyPressed, "first");

    keys->OnKeyDown(kKeyA + ('q' - 'a'));
    keys->OnKeyDown(kKeyA + ('e' - 'a'));
    keys->Update();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "quit"}));
    ran.clear();
    keys->Update();
    keys->OnKeyUp(kKeyA + ('q' - 'a'));
    keys->Update();
    EXPECT_EQ(ran, (std::vector<std::string>{"held", "let go"}));
}

TEST_F(KeyboardTest, UpBindingRunsEveryFrameWhileTheKeyIsUp) {
    keys->SetBindingCallback(RecordCommand);
    keys->SetBinding('x', KeyUp, "idle");
    keys->Update();
    keys->Update();
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(KeyboardTest, SetBindingCutsIgnoresCaseAndClears) {
    keys->SetBinding('A', 4 + KeyPressed, "0123456789012345678901234567890123456789");
    EXPECT_STREQ(keys->bindings[kKeyA][KeyPressed], "0123456789012345678901234567890");
    keys->SetBinding('a', KeyPressed, "");
    EXPECT_STREQ(keys->bindings[kKeyA][KeyPressed], "");
    // A character that no key types lands under code 255.
    keys->SetBinding('\x01', KeyPressed, "none");
    EXPECT_STREQ(keys->bindings[255][KeyPressed], "none");
}

// A command that rebinds its own slot while it runs still sees its text.
KeyboardHandler* rebinding = nullptr;
void RebindWhileRunning(const char* command) {
    rebinding->SetBinding('r', KeyPressed, "changed");
    ran.push_back(command);
}

TEST_F(KeyboardTest, CommandMayRebindItsOwnSlot) {
    rebinding = keys.get();
    keys->SetBindingCallback(RebindWhileRunning);
    keys->SetBinding('r', KeyPressed, "original");
    keys->OnKeyDown(kKeyA + ('r' - 'a'));
    keys->Update();
    EXPECT_EQ(ran, std::vector<std::string>{"original"});
    EXPECT_STREQ(keys->bindings[kKeyA + ('r' - 'a')][KeyPressed], "changed");
}

TEST_F(KeyboardTest, SnapshotClearAndRestoreKeepsEverything) {
    keys->SetBindingCallback(RecordCommand);
    keys->SetBinding('q', KeyDown, "held");
    keys->OnKeyDown(kKeyA + ('q' - 'a'));
    keys->Update();

    KeyboardHandler snapshot = *keys;
    keys->Clear();
    EXPECT_EQ(keys->state[kKeyA + ('q' - 'a')], KeyUp);
    EXPECT_EQ(keys->bindingCallback, nullptr);
    keys->Update();  // nothing runs while cleared
    EXPECT_TRUE(ran.empty());

    *keys = snapshot;
    keys->EndFrame();
    keys->Update();
    EXPECT_EQ(ran, std::vector<std::string>{"held"});
}

}  // namespace
