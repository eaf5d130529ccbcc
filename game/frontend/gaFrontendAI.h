// The behaviour that runs the front end: the first screen on start, the race launch and, two ticks later,
// the load of the race scene; and the front end's music.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaFrontendAI : public enAI {
public:
    /// Fills the race description from the front end's choices just before the race scene loads.
    using RaceSetup = void (*)();

    gaFrontendAI() : enAI("gaFrontendAI") {}
    /// Running becomes false.
    ~gaFrontendAI() override;

    enAI* create() const override { return new gaFrontendAI(); }
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    void launchRace();

    /// Installed by the race launch; none fills nothing.
    static void setRaceSetup(RaceSetup setup);
    /// Ticks until the race scene loads; 0 when none is pending. One counter for every instance.
    static int32_t& launchCounter();
};

/// Stops the music request and starts the first front-end track at the music volume.
void playFrontendMusic();
/// True while the optional online service holds an invitation; always false with none installed.
bool isOnlineInvitePending();
