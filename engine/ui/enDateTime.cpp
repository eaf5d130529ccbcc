// enDateTime: the local time through the window system, and the two fixed-size text buffers.
#include "engine/ui/enDateTime.h"

#include <cstdio>

#include "platform/window/wsPlatform.h"

void enDateTime::setDate(int32_t y, int32_t m, int32_t d) {
    year = y;
    month = m;
    day = d;
}

void enDateTime::setTime(int32_t h, int32_t m, int32_t s, int32_t ms) {
    hour = h;
    minute = m;
    second = s;
    millisecond = ms;
}

void enDateTime::fillFromLocalTime(enDateTime& out) {
    const wsLocalTime now = wsPlatform::current().localTime();
    out.setDate(now.year, now.month, now.day);
    out.setTime(now.hour, now.minute, now.second, now.millisecond);
}

// Large enough for any three ints, so odd fields are cut short rather than overrun.
const char* enDateTime::dateText() const {
    static char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", int(day), int(month), int(year));
    return buffer;
}

const char* enDateTime::timeText() const {
    static char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", int(hour), int(minute), int(second));
    return buffer;
}
