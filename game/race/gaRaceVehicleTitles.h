// The name tags over network cars as the race start makes them: the HUD, a library above the race flow,
// installs the maker; until then no tag is made.
#pragma once
#include <cstdint>

class enEgg;

class gaRaceVehicleTitles {
public:
    virtual ~gaRaceVehicleTitles() = default;
    /// Puts a tag of the car into slot 0 of the entity, shows the text as its label and switches its
    /// distance logic on; false when nothing was attached.
    virtual bool attachNetworkTitle(enEgg* egg, int32_t car, const char* text) = 0;

    /// The installed maker, or null.
    static gaRaceVehicleTitles* installed() { return slot(); }
    /// The caller keeps ownership; null removes it.
    static void install(gaRaceVehicleTitles* maker) { slot() = maker; }

private:
    static gaRaceVehicleTitles*& slot() {
        static gaRaceVehicleTitles* s = nullptr;
        return s;
    }
};
