// A car's controls record: the mailbox between whatever drives the car (player controller,
// computer driver, replay, network) and the vehicle, with steering, throttle, brake and handbrake
// as the small integers the vehicle and the replay use. Published as "Controller/Car%d".
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enMatrix44.h"
#include "engine/core/enXmlData.h"
#include "platform/input/wsInputClient.h"

class ControllerCarBrokerAccess;

class gaCarControls : public wsInputClient {
public:
    enum Latched : int { LATCH_GEAR_UP = 0, LATCH_GEAR_DOWN = 1, LATCH_RESET = 2, LATCH_REVERSE = 3 };

    /// A client of kind 0 for the car; stores an access to itself under "Controller/Car%d".
    explicit gaCarControls(int carIndex);
    /// Also empties "Controller/Car%d" when it still leads here, and leaves every access to this
    /// record pointing at nothing, so no reader reaches the record after the car is gone.
    ~gaCarControls() override;

    int carIndex() const { return index(); }

    /// Keeps the float always; the byte only while the game runs and the race is under way.
    void setThrottle(float v);
    void setBrake(float v);
    void setHandbrake(float v);
    void setSteering(float v);
    void setSteeringRaw(int32_t v);
    /// A latched button is true only while held and first pressed outside a pause.
    bool setLatchedFlag(int which, bool input);

    /// True while the game is not paused (the entity manager's frozen flag is clear).
    static bool notPaused();
    /// True once "Replay/ReallyStartReplay" is set.
    static bool running();

    /// The key the record is published under.
    static enName brokerKey(int carIndex);

    enMatrix44 resetTransform;
    float minSteeringSpeed = 0.0f;
    float maxSteeringSpeed = 0.0f;
    float steeringScale = 0.0f;
    float maxSteering = 0.0f;
    float forwardSpeed = 0.0f;
    float throttleValue = 0.0f;
    int32_t steeringChange = 0;
    int32_t previousSteeringChange = 0;
    int32_t driverValue = 0;
    int16_t steering = 0;
    uint8_t throttle = 0;
    uint8_t brake = 0;
    uint8_t handbrake = 0;
    uint8_t gearUp = 0;
    uint8_t gearDown = 0;
    uint8_t gearHold = 0;
    uint8_t changeView = 0;
    uint8_t lookBack = 0;
    uint8_t reverse = 0;
    uint8_t fire = 0;
    uint8_t reset = 0;
    uint8_t tractionControl = 0;
    uint8_t pause = 0;
    uint8_t inputChanged = 0;
    uint8_t latches[4] = {};
    /// Cleared when the car's input device goes away; a car whose player has a device pauses the game while
    /// it is clear. Set at construction, so a record nobody drives does not pause.
    uint8_t controllerPresent = 1;

private:
    friend class ControllerCarBrokerAccess;
    /// setSteeringRaw's store once its pause and replay checks have passed.
    void storeSteering(int32_t v);
    std::vector<ControllerCarBrokerAccess*> m_accesses;  // every access that leads here
};

/// The broker value through which a car's controls record is found. It never owns the record.
class ControllerCarBrokerAccess : public enXmlData {
public:
    ControllerCarBrokerAccess();
    explicit ControllerCarBrokerAccess(gaCarControls* record);
    ~ControllerCarBrokerAccess() override;

    enXmlData* create() const override { return new ControllerCarBrokerAccess(); }
    /// Another access to the same record.
    enXmlData* clone() const override { return new ControllerCarBrokerAccess(m_record); }
    /// Never written to a settings file.
    enXmlNode* writeFields() const override { return nullptr; }
    void readFields(const enXmlNode* element) override { (void)element; }

    /// The record, or null once the car is gone.
    gaCarControls* record() const { return m_record; }
    /// The record published for a car, or null.
    static gaCarControls* find(int carIndex);

private:
    friend class gaCarControls;
    void attach(gaCarControls* record);
    gaCarControls* m_record = nullptr;
};
