// gaRaceNetworkStarterAI: the peers waited for, the waiting display, the name tags and the release.
#include "game/race/gaRaceNetworkStarterAI.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEngineLock.h"
#include "engine/core/enResourceRef.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/gaLocal.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceVehicleTitles.h"

namespace {
// Holds back the start of a network race until the peers with the same game token are far enough
// along. Once the start camera is done, each update walks the peers, collects the names still
// waited for, fades their list in or out, and publishes state 7 (waiting) or 8 (ready) in the
// broker. On release the name tags are made; a client then starts the clock and removes itself,
// while the host stays for one more update.
const enName kSyncCounter("Network/SyncCounter");
const enName kHalfNonce("Network/HalfNonce");
const enName kGameToken("Network/GameToken");
const enName kSyncState("Network/SyncState");
const enName kBrowse("Network/Browse");
const enName kSyncActive("Race/NetworkSyncActive");
const enName kPauseMenu("Race/PauseMenu/Enabled");
const enName kLive("Network/XboxLive/Enabled");
constexpr int32_t kWaiting = 7, kReady = 8;
constexpr int32_t kGraceStart = 3;
constexpr float kAlphaStep = 0.07f;
constexpr int kTitleFont = 13, kNameFont = 14;
constexpr int32_t kMaxCars = 16;

// The host is the machine whose own half nonce equals the session's host id; it is looked up anew
// on each call.
bool hosts(const gaNetworkSession& s) { return s.hostId == enBroker::instance().getInt(kHalfNonce); }

void drawText(en2d* part, int font, const char* text, float x, float y, const float* c) {
    part->setModel(enResourceRef::fromPath(gaLocal::instance().fontPath(font)));
    part->setRecordColour(c[0], c[1], c[2], c[3]);
    part->setPosition(x, y, 0.0f);
    part->addText(text);
}
// Measures with the font the part holds at that moment, so the caller must set the font model
// first. Without a font the width is 0.
int32_t textWidth(en2d* part, const char* text) {
    const enFont* font = enUI2dHelper::fontOf(part);
    int32_t w = 0, h = 0;
    if (font) font->measureText(text, w, h);
    return w;
}
}  // namespace

// The waiting display is an entity of its own, kept by handle, so later code has to test what the
// handle gives.
void gaRaceNetworkStarterAI::start(enEgg* egg) {
    (void)egg;
    enBroker::instance().setInt(kSyncCounter, 0);
    enEgg* waiting = new enEgg();
    waiting->setName(enName("NetworkCountdownTimer"));
    en2d* part = new en2d();
    waiting->set2d(part);
    waiting->setDrawPriority(14);
    part->addText(gaLocal::instance().text(201, 5));
    m_waitingEgg = waiting->handle();
}

void gaRaceNetworkStarterAI::update(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    const int32_t token = broker.getInt(kGameToken);
    ++m_updates;
    // Until then no peer is looked at and no sync state is published.
    if (m_updates < kSettleUpdates || race.getStartCameraState(0)) return;

    gaNetworkSession& session = gaNetworkSession::instance();
    bool ready = true;
    // Rebuilt each update, so a peer that has caught up drops off the displayed list.
    m_waiting.clear();
    {
        // The peers are read and changed under the engine lock. The block ends before the drawing
        // and sending below.
        std::lock_guard<std::recursive_mutex> lock(enEngineMutex());
        const bool host = hosts(session);
        for (gaNetworkPeer& peer : session.peers) {
            if (!peer.active || !peer.connected || peer.gameToken != token) continue;
            bool wait = false;
            if (host) {
                switch (peer.syncState) {
                    case 0:
                    case 1:
                    case 4:
                        // The host gives up on peers in these states: once inactive they are
                        // neither waited for nor given a name tag.
                        peer.active = false;
                        break;
                    case 7:
                    case 8:
                    case 9:
                        // One grace counter serves all peers. With a single peer it goes 2, 1, 0,
                        // so two updates wait and the third passes; with two peers the first
                        // update uses up 2 and 1, and the second no longer waits.
                        if (m_grace == kUnusedGrace) m_grace = kGraceStart;
                        if (m_grace != 0) --m_grace;
                        wait = m_grace > 0;
                        break;
                    default:
                        wait = true;
                        break;
                }
            } else if (peer.gameToken == session.hostId && !peer.left) {
                // The host until it has released the start; another client only while it loads: two clients
                // that each waited for the other's release would wait for ever.
                const bool isHost = peer.halfNonce == session.hostId;
                wait = isHost ? peer.syncState != kReady : peer.syncState != kWaiting && peer.syncState != kReady;
                // Done after wait is worked out, so the peer still holds up this update; later
                // ones skip it while it stays inactive.
                if (peer.syncState == 0) peer.active = false;
            }
            if (wait) {
                m_waiting.push_back(peer.name);
                ready = false;
            }
        }
    }

    // Every update takes off 0.07 and a displayed one adds 0.14, a net rise of 0.07. From 0 the
    // drawn values run 0.14, 0.21, 0.28 and so on up to 1.
    m_alpha = std::clamp(m_alpha - kAlphaStep, 0.0f, 1.0f);
    enEgg* waitingEgg = m_waitingEgg.get();
    if (broker.getBool(kSyncActive)) {
        // Counts only updates with the sync flag set, so a short wait shows nothing.
        if (++m_waitCount > kWaitBeforeDisplay) {
            m_alpha = std::clamp(m_alpha + 2 * kAlphaStep, 0.0f, 1.0f);
            drawWaiting();
        }
    } else if (waitingEgg && waitingEgg->part2d()) {
        waitingEgg->part2d()->flags2d = uint8_t(waitingEgg->part2d()->flags2d & ~EN2D_VISIBLE);
    }

    // Only the host sets m_done, in the update before this one.
    if (m_done) {
        if (waitingEgg) waitingEgg->kill();
        if (egg) egg->kill();
        broker.setBool(kSyncActive, false);
        return;
    }
    if (!ready) {
        // Other clients stop waiting for this machine at state 7, but clients wait for the host
        // until it reaches 8.
        broker.setInt(kSyncState, kWaiting);
        return;
    }
    gaNetworkCarInput::instance().reset();
    broker.setBool(kBrowse, false);
    // Written before sendSessionInfo(), so anything that call reads from the broker already says
    // ready.
    broker.setInt(kSyncState, kReady);
    session.sendSessionInfo();
    // Reached once: the host returns at m_done next time, and a client's entity is killed below.
    makeTags(token);
    if (hosts(session)) {
        m_done = true;
        return;
    }
    if (egg) egg->kill();
    if (waitingEgg) waitingEgg->kill();
    broker.setBool(kSyncActive, false);
    session.startClock();
}

void gaRaceNetworkStarterAI::drawWaiting() {
    enEgg* egg = m_waitingEgg.get();
    en2d* part = egg ? egg->part2d() : nullptr;
    if (!part) return;
    // The text is rebuilt on each call, because both the names and the alpha change between
    // updates.
    part->reset();
    if (enBroker::instance().getBool(kPauseMenu))
        part->flags2d = uint8_t(part->flags2d & ~EN2D_VISIBLE);
    else
        part->flags2d = uint8_t(part->flags2d | EN2D_VISIBLE);
    part->transform = enMatrix44::identity();
    part->drawMode = 2;
    const float white[4] = {1, 1, 1, m_alpha};
    drawText(part, kTitleFont, gaLocal::instance().text(201, 5), 518.0f, 264.0f, white);
    const float shadow[4] = {0, 0, 0, m_alpha};
    const float name[4] = {1, 0.9f, 0.9f, m_alpha};
    for (size_t k = 1; k <= m_waiting.size(); ++k) {
        const char* text = m_waiting[k - 1].c_str();
        // Needed before textWidth(), as the part still holds the title font on the first pass.
        part->setModel(enResourceRef::fromPath(gaLocal::instance().fontPath(kNameFont)));
        const float w = float(textWidth(part, text));
        // Names are right-aligned by subtracting their width. A first name 80 wide has its shadow
        // at 518, 246 and its text at 516, 248; the second name's text is at y 236. The shadow is
        // added first so that the name comes after it.
        drawText(part, kNameFont, text, 598.0f - w, 258.0f - 12.0f * float(k), shadow);
        drawText(part, kNameFont, text, 596.0f - w, 260.0f - 12.0f * float(k), name);
    }
    ++part->settingsRevision;
}

void gaRaceNetworkStarterAI::makeTags(int32_t token) {
    gaNetworkSession& session = gaNetworkSession::instance();
    const bool live = enBroker::instance().getBool(kLive);
    std::lock_guard<std::recursive_mutex> lock(enEngineMutex());
    for (const gaNetworkPeer& peer : session.peers) {
        if (peer.gameToken != token || !peer.active || !peer.connected) continue;
        // The index goes into the entity name and on to the titles; the range also keeps "Title15"
        // well within the 16-byte buffer.
        if (peer.carIndex < 0 || peer.carIndex >= kMaxCars) {
            std::printf("gaRaceNetworkStarterAI: peer car index %d is outside 0..15; no name tag\n", peer.carIndex);
            continue;
        }
        std::string text = peer.name;
        // A rating of -1 means none to show; otherwise the tag reads like "Name (1500)".
        if (live && peer.rating != -1) text += " (" + std::to_string(peer.rating) + ")";
        char name[16];
        std::snprintf(name, sizeof name, "Title%d", peer.carIndex);
        gaRaceVehicleTitles* titles = gaRaceVehicleTitles::installed();
        if (!titles) continue;  // no HUD: no tags
        enEgg* tagEgg = new enEgg();
        tagEgg->setName(enName(name));
        // A tag that couldn't be attached is removed, so no stray entity remains.
        if (!titles->attachNetworkTitle(tagEgg, peer.carIndex, text.c_str())) tagEgg->kill();
    }
}
