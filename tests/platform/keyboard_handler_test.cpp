#include "platform/keyboard_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/key_codes.h"

namespace {

// Letter keys have their upper-case ASCII value as code.
constexpr int kS = 'S';
constexpr int kU = 'U';
constexpr int kY = 'Y';

std::vector<std::string> ran;
void RecordCommand(const char* command) {
    ran.push_back(command);
}

// Codes of the queued key-downs, as the console reads them.
std::vector<int> Queued(const KeyboardHandler& k) {
    std::vector<int> codes;
    k.ForEachEvent([&](const KeyEvent& e) {
        if (e.type == KeyEventType::KeyDown) codes.push_back(e.code);
    });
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

// Down and up between two updates: pressed at the first, released at the
// next, so a press binding fires once; a second tap in the same frame
// follows in the frames after.
TEST_F(KeyboardTest, TapsWithinOneFrameKeepEveryEdge) {
    keys->SetBindingCallback(RecordCommand);
    keys->SetBinding('q', KeyPressed, "quit");
    const int q = kKeyA + ('q' - 'a');
    keys->OnKeyDown(q);
    keys->OnKeyUp(q);
    keys->OnKeyDown(q);
    keys->OnKeyUp(q);
    std::vector<int> states;
    for (int frame = 0; frame < 5; ++frame) {
        keys->Update();
        states.push_back(keys->state[q]);
        keys->EndFrame();
    }
    EXPECT_EQ(states, (std::vector<int>{KeyPressed, KeyReleased, KeyPressed, KeyReleased, KeyUp}));
    EXPECT_EQ(ran, (std::vector<std::string>{"quit", "quit"}));

    // Up and down again within one frame of holding: released, then pressed.
    keys->OnKeyDown(q);
    keys->Update();
    keys->OnKeyUp(q);
    keys->OnKeyDown(q);
    keys->Update();
    EXPECT_EQ(keys->state[q], KeyReleased);
    keys->Update();
    EXPECT_EQ(keys->state[q], KeyPressed);
    keys->Update();
    EXPECT_EQ(keys->state[q], KeyDown);
}

// A key flipped far more often than can be reported still ends up where it
// physically is, within the bounded number of frames.
TEST_F(KeyboardTest, ManyFlipsInOneFrameEndInTheRealState) {
    for (int i = 0; i < 100; ++i) {
        keys->OnKeyDown(kKeyA);
        keys->OnKeyUp(kKeyA);
    }
    keys->OnKeyDown(kKeyA);
    for (int frame = 0; frame <= KeyboardHandler::kMaxPendingChanges; ++frame) keys->Update();
    EXPECT_EQ(keys->state[kKeyA], KeyDown);
    keys->OnKeyUp(kKeyA);
    keys->Update();
    EXPECT_EQ(keys->state[kKeyA], KeyReleased);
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

// Every event keeps the modifiers it happened with, in arrival order, text
// between the key-downs that typed it.
TEST_F(KeyboardTest, EventsCarryTheirOwnModifiers) {
    keys->OnKeyDown(kKeyShift, kModShift, kKeyNone);
    keys->OnKeyDown(kU, kModShift, kU);
    keys->OnText('U', kModShift);
    keys->OnKeyUp(kKeyShift);
    keys->OnKeyDown(kS, 0, kS);
    keys->OnText('s', 0);
    keys->OnKeyDown(kKeyLeft, kModControl | kModAlt);
    keys->OnText(0x20AC, kModAltGr);  // the euro sign, typed with AltGr
    keys->OnText(0);                  // nothing
    keys->Update();

    struct Seen {
        KeyEventType type;
        int modifiers;
        int code;
        int position;
        uint32_t character;
        bool operator==(const Seen& o) const {
            return type == o.type && modifiers == o.modifiers && code == o.code &&
                   position == o.position && character == o.character;
        }
    };
    std::vector<Seen> seen;
    keys->ForEachEvent([&](const KeyEvent& e) {
        seen.push_back({e.type, e.modifiers, e.code, e.position, e.character});
    });
    const std::vector<Seen> expected = {
        {KeyEventType::KeyDown, kModShift, kKeyShift, 0, 0},
        {KeyEventType::KeyDown, kModShift, kU, kU, 0},
        {KeyEventType::Text, kModShift, 0, 0, 'U'},
        {KeyEventType::KeyDown, 0, kS, kS, 0},
        {KeyEventType::Text, 0, 0, 0, 's'},
        {KeyEventType::KeyDown, kModControl | kModAlt, kKeyLeft, 0, 0},
        {KeyEventType::Text, kModAltGr, 0, 0, 0x20AC},
    };
    EXPECT_TRUE(seen == expected) << seen.size();
}

// 300 events of one frame all stay, in order; beyond the ring's capacity
// the rest are dropped and counted until the frame ends.
TEST_F(KeyboardTest, QueueHoldsAFullFrameAndCountsWhatItDrops) {
    for (int i = 0; i < 300; ++i) keys->OnKeyDown(kKeyA + (i % 26));
    std::vector<int> codes = Queued(*keys);
    ASSERT_EQ(codes.size(), 300u);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(codes[i], kKeyA + (i % 26)) << i;
    EXPECT_EQ(keys->droppedEvents, 0);
    keys->EndFrame();

    const int capacity = KeyboardHandler::kQueueSize - 1;
    for (int i = 0; i < capacity + 40; ++i) keys->OnText('a' + (i % 26));
    keys->OnKeyDown(kKeyZ);
    int count = 0;
    keys->ForEachEvent([&](const KeyEvent&) { ++count; });
    EXPECT_EQ(count, capacity);
    EXPECT_EQ(keys->droppedEvents, 41);
    // The dropped key-down still marks its key down.
    EXPECT_EQ(keys->down[kKeyZ], 1);

    keys->EndFrame();
    EXPECT_EQ(keys->droppedEvents, 0);
    EXPECT_TRUE(Queued(*keys).empty());
    keys->OnKeyDown(kY);  // the ring works on after wrapping
    EXPECT_EQ(Queued(*keys), std::vector<int>{kY});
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

bool ClaimsQ(int code) {
    return code == kKeyA + ('q' - 'a');
}

TEST_F(KeyboardTest, FilterHoldsBackBindingsOfClaimedKeysOnly) {
    keys->SetBindingCallback(RecordCommand);
    keys->SetBindingFilter(ClaimsQ);
    keys->SetBinding('q', KeyPressed, "quit");
    keys->SetBinding('e', KeyPressed, "other");
    keys->OnKeyDown(kKeyA + ('q' - 'a'));
    keys->OnKeyDown(kKeyA + ('e' - 'a'));
    keys->Update();
    EXPECT_EQ(ran, std::vector<std::string>{"other"});
    EXPECT_EQ(keys->state[kKeyA + ('q' - 'a')], KeyPressed);  // the state is still kept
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
