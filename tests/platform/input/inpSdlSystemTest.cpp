// The SDL2 input back-end: the scancode table, and SDL's virtual joysticks standing in for wheels:
// axes moved to 0..65535, a GUID that stays the same from run to run, an unplugged device, and no
// force feedback on a device without a haptic part.
#include "platform/input/sdl/inpSdlSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "platform/input/inpKeyCodes.h"
#include "platform/input/sdl/inpSdlKeyTable.h"

// Checks the SDL input back-end from its pure conversions up to live devices. The key table and
// the GUID conversion are called directly, and key names are asked of a keyboard device while
// SDL's video runs. The joystick tests share a fixture that attaches virtual devices: the test
// moves or unplugs one through its own SDL handle, and the back-end sees the change through the
// device it opened itself. A read therefore goes from SDL's virtual values through poll to
// getDeviceState.
TEST(inpSdlKeyTable, EveryKeyOfAPcKeyboardHasItsCode) {
    struct Case {
        SDL_Scancode scancode;
        int code;
    };
    // Many keys that share a function or a keypad place lie 128 apart: RETURN is 28 and the
    // keypad's ENTER 0x9C (156), left and right CTRL are 29 and 157, keypad 9 is 73 and PAGEUP
    // 201. Dropping the high bit would merge these pairs.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, INP_KEY_ESCAPE}, {SDL_SCANCODE_A, 0x1E},       {SDL_SCANCODE_Z, 0x2C},
        {SDL_SCANCODE_1, 0x02},                {SDL_SCANCODE_0, 0x0B},       {SDL_SCANCODE_F1, 0x3B},
        {SDL_SCANCODE_F10, 0x44},              {SDL_SCANCODE_F11, 0x57},     {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_UP, 200},                {SDL_SCANCODE_DOWN, 208},     {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205},             {SDL_SCANCODE_INSERT, 210},   {SDL_SCANCODE_DELETE, 211},
        {SDL_SCANCODE_HOME, 199},              {SDL_SCANCODE_END, 207},      {SDL_SCANCODE_PAGEUP, 201},
        {SDL_SCANCODE_PAGEDOWN, 209},          {SDL_SCANCODE_RETURN, 28},    {SDL_SCANCODE_KP_ENTER, 0x9C},
        {SDL_SCANCODE_SPACE, 57},              {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_TAB, 15},
        {SDL_SCANCODE_LCTRL, 29},              {SDL_SCANCODE_RCTRL, 157},    {SDL_SCANCODE_LSHIFT, 42},
        {SDL_SCANCODE_RSHIFT, 54},             {SDL_SCANCODE_LALT, 0x38},    {SDL_SCANCODE_RALT, 0xB8},
        {SDL_SCANCODE_KP_0, 82},               {SDL_SCANCODE_KP_1, 79},      {SDL_SCANCODE_KP_9, 73},
        {SDL_SCANCODE_KP_PLUS, 78},            {SDL_SCANCODE_KP_MINUS, 74},  {SDL_SCANCODE_KP_MULTIPLY, 55},
        {SDL_SCANCODE_KP_DIVIDE, 181},         {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
        {SDL_SCANCODE_CAPSLOCK, 0x3A},         {SDL_SCANCODE_GRAVE, 0x29},   {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    };
    for (const Case& c : cases) EXPECT_EQ(inpKeyFromSdlScancode(c.scancode), c.code) << SDL_GetScancodeName(c.scancode);

    // Every scancode SDL gives a PC keyboard's keys (letters to the right GUI key) maps to a code
    // that has a name, and the codes of the main block are all told apart.
    std::set<int> codes;
    for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_RGUI; ++sc) {
        const int code = inpKeyFromSdlScancode(sc);
        // This wide range has scancodes without a code, which are passed over here; the loop below
        // allows no such gap from A to the keypad's period.
        if (code == 0) continue;
        EXPECT_NE(inpKeyName(code), nullptr) << sc;
        // The round trip is compared by code, not by scancode, so it also holds where two
        // scancodes share one code and the way back can name only one of them.
        EXPECT_EQ(inpKeyFromSdlScancode(inpSdlScancodeFromKey(code)), code) << sc;
        codes.insert(code);
    }
    for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_KP_PERIOD; ++sc)
        EXPECT_NE(inpKeyFromSdlScancode(sc), 0) << SDL_GetScancodeName(SDL_Scancode(sc));
    // A set counts a shared code once, so this asks for more than 100 different codes, not merely
    // that many mapped scancodes.
    EXPECT_GT(codes.size(), 100u);
    for (int bad : {0, -1, int(SDL_NUM_SCANCODES), 100000}) EXPECT_EQ(inpKeyFromSdlScancode(bad), 0) << bad;
    // 256 is one past the last code, while 0x54 is within the range but belongs to no key.
    for (int bad : {0, -1, 256, 0x54}) EXPECT_EQ(inpSdlScancodeFromKey(bad), 0) << bad;
}

TEST(inpSdlSystem, GuidBytesReadAsTheFirstThreeFieldsLittleEndian) {
    // Bytes 0 to 3, 4 to 5 and 6 to 7 make the first three fields, low byte first: 6D 04 becomes
    // 0x046D. The last eight keep their order, so data4[4] is byte 12, 0x11.
    const uint8_t bytes[16] = {0x03, 0x00, 0x00, 0x00, 0x6D, 0x04, 0x00, 0x00,
                               0x1A, 0xC2, 0x00, 0x00, 0x11, 0x01, 0x00, 0x00};
    const inpGuid g = inpSdlSystem::guidFromBytes(bytes);
    EXPECT_EQ(g.data1, 3u);
    EXPECT_EQ(g.data2, 0x046D);
    EXPECT_EQ(g.data3, 0);
    EXPECT_EQ(g.data4[0], 0x1A);
    EXPECT_EQ(g.data4[1], 0xC2);
    EXPECT_EQ(g.data4[4], 0x11);
}

TEST(inpSdlSystem, KeyNamesComeFromTheLayoutWithOurOwnAsFallBack) {
    // The final 0 keeps a video driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);  // the layout lives with SDL's video
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "SDL video does not start: " << SDL_GetError();
    struct VideoOff {
        // Declared before the system and the keyboard, this object is destroyed after them, so
        // video runs as long as they live. It also balances the start when an ASSERT leaves the
        // test early.
        ~VideoOff() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    } videoOff;
    inpSdlSystem system(nullptr);
    std::unique_ptr<inpDevice> keyboard;
    ASSERT_EQ(system.createDevice(inpSystem::sysKeyboardGuid(), keyboard), INP_OK);
    char name[260];
    ASSERT_EQ(keyboard->keyName(INP_KEY_A, name, sizeof name), INP_OK);
    EXPECT_STREQ(name, "A");
    ASSERT_EQ(keyboard->keyName(INP_KEY_ESCAPE, name, sizeof name), INP_OK);
    EXPECT_STREQ(name, "Escape");
    EXPECT_EQ(keyboard->keyName(0x54, name, sizeof name), INP_ERR_INVALIDPARAM) << "a code no key has";
    EXPECT_EQ(keyboard->keyName(-3, name, sizeof name), INP_ERR_INVALIDPARAM);
    // Three bytes leave room for two characters and the closing zero; a cut name still counts as
    // success.
    char tiny[3];
    ASSERT_EQ(keyboard->keyName(INP_KEY_SPACE, tiny, sizeof tiny), INP_OK);
    EXPECT_EQ(std::strlen(tiny), 2u) << "cut to the buffer, terminated";
}

namespace {

// Holds the back-end under test and the test's own SDL handles. SDL keeps one device list for the
// process, so a joystick attached here is found by the back-end's enumeration, and each test must
// leave the list as it was.
class inpSdlVirtualJoystickTest : public ::testing::Test {
protected:
    // The system comes first because it starts SDL's joysticks, which the count below relies on. A
    // real joystick would upset the expected device counts and the use of index 0, so the tests
    // are skipped then.
    void SetUp() override {
        system = std::make_unique<inpSdlSystem>(nullptr);
        if (!system->started()) GTEST_SKIP() << "SDL joysticks do not start here";
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (!SDL_JoystickIsVirtual(i)) GTEST_SKIP() << "a real joystick is attached";
    }
    // Handles are closed before their devices are detached. Detaching runs from the highest index
    // down, since removing one moves those after it. The system goes last because these calls
    // still need SDL's joysticks running.
    void TearDown() override {
        for (SDL_Joystick* j : handles) SDL_JoystickClose(j);
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        system.reset();
    }
    /// A virtual wheel; answers the handle through which the test moves it.
    SDL_Joystick* attach(int axes = 8, int buttons = 32) {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_WHEEL, axes, buttons, 1);
        // EXPECT is used in the helpers that return a value, as ASSERT can only stand in a
        // function returning void.
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(index);
        EXPECT_NE(j, nullptr);
        handles.push_back(j);
        return j;
    }
    std::vector<inpDeviceInstance> enumerate() {
        std::vector<inpDeviceInstance> found;
        system->enumDevices(INP_CLASS_GAMECTRL, [&](const inpDeviceInstance& d) {
            found.push_back(d);
            return INP_ENUM_CONTINUE;
        });
        return found;
    }
    // Answers a device ready to be polled: format and level are set, then it is acquired. The
    // level is background because there is no window to hold the focus. The result is null if
    // creation failed, so callers check it first.
    std::unique_ptr<inpDevice> open(const inpDeviceInstance& d) {
        std::unique_ptr<inpDevice> device;
        EXPECT_EQ(system->createDevice(d.instance, device), INP_OK);
        if (device) {
            device->setDataFormat(INP_FORMAT_JOYSTICK);
            device->setCooperativeLevel(WS_NO_WINDOW, INP_COOP_EXCLUSIVE | INP_COOP_BACKGROUND);
            EXPECT_FALSE(inpFailed(device->acquire()));
        }
        return device;
    }
    std::unique_ptr<inpSdlSystem> system;
    std::vector<SDL_Joystick*> handles;
};

}  // namespace

TEST_F(inpSdlVirtualJoystickTest, AxesAreMovedToTheUnsignedRangeAndButtonsRead) {
    SDL_Joystick* wheel = attach();
    const std::vector<inpDeviceInstance> found = enumerate();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].deviceType & 0xFF, uint32_t(INP_DEVTYPE_DRIVING)) << "a wheel, not only game controllers";
    std::unique_ptr<inpDevice> device = open(found[0]);
    ASSERT_NE(device, nullptr);
    inpDeviceCaps caps;
    ASSERT_EQ(device->getCapabilities(caps), INP_OK);
    EXPECT_EQ(caps.axes, 8u);
    EXPECT_EQ(caps.buttons, 32u);
    EXPECT_EQ(caps.flags & INP_CAPS_FORCEFEEDBACK, 0u);

    struct Case {
        Sint16 sdl;
        int32_t raw;
    };
    // The signed value is shifted up by 32768: -32768 gives 0, -16384 gives 16384 and 32767 gives
    // 65535, so neither end is clipped or wraps.
    for (const Case& c : {Case{-32768, 0}, Case{0, 32768}, Case{32767, 65535}, Case{-16384, 16384}}) {
        for (int axis = 0; axis < 8; ++axis) SDL_JoystickSetVirtualAxis(wheel, axis, c.sdl);
        SDL_JoystickSetVirtualButton(wheel, 31, SDL_PRESSED);
        SDL_JoystickSetVirtualHat(wheel, 0, SDL_HAT_RIGHT);
        // SDL hands on values set on a virtual joystick only when it updates, so the poll has to
        // come before the state is read.
        ASSERT_FALSE(inpFailed(device->poll()));
        inpJoyState state;
        ASSERT_EQ(device->getDeviceState(sizeof state, &state), INP_OK);
        for (int axis = 0; axis < 8; ++axis) EXPECT_EQ(state.axes[axis], c.raw) << axis << " from " << c.sdl;
        EXPECT_NE(state.buttons[31], 0);
        EXPECT_EQ(state.buttons[0], 0);
        // Right is a quarter turn from up, 9000 in hundredths of a degree. The device has a single
        // hat, so the second slot reads as all ones.
        EXPECT_EQ(state.pov[0], 9000u);
        EXPECT_EQ(state.pov[1], 0xFFFFFFFFu);
    }
    // The size must match one state exactly; even a buffer with room for two is refused.
    inpJoyState wrongSize[2];
    EXPECT_EQ(device->getDeviceState(sizeof wrongSize, wrongSize), INP_ERR_INVALIDPARAM);
}

TEST_F(inpSdlVirtualJoystickTest, AFewerAxesDeviceRestsCentredOnTheOthers) {
    SDL_Joystick* pedals = attach(3, 4);
    std::unique_ptr<inpDevice> device = open(enumerate().at(0));
    ASSERT_NE(device, nullptr);
    SDL_JoystickSetVirtualAxis(pedals, 2, 32767);
    device->poll();
    inpJoyState state;
    ASSERT_EQ(device->getDeviceState(sizeof state, &state), INP_OK);
    EXPECT_EQ(state.axes[2], 65535);
    // 0x8000 is 32768, the value a real axis gives at SDL's 0. A resting value of 0 would read as
    // an axis pushed fully to one end.
    for (int axis = 3; axis < 8; ++axis) EXPECT_EQ(state.axes[axis], 0x8000) << axis;
}

TEST_F(inpSdlVirtualJoystickTest, TheGuidStaysTheSameAndTwinDevicesAreToldApart) {
    // Both are attached with the same settings, so SDL sees one model twice, and the enumeration
    // itself has to make the second GUID differ.
    attach();
    attach();
    const std::vector<inpDeviceInstance> first = enumerate();
    const std::vector<inpDeviceInstance> again = enumerate();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].instance, again[0].instance) << "the same GUID every time it is listed";
    EXPECT_EQ(first[1].instance, again[1].instance);
    EXPECT_FALSE(first[0].instance == first[1].instance) << "two of the same model differ";
    uint8_t bytes[16];
    // The call returns a temporary struct, so its bytes are copied out within the same statement.
    std::memcpy(bytes, SDL_JoystickGetDeviceGUID(0).data, 16);
    EXPECT_EQ(first[0].instance, inpSdlSystem::guidFromBytes(bytes)) << "the first keeps SDL's own GUID";
}

TEST_F(inpSdlVirtualJoystickTest, AnUnpluggedDeviceFailsItsReadsAndHasNoEffects) {
    attach();
    std::unique_ptr<inpDevice> device = open(enumerate().at(0));
    ASSERT_NE(device, nullptr);
    std::unique_ptr<inpEffect> effect;
    inpEffectParams params;
    EXPECT_EQ(device->createEffect(INP_EFFECT_SINE, params, effect), INP_ERR_UNSUPPORTED) << "no haptic part";
    EXPECT_EQ(effect, nullptr);

    for (SDL_Joystick* j : handles) SDL_JoystickClose(j);
    // Emptied so that TearDown does not close the same handles a second time. The device under
    // test still holds its own handle when the joystick goes.
    handles.clear();
    SDL_JoystickDetachVirtual(0);
    EXPECT_EQ(device->poll(), INP_ERR_INPUTLOST);
    inpJoyState state;
    // A marker value: if the failed read cleared or filled the state, it would be lost.
    state.axes[0] = 1234;
    EXPECT_TRUE(inpFailed(device->getDeviceState(sizeof state, &state)));
    EXPECT_EQ(state.axes[0], 1234) << "a failed read writes nothing";
    EXPECT_EQ(device->acquire(), INP_ERR_UNPLUGGED);
}

TEST_F(inpSdlVirtualJoystickTest, ADeviceUnpluggedAndBackIsToldLostOnceAndFoundAgainByItsGuid) {
    attach();
    std::unique_ptr<inpDevice> device = open(enumerate().at(0));
    ASSERT_NE(device, nullptr);
    // Unplugged and plugged in again between two polls: the device as acquired is gone.
    for (SDL_Joystick* j : handles) SDL_JoystickClose(j);
    handles.clear();
    SDL_JoystickDetachVirtual(0);
    // Attached with the same settings as before, so it comes back under the same GUID. The handle
    // is closed at once and the list emptied, leaving no closed pointer for TearDown.
    SDL_JoystickClose(attach());  // a device open elsewhere is not taken over
    handles.clear();
    SDL_JoystickUpdate();
    // The joystick is already back in the list at this point, yet the first acquire must still
    // report the loss; going straight to OK would hide from the caller that the old device is
    // gone.
    EXPECT_EQ(device->acquire(), INP_ERR_UNPLUGGED) << "said once, so its effects are made again";
    EXPECT_EQ(device->acquire(), INP_OK) << "then found again under its GUID";
    SDL_Joystick* again = SDL_JoystickOpen(0);  // the same device: SDL counts the opens
    ASSERT_NE(again, nullptr);
    handles.push_back(again);
    // Moves the new joystick to its upper end. A device still reading through the old handle would
    // not show 65535.
    SDL_JoystickSetVirtualAxis(again, 0, 32767);
    ASSERT_FALSE(inpFailed(device->poll()));
    inpJoyState state;
    ASSERT_EQ(device->getDeviceState(sizeof state, &state), INP_OK);
    EXPECT_EQ(state.axes[0], 65535) << "read from the device as it is now";
}
