// The keyboard script: its lines, its bad lines, the keys it holds per keyboard read, and SF_INPUT's choice.
#include "platform/input/scripted/inpKeyScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/input/inpKeyCodes.h"
#include "platform/input/inpStartup.h"
#include "platform/input/scripted/inpScriptedSystem.h"
#include "tests/support/tempFolder.h"

namespace {
// Checks a keyboard script at three levels: the parsed script asked directly for a tick, the
// scripted input system that plays it to a keyboard device, and the start-up choice made from
// SF_INPUT. The two helpers turn a key state into the held codes in rising order, parted by
// spaces, so that expectations are plain strings. Script errors are told on standard output, which
// the tests capture around the call in question.
std::string heldAt(const inpKeyScript& script, int64_t tick) {
    inpKeyState keys;
    script.keysAt(tick, keys);
    std::string s;
    for (int code = 0; code < 256; ++code)
        if (keys[size_t(code)]) s += (s.empty() ? "" : " ") + std::to_string(code);
    return s;
}

/// Reads the keyboard of the system as the game does once a tick.
std::string readKeyboard(inpDevice& keyboard) {
    inpKeyState keys{};
    // A keyboard that is not yet acquired refuses the read, so it is acquired and read once more.
    // A second refusal gives "failed", which cannot be mistaken for the empty string of no keys
    // held.
    if (inpFailed(keyboard.getDeviceState(uint32_t(keys.size()), keys.data()))) {
        keyboard.acquire();
        if (inpFailed(keyboard.getDeviceState(uint32_t(keys.size()), keys.data()))) return "failed";
    }
    std::string s;
    for (int code = 0; code < 256; ++code)
        if (keys[size_t(code)]) s += (s.empty() ? "" : " ") + std::to_string(code);
    return s;
}
}  // namespace

TEST(inpKeyScript, KeyNamesCodesAndCase) {
    // A word is tried as a name first: "1" is the key named 1, whose code is 2, not code 1. Hex
    // words give the code itself, so 0x1C is 28, RETURN. 0x100 is 256, one past the last code, and
    // 0x has no digits. A space counts as an underscore.
    const struct {
        const char* word;
        int code;
    } cases[] = {
        {"RETURN", INP_KEY_RETURN}, {"return", INP_KEY_RETURN}, {"UP", INP_KEY_UP},
        {"LEFT_CTRL", INP_KEY_LCONTROL}, {"1", INP_KEY_1}, {"0x1C", INP_KEY_RETURN},
        {"0x100", -1},              {"0x", -1},                 {"NOSUCHKEY", -1}, {"LEFT CTRL", INP_KEY_LCONTROL},
    };
    for (const auto& c : cases) EXPECT_EQ(inpKeyScript::keyCode(c.word), c.code) << c.word;
}

TEST(inpKeyScript, EachLineHoldsItsKeysUntilTheNextAndBadLinesAreSkipped) {
    testing::internal::CaptureStdout();
    inpKeyScript script;
    script.parse("# start\n"
                 "\n"
                 "10 RETURN   # press\n"
                 "12\n"
                 "11 UP\n"         // does not follow 12
                 "x5 UP\n"         // not a tick
                 "-3 UP\n"         // negative
                 "20 UP NOKEY\n"   // a word that names no key
                 "30 UP LEFT\n",
                 "keys.txt");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(script.stepCount(), 3u);
    for (const char* line : {"keys.txt line 5", "keys.txt line 6", "keys.txt line 7", "keys.txt line 8"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    const std::string up = std::to_string(INP_KEY_UP), left = std::to_string(INP_KEY_LEFT);
    // Tick 12 has no keys and so lets RETURN go. Tick 29 is empty because a line with one unknown
    // word is dropped whole, its valid UP included. The last step holds without end.
    const struct {
        int64_t tick;
        std::string held;
    } ticks[] = {
        {0, ""}, {9, ""}, {10, std::to_string(INP_KEY_RETURN)}, {11, std::to_string(INP_KEY_RETURN)}, {12, ""},
        {29, ""}, {30, up + " " + left}, {100000, up + " " + left},
    };
    for (const auto& t : ticks) EXPECT_EQ(heldAt(script, t.tick), t.held) << "tick " << t.tick;
}

TEST(inpKeyScript, TheScriptedKeyboardTakesOneTickPerReadAndAMissingFileIsTold) {
    sfTest::TempFolder folder;
    ASSERT_TRUE(folder.write("keys.txt", "1 A\n2\n"));
    inpKeyScript script;
    ASSERT_TRUE(script.load(folder.at("keys.txt").c_str()));
    inpScriptedSystem system;
    system.setKey(INP_KEY_B, true);  // replaced by the script's keys from the first read
    system.playKeyScript(script);
    std::unique_ptr<inpDevice> keyboard;
    ASSERT_FALSE(inpFailed(system.createDevice(inpSystem::sysKeyboardGuid(), keyboard)));
    ASSERT_FALSE(inpFailed(keyboard->setDataFormat(INP_FORMAT_KEYBOARD)));
    // The first attempt is refused (not yet acquired) and takes no tick; the retry after acquiring is tick 0.
    const std::string a = std::to_string(INP_KEY_A);
    EXPECT_EQ(readKeyboard(*keyboard), "");
    EXPECT_EQ(readKeyboard(*keyboard), a);
    EXPECT_EQ(readKeyboard(*keyboard), "");
    // Three reads succeeded, at ticks 0, 1 and 2, so the next one would be tick 3.
    EXPECT_EQ(system.keyScriptTick(), 3);

    testing::internal::CaptureStdout();
    inpKeyScript missing;
    EXPECT_FALSE(missing.load(folder.at("none.txt").c_str()));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("none.txt"), std::string::npos);
}

TEST(inpKeyScript, SfInputChoosesTheScriptedSystemOnlyForAReadableScript) {
    sfTest::TempFolder folder;
    ASSERT_TRUE(folder.write("keys.txt", "0 RETURN\n"));
    // A script that cannot be read and a value of another form both end in a working system that
    // is not the scripted one, with a message; only the good script is silent.
    const struct {
        std::string value;
        bool scripted;
        bool told;
    } cases[] = {
        {"script:" + folder.at("keys.txt"), true, false},
        {"script:" + folder.at("none.txt"), false, true},
        {"keyboard", false, true},
    };
    for (const auto& c : cases) {
        setenv("SF_INPUT", c.value.c_str(), 1);
        testing::internal::CaptureStdout();
        // The values follow each other in one process, so SF_INPUT has to be read anew at each
        // call.
        std::unique_ptr<inpSystem> system = inpCreateSystem();
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_NE(system, nullptr) << c.value;
        EXPECT_EQ(std::string(system->name()) == "scripted", c.scripted) << c.value;
        EXPECT_EQ(!out.empty(), c.told) << c.value << "\n" << out;
    }
    // The environment belongs to the whole process; a value left here would steer tests that run
    // later.
    unsetenv("SF_INPUT");
}
