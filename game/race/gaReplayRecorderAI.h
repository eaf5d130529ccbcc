// The replay recorder: writes one frame a tick of the players' controls into the replay block, and
// publishes where and when each recorded car finished.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enAI.h"
#include "game/race/gaReplayBuffer.h"

class gaPhysicsManager;

class gaReplayRecorderAI : public enAI {
public:
    gaReplayRecorderAI();
    ~gaReplayRecorderAI() override;
    enAI* create() const override { return new gaReplayRecorderAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The entity "gaPhysicsManager"'s first behaviour, or null.
    static gaPhysicsManager* physicsManager();
    /// The manager's vehicle list holds a vehicle for the car.
    static bool vehicleExists(const gaPhysicsManager* manager, int32_t car);

    int32_t recordedCars() const { return m_recordedCars; }
    int32_t writeOffset() const { return m_writeOffset; }

private:
    int32_t m_recordedCars = 0;
    uint8_t* m_block = nullptr;
    int32_t m_frameStart = 0;
    int32_t m_writeOffset = 0;
    int32_t m_frameSize = 0;
    bool m_keyRecordsPending = true;
    bool m_full = false;
    uint32_t m_finishSeen = 0;
    std::vector<gaReplayFormat::CarValues> m_last;
};
