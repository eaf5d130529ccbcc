// The keyboard device on the scripted input system: every key query of the engine's keyboard
// interface, the shared pressed memory, failed reads, disabling and key names; and the mouse.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "game/control/wsKeyboard.h"
#include "game/control/wsMouse.h"
#include "platform/input/scripted/inpScriptedSystem.h"
#include "tests/support/inputRig.h"

namespace {

struct KeyQuery {
    // Used only in the trace of a failure. Slots 14, 15, 24, 25 and 52 have more than one row, as
    // they take an argument and are tried with several values.
    int slot;
    std::vector<int> codes;  // the keys that answer it; "either" queries have two
    bool pressed;            // a pressed query, else a held one
    // Takes the engine's interface and not wsKeyboard, so each question goes through the same
    // calls the engine uses.
    std::function<bool(enKeyboard&)> ask;
};

// Slots 0 to 53 of the keyboard interface; 54 to 56 (disable, enable, is disabled) are tested apart.
const std::vector<KeyQuery>& keyQueries() {
    // The codes follow the physical keys and not the characters: '9' is 10 and '0' comes after it
    // as 11, and 'U' and 'u' are both 22. Function key n is n + 58, so 1 gives 59, 8 gives 66 and
    // 10 gives 68. The pad digits have no such simple step: 0 is 82, 1 is 79, 4 is 75 and 9 is 73.
    static const std::vector<KeyQuery> q = {
        {0, {210}, true, [](enKeyboard& k) { return k.insertPressed(); }},
        {1, {210}, false, [](enKeyboard& k) { return k.insertHeld(); }},
        {2, {211}, true, [](enKeyboard& k) { return k.deletePressed(); }},
        {3, {211}, false, [](enKeyboard& k) { return k.deleteHeld(); }},
        {4, {208}, false, [](enKeyboard& k) { return k.downHeld(); }},
        {5, {208}, true, [](enKeyboard& k) { return k.downPressed(); }},
        {6, {199}, true, [](enKeyboard& k) { return k.homePressed(); }},
        {7, {199}, false, [](enKeyboard& k) { return k.homeHeld(); }},
        {8, {207}, true, [](enKeyboard& k) { return k.endPressed(); }},
        {9, {207}, false, [](enKeyboard& k) { return k.endHeld(); }},
        {10, {201}, true, [](enKeyboard& k) { return k.pageUpPressed(); }},
        {11, {201}, false, [](enKeyboard& k) { return k.pageUpHeld(); }},
        {12, {209}, true, [](enKeyboard& k) { return k.pageDownPressed(); }},
        {13, {209}, false, [](enKeyboard& k) { return k.pageDownHeld(); }},
        {14, {16}, true, [](enKeyboard& k) { return k.charPressed('q'); }},
        {14, {11}, true, [](enKeyboard& k) { return k.charPressed('0'); }},
        {15, {22}, false, [](enKeyboard& k) { return k.charHeld('U'); }},
        {15, {22}, false, [](enKeyboard& k) { return k.charHeld('u'); }},
        {15, {10}, false, [](enKeyboard& k) { return k.charHeld('9'); }},
        {16, {203}, false, [](enKeyboard& k) { return k.leftHeld(); }},
        {17, {205}, false, [](enKeyboard& k) { return k.rightHeld(); }},
        {18, {200}, false, [](enKeyboard& k) { return k.upHeld(); }},
        {19, {203}, true, [](enKeyboard& k) { return k.leftPressed(); }},
        {20, {205}, true, [](enKeyboard& k) { return k.rightPressed(); }},
        {21, {200}, true, [](enKeyboard& k) { return k.upPressed(); }},
        {22, {28}, true, [](enKeyboard& k) { return k.returnPressed(); }},
        {23, {28}, false, [](enKeyboard& k) { return k.returnHeld(); }},
        {24, {75}, true, [](enKeyboard& k) { return k.padDigitPressed(4); }},
        {24, {82}, true, [](enKeyboard& k) { return k.padDigitPressed(0); }},
        {25, {73}, false, [](enKeyboard& k) { return k.padDigitHeld(9); }},
        {25, {79}, false, [](enKeyboard& k) { return k.padDigitHeld(1); }},
        {26, {78}, true, [](enKeyboard& k) { return k.padPlusPressed(); }},
        {27, {74}, true, [](enKeyboard& k) { return k.padMinusPressed(); }},
        {28, {181}, true, [](enKeyboard& k) { return k.padDividePressed(); }},
        {29, {55}, true, [](enKeyboard& k) { return k.padMultiplyPressed(); }},
        {30, {78}, false, [](enKeyboard& k) { return k.padPlusHeld(); }},
        {31, {74}, false, [](enKeyboard& k) { return k.padMinusHeld(); }},
        {32, {181}, false, [](enKeyboard& k) { return k.padDivideHeld(); }},
        {33, {55}, false, [](enKeyboard& k) { return k.padMultiplyHeld(); }},
        {34, {157, 29}, false, [](enKeyboard& k) { return k.controlHeld(); }},
        {35, {157, 29}, true, [](enKeyboard& k) { return k.controlPressed(); }},
        {36, {157}, false, [](enKeyboard& k) { return k.rightControlHeld(); }},
        {37, {29}, false, [](enKeyboard& k) { return k.leftControlHeld(); }},
        {38, {157}, true, [](enKeyboard& k) { return k.rightControlPressed(); }},
        {39, {29}, true, [](enKeyboard& k) { return k.leftControlPressed(); }},
        {40, {54, 42}, false, [](enKeyboard& k) { return k.shiftHeld(); }},
        {41, {54, 42}, true, [](enKeyboard& k) { return k.shiftPressed(); }},
        {42, {54}, false, [](enKeyboard& k) { return k.rightShiftHeld(); }},
        {43, {42}, false, [](enKeyboard& k) { return k.leftShiftHeld(); }},
        {44, {54}, true, [](enKeyboard& k) { return k.rightShiftPressed(); }},
        {45, {42}, true, [](enKeyboard& k) { return k.leftShiftPressed(); }},
        {46, {57}, false, [](enKeyboard& k) { return k.spaceHeld(); }},
        {47, {57}, true, [](enKeyboard& k) { return k.spacePressed(); }},
        {48, {14}, true, [](enKeyboard& k) { return k.backspacePressed(); }},
        {49, {1}, true, [](enKeyboard& k) { return k.escapePressed(); }},
        {50, {14}, false, [](enKeyboard& k) { return k.backspaceHeld(); }},
        {51, {1}, false, [](enKeyboard& k) { return k.escapeHeld(); }},
        {52, {68}, false, [](enKeyboard& k) { return k.functionHeld(10); }},
        {52, {59}, false, [](enKeyboard& k) { return k.functionHeld(1); }},
        {53, {66}, true, [](enKeyboard& k) { return k.functionPressed(8); }},
    };
    return q;
}

// Opens a keyboard straight on a scripted system, without the input manager, so a test decides
// itself when the keys are read. Key changes reach the queries only through a poll, which press
// and releaseAll both make.
class wsKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(keyboard.create(system, 1)); }
    // Leaves the keys pressed earlier down, so two calls in a row hold two keys together.
    void press(int code) {
        system.setKey(code, true);
        keyboard.poll();
    }
    void releaseAll() {
        system.releaseAllKeys();
        keyboard.poll();
    }
    // Declared before the keyboard so that it is destroyed after it; the keyboard holds a device
    // of this system.
    inpScriptedSystem system;
    wsKeyboard keyboard;
};

}  // namespace

// Checks each row from both sides. First every key except its own is down and the answer must be
// false; then each of its own keys is pressed alone and must be enough.
TEST_F(wsKeyboardTest, EveryQueryAnswersItsOwnKeysAndNoOther) {
    for (const KeyQuery& q : keyQueries()) {
        SCOPED_TRACE(testing::Message() << "slot " << q.slot << " key " << q.codes[0]);
        inpKeyState allOthers;
        // 0x80 is the bit that marks a key as down; a byte of 0 is a key that is up.
        allOthers.fill(0x80);
        for (int c : q.codes) allOthers[size_t(c)] = 0;
        system.setKeys(allOthers);
        keyboard.poll();
        EXPECT_FALSE(q.ask(keyboard)) << "another key answered";
        // An "either" query goes round twice, for example control with 157 alone and then with 29
        // alone, so a query that looked at one side only would fail.
        for (int c : q.codes) {
            // Clears the keys of the previous round, above all the 0x80 bytes set for the first
            // check, so that the next answer can come from this code alone.
            releaseAll();
            EXPECT_FALSE(q.ask(keyboard));
            press(c);
            EXPECT_TRUE(q.ask(keyboard)) << "code " << c;
            // This is where the two kinds differ: asking a pressed query spends the press, while a
            // held query can be asked any number of times between polls.
            if (q.pressed) EXPECT_FALSE(q.ask(keyboard)) << "a press is answered once";
            else EXPECT_TRUE(q.ask(keyboard)) << "held stays true";
            releaseAll();
            EXPECT_FALSE(q.ask(keyboard));
        }
    }
}

TEST_F(wsKeyboardTest, PressedMemoryIsSharedAndReArmedByARelease) {
    press(1);
    EXPECT_TRUE(keyboard.escapePressed()) << "the first caller of the tick";
    EXPECT_FALSE(keyboard.escapePressed()) << "a second caller in the same tick";
    // Another poll with the key still down does not arm the memory again; only a release seen by
    // the keyboard does. Without this rule a held key would count as a new press on every tick.
    keyboard.poll();
    EXPECT_FALSE(keyboard.escapePressed()) << "still held on the next tick";
    EXPECT_TRUE(keyboard.escapeHeld());
    releaseAll();
    EXPECT_FALSE(keyboard.escapePressed());
    press(1);
    EXPECT_TRUE(keyboard.escapePressed()) << "pressed again";
}

TEST_F(wsKeyboardTest, EitherControlPressedAsksRightFirstThenLeft) {
    press(157);
    press(29);
    EXPECT_TRUE(keyboard.controlPressed());  // right
    // The first call stops at the right key, so the left one's press is not touched and answers
    // now. With both keys down, two calls in one tick return true and the third false.
    EXPECT_TRUE(keyboard.controlPressed());  // right spent, left still armed
    EXPECT_FALSE(keyboard.controlPressed());
    // The left key's own query shares its memory with the "either" query, which has already spent
    // the press.
    EXPECT_FALSE(keyboard.leftControlPressed());
}

TEST_F(wsKeyboardTest, ArgumentsOutsideTheirRangesReadNoKey) {
    inpKeyState all;
    // With every key down, any code that is looked up would answer true, so a false below shows
    // that no key was read.
    all.fill(0x80);
    system.setKeys(all);
    keyboard.poll();
    // Where char is signed, char(200) is negative, so this also covers a character that must not
    // be used as an index without a check.
    for (char c : {'#', ' ', '\0', char(200)}) EXPECT_FALSE(keyboard.charHeld(c)) << int(c);
    for (int d : {-1, 10, 1000}) {
        EXPECT_FALSE(keyboard.padDigitHeld(d)) << d;
        EXPECT_FALSE(keyboard.padDigitPressed(d)) << d;
    }
    // n + 58 would read other keys, or past the 256 bytes, for n outside 1 to 10.
    for (int n : {0, 11, -58, -1000, 197, 198, 1 << 30}) {
        // Without the range check 0 would read code 58, 11 code 69, -58 code 0 and 197 code 255,
        // all real bytes that are down here. 198 gives 256, the first one past the end, and -1000
        // lands before the start.
        EXPECT_FALSE(keyboard.functionHeld(n)) << n;
        EXPECT_FALSE(keyboard.functionPressed(n)) << n;
    }
    // Valid codes are 0 to 255, so -1 and 256 are the nearest ones outside.
    for (int code : {-1, 256, 100000}) {
        EXPECT_FALSE(keyboard.isKeyDown(code));
        EXPECT_FALSE(keyboard.wasKeyPressed(code));
    }
}

TEST_F(wsKeyboardTest, DisabledAnswersFalseAndLeavesThePressedMemory) {
    press(57);
    keyboard.disable();
    EXPECT_TRUE(keyboard.isDisabled());
    EXPECT_FALSE(keyboard.spaceHeld());
    // Asked while the press is still unspent. Disabling must return false before the memory is
    // looked at, or the query after enable() would find the press gone.
    EXPECT_FALSE(keyboard.spacePressed());
    keyboard.enable();
    EXPECT_FALSE(keyboard.isDisabled());
    EXPECT_TRUE(keyboard.spacePressed()) << "the press was not spent while disabled";
}

TEST_F(wsKeyboardTest, TwoFailedReadsClearTheKeys) {
    press(200);
    ASSERT_TRUE(keyboard.upHeld());
    // The last argument is the number of reads that fail. A poll tries twice, so one failure is
    // hidden from the caller and two use up both tries.
    system.failNext(system.keyboardDevice(), inpScriptedSystem::CALL_GET_STATE, INP_ERR_INPUTLOST, 1);
    EXPECT_TRUE(keyboard.poll()) << "the second try after an acquire reads the keys";
    EXPECT_TRUE(keyboard.upHeld());
    system.failNext(system.keyboardDevice(), inpScriptedSystem::CALL_GET_STATE, INP_ERR_INPUTLOST, 2);
    EXPECT_FALSE(keyboard.poll());
    // The scripted key is still down; clearing on failure keeps a key from sticking when its
    // release can't be seen.
    EXPECT_FALSE(keyboard.upHeld()) << "held keys read up";

    // The window going to the background: reads fail and the keys read up until it returns.
    press(200);
    // The press above made a good poll, so up is held again before the focus goes. The key stays
    // down throughout, which is why it reads held after the return without another press.
    system.setForeground(false);
    EXPECT_FALSE(keyboard.poll());
    EXPECT_FALSE(keyboard.upHeld());
    system.setForeground(true);
    EXPECT_TRUE(keyboard.poll());
    EXPECT_TRUE(keyboard.upHeld());
}

TEST_F(wsKeyboardTest, OpensSharedInTheForegroundAndWithoutADeviceReadsNothing) {
    // Shared, so other programs keep their keyboard, and in the foreground only, which is why the
    // reads fail while the window is in the background.
    EXPECT_EQ(system.cooperativeFlags(system.keyboardDevice()), uint32_t(INP_COOP_NONEXCLUSIVE | INP_COOP_FOREGROUND));
    wsKeyboard none;
    EXPECT_FALSE(none.poll());
    EXPECT_FALSE(none.escapeHeld());
    // The fixture's keyboard got its data format in SetUp, so this failure is met by the create of
    // the refused one.
    system.failNext(system.keyboardDevice(), inpScriptedSystem::CALL_DATA_FORMAT, INP_ERR_INVALIDPARAM);
    wsKeyboard refused;
    EXPECT_FALSE(refused.create(system, 1));
    // A failed create leaves no half-open device behind; the object is as if create had not been
    // called.
    EXPECT_FALSE(refused.hasDevice());
}

TEST_F(wsKeyboardTest, KeyNames) {
    EXPECT_STREQ(keyboard.keyName(200), "UP");
    EXPECT_STREQ(keyboard.keyName(208), "DOWN");
    EXPECT_STREQ(keyboard.keyName(203), "LEFT");
    EXPECT_STREQ(keyboard.keyName(205), "RIGHT");
    EXPECT_STREQ(keyboard.keyName(1), "ESCAPE");
    EXPECT_STREQ(keyboard.keyName(57), "SPACE");
    EXPECT_STREQ(keyboard.keyName(30), "A");
    // A code no key has, or no code at all, still gets a text.
    for (int code : {0x54, -1, 256}) {
        const char* name = keyboard.keyName(code);
        ASSERT_NE(name, nullptr);
        EXPECT_GT(std::strlen(name), 0u) << code;
    }
    wsKeyboard noDevice;
    EXPECT_STREQ(noDevice.keyName(28), "RETURN") << "our own names without a device";
}

// The scripted position is absolute and the mouse reports the difference between two updates: from
// 0 to 10 gives 10, then no change gives 0.
TEST(wsMouse, MotionSinceTheLastUpdateAndButtons) {
    inputRig rig(0, true);
    ASSERT_TRUE(rig.open());
    wsMouse* mouse = wsInputManager::instance().mouse();
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(enInputManager::instance().mouse, mouse);
    // Unlike the keyboard, the mouse is taken exclusively and is also read in the background.
    EXPECT_EQ(rig.system.cooperativeFlags(rig.mouse), uint32_t(INP_COOP_EXCLUSIVE | INP_COOP_BACKGROUND));
    EXPECT_EQ(mouse->buttonCount(), 8);

    // A reference into the scripted device, so later writes to m are what the next tick reads.
    inpMouseState& m = rig.system.mouse(rig.mouse);
    m.x = 10;
    m.y = -4;
    m.buttons[1] = 0x80;
    rig.tick();
    EXPECT_EQ(mouse->x(), 10.0f);
    EXPECT_EQ(mouse->y(), -4.0f);
    EXPECT_TRUE(mouse->buttonHeld(1));
    EXPECT_TRUE(mouse->buttonPressed(1));
    rig.tick();
    EXPECT_EQ(mouse->x(), 0.0f) << "no motion since";
    EXPECT_TRUE(mouse->buttonHeld(1));
    EXPECT_FALSE(mouse->buttonPressed(1)) << "held at the update before";

    // The failed tick keeps 10 as the last position. The next good read finds 25 and reports 25 -
    // 10 = 15, so motion during a lost read arrives late but is not lost.
    m.x = 25;
    rig.system.failNext(rig.mouse, inpScriptedSystem::CALL_GET_STATE, INP_ERR_INPUTLOST);
    rig.tick();
    EXPECT_EQ(mouse->x(), 0.0f) << "a failed read keeps the state, so the motion reads 0";
    rig.tick();
    EXPECT_EQ(mouse->x(), 15.0f);
}

TEST(wsMouse, ButtonsBeyondTheCountOrTheStateAreNeverHeld) {
    {
        inputRig rig;
        // Three buttons are valid as 0 to 2. The state bytes are all set below, so 3 and 7 are
        // down in the state and only the button count keeps them from answering.
        int small = rig.system.addMouse(3);
        ASSERT_TRUE(rig.open());
        wsMouse* mouse = wsInputManager::instance().mouse();
        ASSERT_NE(mouse, nullptr);
        for (uint8_t& b : rig.system.mouse(small).buttons) b = 0x80;
        rig.tick();
        EXPECT_TRUE(mouse->buttonHeld(2));
        for (int n : {3, 7, 8, 9, -1, 1 << 20}) {
            EXPECT_FALSE(mouse->buttonHeld(n)) << n;
            EXPECT_FALSE(mouse->buttonPressed(n)) << n;
        }
    }
    {
        // The first rig is gone by now, as each block has its own. Both use the one input manager,
        // so they must not overlap.
        inputRig rig;
        int big = rig.system.addMouse(12);  // more buttons than the state holds
        ASSERT_TRUE(rig.open());
        wsMouse* mouse = wsInputManager::instance().mouse();
        ASSERT_NE(mouse, nullptr);
        for (uint8_t& b : rig.system.mouse(big).buttons) b = 0x80;
        rig.tick();
        // Here the state is the limit and not the count: the device claims 12 buttons, but the
        // state has eight bytes, so 7 is the last one that can be read.
        EXPECT_TRUE(mouse->buttonHeld(7));
        for (int n : {8, 9, 11}) EXPECT_FALSE(mouse->buttonHeld(n)) << n;
    }
}
