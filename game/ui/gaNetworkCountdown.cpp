// gaNetworkCountdown: the count, its texts, the peers' counts, the white fade and the start check.
#include "game/ui/gaNetworkCountdown.h"

#include <cstdio>
#include <mutex>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enEngineLock.h"
#include "engine/core/enString.h"
#include "engine/ui/gaLocal.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaTransitionFadeAI.h"
#include "game/frontend/gaFEScreenBase.h"

namespace {
// Runs the countdown to a network race and keeps host and clients in step. The host lowers its own
// count and publishes it, while a client copies the count of the peer whose half nonce equals its
// game token. Once under a second is left both sides take the selected car, announce a new sync
// state and start a white fade. updateFade() then waits for the fade and lets verifyStart() choose
// between the loading screen and a lost session.
const enName kText("Frontend/NetworkHost/CountdownText");
const enName kText2("Frontend/NetworkHost/CountdownText2");
const enName kSyncCounter("Network/SyncCounter");
const enName kGameToken("Network/GameToken");
const enName kHalfNonce("Network/HalfNonce");
const enName kSyncState("Network/SyncState");
const enName kNumPlayers("Network/numPlayers");
const enName kLive("Network/XboxLive/Enabled");
const enName kFader("ScreenFader");
constexpr int32_t kSecond = 30;
constexpr int32_t kFadeTick = 29;  // the host fades on reaching this count
constexpr int32_t kMaxPlayers = 16;
constexpr int32_t kClientFading = 3, kHostFading = 5;

enBroker& broker() { return enBroker::instance(); }
void clearTexts() {
    enBroker& b = broker();
    b.setString(kText, "");
    b.setString(kText2, "");
    b.setInt(kSyncCounter, 0);
}
gaTransitionFadeAI* faderOf(enEgg* egg) {
    // The class is checked before the cast; an entity whose first behaviour is something else
    // gives null.
    enAI* b = egg ? egg->behaviour(0) : nullptr;
    return b && b->className == enName("gaTransitionFadeAI") ? static_cast<gaTransitionFadeAI*>(b) : nullptr;
}
void takeSelectedCar() {
    gaRaceData& race = gaRaceData::instance();
    enString car;
    car.assign(race.getNetworkSelectedCar());
    race.setCarName(0, car);
    race.setWheelType(0, car);
}
}  // namespace

gaNetworkCountdown& gaNetworkCountdown::instance() {
    static gaNetworkCountdown* countdown = new gaNetworkCountdown();  // never destroyed
    return *countdown;
}

void gaNetworkCountdown::reset() {
    clearTexts();
    // Assigning a fresh object also drops the attached screen and the waiting-text flag, so
    // attach() has to follow a reset.
    for (const enName& k : {kText, kText2, kSyncCounter}) broker().setScope(k, 0);
    *this = gaNetworkCountdown();
}

void gaNetworkCountdown::attach(gaFEScreenBase* screen, bool allow) {
    owningScreen = screen;
    allowWaitingText = allow;
}

void gaNetworkCountdown::startCountdown() {
    // A repeated call must not set a running count back to its full length.
    if (started) return;
    started = true;
    countdown = kTicks;
}

// Ends the count and removes the fader but, unlike reset(), keeps the attached screen.
void gaNetworkCountdown::stop() {
    clearTexts();
    countdown = 0;
    started = false;
    sessionLost = false;
    stallCounter = 0;
    fadeOutRequested = false;
    lastCountdown = 0;
    fading = false;
    if (enEgg* fader = enEggManager::instance().findByName(kFader)) fader->kill();
}

void gaNetworkCountdown::startFade() {
    enEgg* egg = enEggManager::instance().findByName(kFader);
    // An entity already killed, as by stop(), counts as absent and gets a replacement.
    if (egg && egg->isDead()) egg = nullptr;
    gaTransitionFadeAI* fade = faderOf(egg);
    if (!egg) {
        egg = new enEgg();
        egg->setName(kFader);
        fade = new gaTransitionFadeAI();
        egg->setBehaviour(0, fade);
    }
    if (fade) {
        fade->duration = 1.0f;
        // White throughout; alpha alone goes from 0 to 1.
        const float start[4] = {1, 1, 1, 0}, end[4] = {1, 1, 1, 1};
        for (int i = 0; i < 4; ++i) fade->startColour[i] = start[i], fade->endColour[i] = end[i];
        fade->restart();
    }
    faderLevel = 0.0f;
    stallCounter = kStall;
    fading = true;
}

void gaNetworkCountdown::update() {
    enBroker& b = broker();
    gaRaceData& race = gaRaceData::instance();
    gaNetworkSession& session = gaNetworkSession::instance();
    const int32_t token = b.getInt(kGameToken);
    const bool host = race.networkHalfNonceMatchesGameToken();
    // Held to the end of the update, since the peers are walked by an index whose limit is read
    // once.
    std::lock_guard<std::recursive_mutex> lock(enEngineMutex());
    const size_t n = session.peers.size();
    kicked = !host && token == session.kickToken;

    if (fading) {
        b.setString(kText, "");
        b.setString(kText2, "");
    } else if (countdown >= kSecond) {
        char text[128];
        // Whole seconds, rounded down: 89 ticks show 2 and 30 show 1. Below 30 the number
        // disappears.
        std::snprintf(text, sizeof text, "%s %d", gaLocal::instance().text(760, 8), countdown / kSecond);
        b.setString(kText, text);
        b.setString(kText2, text);
    } else {
        b.setString(kText, host && allowWaitingText ? gaLocal::instance().text(760, 7) : "");
        b.setString(kText2, "");
    }

    bool ourGameHasPeer = false;
    int32_t hostState = -1;
    for (size_t i = 0; i < n; ++i) {
        const gaNetworkPeer& peer = session.peers[i];
        if (!peer.active) continue;
        if (peer.gameToken == token) ourGameHasPeer = true;
        // The host needs no more than a peer in its game; a client goes on to read the peer that
        // is its host.
        if (host || peer.halfNonce != token) continue;
        hostState = peer.syncState;
        countdown = peer.syncCounter;
        if (countdown != 0) {
            started = true;
            if (countdown == lastCountdown) {
                // Each update with an unchanged count uses up one unit, and a change refills the
                // counter. From 3, the third unchanged update in a row marks the session lost.
                if (stallCounter-- == 1) sessionLost = true;
            } else {
                stallCounter = kStall;
            }
            lastCountdown = countdown;
        }
    }

    if (!host) {
        // Tests for below a second, not for one exact count, because a client may miss values
        // between the host's messages. The sync state and the fading flag keep it from firing
        // twice.
        if (race.getNetworkSyncState() != kClientFading && started && countdown < kSecond && !fading) {
            takeSelectedCar();
            race.setNetworkSyncState(kClientFading);
            session.sendSessionInfo();
            startFade();
        }
        // The client's own fade is not enough: the start is held until the host reports one of
        // these states.
        if (fading && (hostState == 6 || hostState == 7)) fadeOutRequested = true;
        return;
    }
    if (!started) return;
    // With no active peer left in the game the host calls the countdown off.
    if (!ourGameHasPeer) {
        stop();
        return;
    }
    if (countdown != 0) --countdown;
    // The host's count drops by one per update and rests at 0, so it meets this value once per
    // countdown.
    if (countdown == kFadeTick) {
        takeSelectedCar();
        // Set before sending, so that the message goes out after the state has changed.
        race.setNetworkSyncState(kHostFading);
        session.sendSessionInfo();
        startFade();
        fadeOutRequested = true;
    }
    b.setInt(kSyncCounter, countdown);
}

bool gaNetworkCountdown::updateFade() {
    if (!fadeOutRequested) return false;
    enEgg* egg = enEggManager::instance().findByName(kFader);
    gaTransitionFadeAI* fade = faderOf(egg);
    // A missing or dead fader counts as finished, otherwise the start would wait for a fade that
    // cannot end.
    faderLevel = egg && !egg->isDead() ? (fade ? fade->level : 0.0f) : 1.0f;
    if (faderLevel > 0.99f) {
        broker().setInt(kSyncCounter, 0);
        verifyStart();
        fadeOutRequested = false;
    }
    return true;
}

// The host passes straight to the screen change. A client first checks that every car's nonce is
// its own or some peer's, and that its own is among them. Three cars with one unknown nonce give 2
// matches against 3, and the session counts as lost.
void gaNetworkCountdown::verifyStart() {
    enBroker& b = broker();
    if (!gaRaceData::instance().networkHalfNonceMatchesGameToken()) {
        const int32_t m = b.getInt(kNumPlayers);
        if (m < 0 || m > kMaxPlayers) {
            std::printf("gaNetworkCountdown: Network/numPlayers %d is outside 0..16; the start fails\n", m);
            fadeOutRequested = false;
            sessionLost = true;
            return;
        }
        const int32_t own = b.getInt(kHalfNonce);
        int32_t matched = 0;
        bool found = false;
        std::lock_guard<std::recursive_mutex> lock(enEngineMutex());
        for (int32_t i = 0; i < m; ++i) {
            char key[40];
            std::snprintf(key, sizeof key, "Network/Car%d/RaceNonce", i);
            const int32_t nonce = b.getInt(enName(key));
            if (nonce == own) {
                ++matched;
                found = true;
                continue;
            }
            for (const gaNetworkPeer& peer : gaNetworkSession::instance().peers)
                if (peer.halfNonce == nonce) {
                    ++matched;
                    // Stops at the first match, so two peers with the same nonce cannot count one
                    // car twice.
                    break;
                }
        }
        // The second test also rejects zero cars, where 0 matches of 0 would pass.
        if (matched != m || !found) {
            fadeOutRequested = false;
            sessionLost = true;
            return;
        }
    }
    // With the live key set, or without an attached screen, no screen is chosen here.
    if (!b.getBool(kLive) && owningScreen) owningScreen->setNextScreen(kLoadingScreen);
}
