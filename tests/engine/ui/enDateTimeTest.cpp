// The date and time stamp: the seven fields from the window system's local time, and the texts the save
// screen joins with a blank.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "engine/ui/enDateTime.h"
#include "platform/window/scripted/wsScriptedPlatform.h"

// Sends a scripted local time through the installed platform into a stamp, sends hand-set values
// through the two setters into the date and time texts, and compares the default back-end with the
// C library's clock. The scripted platform is a local object, so its test uninstalls it before
// asserting, and the last test then reads the system clock again.
TEST(enDateTime, LocalTimeOfTheScriptedBackEndFormatsAsTheSaveScreenShowsIt) {
    wsScriptedPlatform platform;
    platform.localTimeNow = {2004, 3, 7, 18, 5, 9, 731};
    wsPlatform::install(&platform);
    enDateTime stamp;
    enDateTime::fillFromLocalTime(stamp);
    wsPlatform::install(nullptr);
    EXPECT_EQ(stamp.year, 2004);
    EXPECT_EQ(stamp.millisecond, 731);
    char joined[64];
    std::snprintf(joined, sizeof joined, "%s %s", stamp.dateText(), stamp.timeText());
    EXPECT_STREQ(joined, "07/03/2004 18:05:09");
}

TEST(enDateTime, TextsPadAndEachFormatterKeepsItsOwnBuffer) {
    const struct {
        int y, mo, d, h, mi, s;
        const char* date;
        const char* time;
    } rows[] = {
        {2026, 12, 31, 23, 59, 59, "31/12/2026", "23:59:59"},
        {999, 1, 2, 0, 0, 0, "02/01/0999", "00:00:00"},
        {12345, 123, -1, 100, -5, 7, "-1/123/12345", "100:-5:07"},  // odd fields are printed, never overrun
    };
    for (const auto& r : rows) {
        enDateTime t;
        t.setDate(r.y, r.mo, r.d);
        t.setTime(r.h, r.mi, r.s, 0);
        // Both pointers are taken before either text is compared. With one shared buffer the time
        // would overwrite the date, and the date check below would fail.
        const char* date = t.dateText();
        const char* time = t.timeText();
        EXPECT_STREQ(date, r.date);
        EXPECT_STREQ(time, r.time) << "the time's buffer is not the date's";
    }
}

TEST(enDateTime, TheRealBackEndGivesTheMachinesLocalDate) {
    const auto yearNow = [] {
        const time_t now = std::time(nullptr);
        tm local{};
        localtime_r(&now, &local);
        return local.tm_year + 1900;
    };
    // The year is read on both sides of the fill. If midnight of New Year falls between the calls,
    // the stamp may hold either year and still pass.
    const int before = yearNow();
    enDateTime stamp;
    enDateTime::fillFromLocalTime(stamp);  // the headless back-end: the system clock
    const int after = yearNow();
    EXPECT_TRUE(stamp.year == before || stamp.year == after) << stamp.year;
    EXPECT_GE(stamp.month, 1);
    EXPECT_LE(stamp.month, 12);
    EXPECT_GE(stamp.millisecond, 0);
    EXPECT_LT(stamp.millisecond, 1000);
}
