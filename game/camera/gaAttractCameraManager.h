// The television-style camera manager of attract races: cycles through a fixed set of shots of one car,
// alternating between the trackside and bumper shots and the shots from ahead of the car, each held for
// its time; the replay viewer can step through the shots by hand and follow another car.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"
#include "game/camera/gaCameraManager.h"

class gaBlendCameraBehaviour;
class gaCamera;
class gaDriverManager;

class gaAttractCameraManager : public gaCameraManager {
public:
    static constexpr int32_t kMain = 0;
    static constexpr int32_t kSfx = 1;
    static constexpr int32_t kNotifyTicks = 45;  // a trackside shot keeps its marker for its last ticks

    gaAttractCameraManager();
    ~gaAttractCameraManager() override;

    void update(enEgg* director) override;
    void init(enEgg* director) override;
    void setCameraId(int32_t id) override { cameraId = id; }

    /// The shots of the table for the followed car.
    void buildShots();
    /// Follows car n (clamped to the race's cars) and builds the shots again for it.
    void selectCar(int32_t n);

    struct Group {
        int32_t current = -1;
        int32_t first = 0;
        int32_t count = 0;
    };

    std::vector<std::unique_ptr<gaCamera>> shots;
    std::vector<std::string> internalNames;
    std::vector<std::string> displayTexts;
    std::vector<int32_t> holdTimes;
    int32_t tickInShot = 1;
    int32_t cameraId = 0;
    std::unique_ptr<gaCamera> outputCamera;
    gaBlendCameraBehaviour* blend = nullptr;  // owned by the output camera
    int32_t currentGroup = kMain;
    Group groups[2];
    int32_t displayedShot = -1;
    bool firstUpdate = true;
    enName resetKey;
    enName followedCar;
    int32_t lastReset = 0, lastCarNumber = 0;
    bool manualMode = false;
    int32_t manualShot = 0;
    bool forceCut = true;

protected:
    /// The shot a group advances to.
    virtual int32_t nextShot(int32_t group);
    /// Before the other group is advanced to at a shot's end.
    virtual void beforeSwitch(int32_t group) { (void)group; }
    /// Whether the trackside shots are told to hold their marker near a shot's end.
    virtual bool notifiesShots() const { return true; }

private:
    void addShot(gaCamera* camera, const char* internalName, int32_t textId, int32_t hold);
    void advance(int32_t group);
    void holdOrSwitch(int32_t group);
    void show(int32_t shot);
    gaDriverManager* driverManager() const;

    enEggHandle m_driverManager;
};
