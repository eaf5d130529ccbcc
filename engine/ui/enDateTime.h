// A date and time stamp for the save-game screens: seven fields filled from the local time, and the date and
// the time as texts ("07/03/2004", "18:05:09").
#pragma once
#include <cstdint>

class enDateTime {
public:
    void setDate(int32_t year, int32_t month, int32_t day);
    void setTime(int32_t hour, int32_t minute, int32_t second, int32_t millisecond);
    /// All seven fields from the window system's local time.
    static void fillFromLocalTime(enDateTime& out);

    /// "%02d/%02d/%04d" of day, month and year in a buffer of its own, overwritten by the next call.
    const char* dateText() const;
    /// "%02d:%02d:%02d" of hour, minute and second in another buffer, overwritten by the next call.
    const char* timeText() const;

    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};
