// The network lobby: up to four players with their cars, the host's course, removing a player, the
// clients' ready and the host's start, which the network countdown fades into the race launch.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenNetworkHostAI : public enAI {
public:
    static constexpr int32_t kScreen = 15;
    static constexpr int32_t kRows = 4;
    static constexpr int32_t kStart = 10, kVehicle = 11, kCourse = 12, kLeave = 16;
    static constexpr int32_t kPopupRemove = 20, kPopupMute = 21, kPopupLast = 23;
    static constexpr int32_t kHostLostAfter = 15;  // updates before a client looks for its host
    static constexpr float kRowFadeOut = 0.09f, kRowFadeIn = 0.22f, kRowEmpty = 0.1f;
    static constexpr float kPulseStep = 0.35f;
    enum Popup : int32_t { kNoPopup = 0, kMessagePopup, kVoicePopup, kPlayerPopup };

    gaFEScreenNetworkHostAI() : enAI("gaFEScreenNetworkHostAI") {}
    ~gaFEScreenNetworkHostAI() override;
    enAI* create() const override { return new gaFEScreenNetworkHostAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The four rows' names and car texts, their fades and the quit pulse. Walks the peer table: call
    /// under the engine lock. Answers the number of rows shown.
    int32_t refreshRows();
    /// The rows' and the following button's paths.
    void layoutRows(int32_t shown);
    /// True when at least one active peer of the game is ready (state 3) and none is in another state.
    bool allReady() const;
    /// The car table index of the selected car, or -1.
    int32_t carIndex() const;

    std::unique_ptr<gaFEScreenBase> base;
    bool online = false;
    int32_t returnActive = 0;
    int32_t popup = kNoPopup, popupOption = 0, popupPlayer = 0;
    int32_t rowPeer[kRows] = {};  // the half nonce each row shows (0 for none; row 0 is this machine)
    bool ready = false;
    int32_t updates = 0;
    bool newIdOnLeave = false;
    bool firstTick = true;
    bool hostStartSeen = false;
    int32_t lastHostState = -1;
    float rowFade[kRows] = {1, 0, 0, 0};
    float pulseAngle = 0;
    float quitBrightness = 1;
};
