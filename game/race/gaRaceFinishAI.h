// The race finish: decides by "Race/FinishingType" when the race is over, marks the cars' finishes, and then
// ends the race: finish music, the HUD's entities removed, the exit type, and the results screen or the way
// back to the front end.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaRaceFinishAI : public enAI {
public:
    static constexpr int32_t kMaxCars = 16;
    static constexpr float kAttractFadeSeconds = 0.9f;
    static constexpr float kTimeLimit = 1500.0f;  // 25 minutes: a race of every car ends here

    gaRaceFinishAI() : enAI("gaRaceFinishAI") {}

    enAI* create() const override { return new gaRaceFinishAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    bool over() const { return m_over; }
    bool waitingForFade() const { return m_waitingForFade; }
    int32_t rule() const { return m_rule; }

private:
    bool finishedFlag(int32_t racer) const;
    bool isHuman(int32_t racer) const { return m_playerType[racer] == 1 || m_playerType[racer] == 3; }
    bool applyRule(enEgg* egg);
    void endRace();

    int32_t m_rule = 0;
    int32_t m_racers = 0;
    int32_t m_networkPlayers = 0;
    int32_t m_humans = 0;
    bool m_over = false;
    bool m_waitingForFade = false;
    bool m_killed = false;
    int32_t m_playerType[kMaxCars] = {};
};
