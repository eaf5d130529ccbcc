// The in-race advert switches the race flow calls. The advertising library comes with the front end;
// until then these keep only their state, so callers and tests see what was asked.
#pragma once

struct gaAdSwitches {
    bool clickFocusLost = false;  // the game window lost the focus to an advert click
    bool enabled = false;
    bool paused = false;
    const char* zone = nullptr;  // the advert zone entered last; null after leaving it
    int zoneChanges = 0;
};

inline gaAdSwitches& adSwitches() {
    static gaAdSwitches switches;
    return switches;
}

/// True while the game window lacks the focus after an advert click.
inline bool adClickFocusLost() { return adSwitches().clickFocusLost; }
/// False clears the focus-lost mark.
inline void setAdClickPending(bool pending) {
    if (!pending) adSwitches().clickFocusLost = false;
}
inline void setAdsEnabled(bool enabled) { adSwitches().enabled = enabled; }
inline void setAdsPaused(bool paused) { adSwitches().paused = paused; }
/// Leaves the advert zone remembered.
inline void leaveAdZone() {
    adSwitches().zone = nullptr;
    ++adSwitches().zoneChanges;
}
/// Enters a named advert zone (a text that lives as long as the program).
inline void enterAdZone(const char* zone) {
    adSwitches().zone = zone;
    ++adSwitches().zoneChanges;
}
