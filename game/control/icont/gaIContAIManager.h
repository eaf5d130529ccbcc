// The behaviour that drives every car of a race not driven by a local player's input: computer opponents,
// police cars and a local player's car under auto-drive. Owns the drivers and the controllers they share,
// updates the traffic grid each tick, samples the leader's pace and hands cars to auto-drive and back.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"
#include "game/control/icont/gaIContPathBuilder.h"
#include "game/control/icont/gaIContPedalController.h"
#include "game/control/icont/gaIContSpeedController.h"
#include "game/control/icont/gaIContSteerController.h"
#include "game/control/icont/gaIContStuckController.h"

class gaIContDriver;
class gaIContTrafficGrid;

class gaIContAIManager : public enAI {
public:
    static constexpr const char* kClassName = "gaIContAIManager";

    gaIContAIManager();
    /// Frees the drivers and controllers, and the traffic grid and track path model, so each race builds them anew.
    ~gaIContAIManager() override;
    gaIContAIManager(const gaIContAIManager&) = delete;
    gaIContAIManager& operator=(const gaIContAIManager&) = delete;

    enAI* create() const override { return new gaIContAIManager(); }
    enXmlNode* writeProperties() const override;
    /// Reads "AI Skill" only.
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The first driver of player type 1, or null.
    const gaIContDriver* findFirstHumanDriver() const;
    void samplePace(gaIContDriver& first);
    /// The shared revving oscillator, advanced once per driver step.
    void advanceOscillator();

    const std::vector<std::unique_ptr<gaIContDriver>>& drivers() const { return m_drivers; }

    enName dataSetName{"DefaultFlow"};
    float skill = 0.0f;

    std::unique_ptr<gaIContPedalController> pedal;
    std::unique_ptr<gaIContSpeedController> speedController;
    std::unique_ptr<gaIContSteerController> steerController;
    std::unique_ptr<gaIContStuckController> stuckController;
    std::unique_ptr<gaIContPathBuilder> pathBuilder;

    float oscillator = -0.2f;
    float oscillatorStep = 0.0015f;
    int32_t oscillatorDirection = 1;

    std::vector<int32_t> lastAutoDrive;
    int32_t paceCountdown = 0;
    int32_t paceFinished = 0;
    float topSpeed = 40.0f;
    int32_t humanPlayers = 0;
    int32_t tickCounter = 0;
    float leaderSpeed = 0.0f, leaderTopSpeed = 0.0f, leaderRemainingTime = 0.0f;
    bool leaderPaceUnknown = false;  // car 0 has neither moved nor been timed yet

private:
    /// Makes the controllers (also done by start).
    void makeControllers();
    void autoDrive(gaIContDriver& driver);

    std::vector<std::unique_ptr<gaIContDriver>> m_drivers;

    friend class gaIContDriver;
};
