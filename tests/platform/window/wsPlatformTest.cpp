// Which back-end is current, the start-up fallback without a display, and the parameter packing.
#include "platform/window/wsPlatform.h"

#include "platform/window/scripted/wsScriptedPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Unsets an environment variable for one scope.
class EnvUnset {
public:
    explicit EnvUnset(const char* name) : m_name(name) {
        // The value is copied before the variable is unset, because the pointer from getenv need
        // not stay valid after that.
        if (const char* v = std::getenv(name)) m_old = v;
        unsetenv(name);
    }
    ~EnvUnset() {
        // A variable that was not set at the start stays unset, instead of coming back empty.
        if (m_old) setenv(m_name, m_old->c_str(), 1);
    }

private:
    // Kept as a pointer, not copied, so the name must outlive the object; the string literals used
    // here do.
    const char* m_name;
    std::optional<std::string> m_old;
};

}  // namespace

TEST(wsPlatform, HeadlessIsCurrentUntilAnotherIsInstalledAndComesBackOnNull) {
    EXPECT_STREQ(wsPlatform::current().name(), "null");
    wsScriptedPlatform scripted;
    wsPlatform::install(&scripted);
    EXPECT_EQ(&wsPlatform::current(), &scripted);
    // The scripted platform is a local of this test, so it must be uninstalled before it goes, or
    // current() would refer to a dead object.
    wsPlatform::install(nullptr);
    EXPECT_STREQ(wsPlatform::current().name(), "null");
}

TEST(wsPlatform, StartupWithoutDisplayRunsHeadlessAndSaysSoInOneLine) {
    // Both must be gone: either one could lead start-up to an X11 or Wayland display.
    EnvUnset display("DISPLAY");
    EnvUnset wayland("WAYLAND_DISPLAY");
    ::testing::internal::CaptureStdout();
    wsPlatform& p = wsPlatformStartup();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "wsPlatform: no display - running headless with the null graphics, sound, input and network back-ends\n");
    EXPECT_STREQ(p.name(), "null");
    EXPECT_EQ(&p, &wsPlatform::current());
    EXPECT_FALSE(p.hasDisplay());
    wsPlatformShutdown();
    EXPECT_STREQ(wsPlatform::current().name(), "null");
}

TEST(wsPlatform, ParameterPackingKeepsSignedSixteenBitHalves) {
    struct Row {
        int low, high;
    };
    const Row rows[] = {{0, 0}, {800, 682}, {-32, 10}, {-1, -1}, {32767, -32768}};
    for (const Row& r : rows) {
        // -32 is stored as 0xFFE0 in the low half and must read back as -32, not 65504, without
        // disturbing the 10 above it.
        const intptr_t l = wsMakeLParam(r.low, r.high);
        EXPECT_EQ(wsLParamLow(l), r.low);
        EXPECT_EQ(wsLParamHigh(l), r.high);
    }
    EXPECT_EQ(wsMakeLParam(640, 480), intptr_t(480 << 16 | 640));
}
