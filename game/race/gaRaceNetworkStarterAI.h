// The network start synchroniser: in a network race it holds the start until every machine is ready,
// shows "WAITING" with the names it waits for after a long wait, then puts name tags over the peers'
// cars and releases the countdown.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"

class gaRaceNetworkStarterAI : public enAI {
public:
    static constexpr int32_t kSettleUpdates = 10;
    static constexpr int32_t kWaitBeforeDisplay = 150;
    static constexpr int32_t kUnusedGrace = -10;

    gaRaceNetworkStarterAI() : enAI("gaRaceNetworkStarterAI") {}
    enAI* create() const override { return new gaRaceNetworkStarterAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    int32_t grace() const { return m_grace; }
    bool done() const { return m_done; }
    float alpha() const { return m_alpha; }
    const std::vector<std::string>& waitingFor() const { return m_waiting; }
    enEgg* waitingEntity() const { return m_waitingEgg.get(); }

private:
    void drawWaiting();
    void makeTags(int32_t token);

    int32_t m_grace = kUnusedGrace;
    bool m_done = false;
    int32_t m_updates = 0;
    enEggHandle m_waitingEgg;
    int32_t m_waitCount = 0;
    float m_alpha = 0.0f;
    std::vector<std::string> m_waiting;
};
