// The results screen after a race: the table of cars in finishing order as broker string lists (rebuilt
// every third tick so late finishers appear), the bonus-score texts, and the way on, over the frozen race or
// in the front end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenDynamicRaceResultsAI : public enAI {
public:
    static constexpr int32_t kScreen = 22;

    gaFEScreenDynamicRaceResultsAI() : enAI("gaFEScreenDynamicRaceResultsAI") {}
    enAI* create() const override { return new gaFEScreenDynamicRaceResultsAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// Writes the columns of the table from the race data (or the network session in network races).
    void rebuild();

    /// A time as "%d'%.2d.%.2d" (exactly 0 as 0.0001 s); a negative or non-finite time as "--:--:--".
    static void formatTime(float seconds, char* out, size_t size);

    /// One row of a network race's table.
    struct NetworkRow {
        float raceTime = 0, bestLap = 0;
        bool finished = false;
        const char* name = "";
        int32_t rating = 0;
        bool local = false, countedNotFinished = false;
        float orderingTime = 0;
        int32_t car = 0;
        int32_t score = 0;
        float total = 0;  // race time - score x 0.001
    };
    /// True when row a comes before row b.
    static bool networkRowBefore(const NetworkRow& a, const NetworkRow& b);

    std::unique_ptr<gaFEScreenBase> base;
    bool inGame = false;
    bool left = false;        // the way out ran
    int32_t ticks = 0;        // updates since start
    int32_t countdown = -1;   // attract or scripted-input ticks before the fade; -1 none
    bool fading = false;

private:
    void bonusTexts();
    void updateInGame();
    void updateFrontend();
    void leaveInGame(int32_t screen, bool retry);

    int32_t m_mode = 0;
    int32_t m_racers = 0;
    int32_t m_players = 0;
    int32_t m_finishingType = 0;
    bool m_bestLapFlag = false;
    bool m_firstUpdate = true;
};
