// gaFEScreenNetworkHostAI: the lobby's start, the rows refreshed from the peer table each tick, readiness,
// the buttons' results and the way out to the games list.
#include "game/frontend/gaFEScreenNetworkHostAI.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enEngineLock.h"
#include "engine/core/enRandom.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendTables.h"
#include "game/ui/gaNetworkCountdown.h"

using namespace gaFEScreenHelpers;

namespace {
const enName kLive("Network/XboxLive/Enabled");
const enName kApply("Frontend/Network/ApplyChoose");
const enName kVehicleId("Frontend/Network/SelectedVehicleID");
const enName kColourId("Frontend/Network/SelectedVehicleColourID");
const enName kCourseId("Frontend/Network/SelectedCourseID");
const enName kSessionLost("Frontend/Network/SessionLost");
const enName kHostKicked("Frontend/Network/HostKicked");
const enName kActivity("Frontend/Network/Activity");
const enName kBandwidth("Network/BandwidthWarning");
const enName kMessage("Dialog/MessageText");
const enName kEra("Frontend/CarSelect/Era");
const enName kEraLocked("Frontend/CarSelect/EraLocked");
const enName kSyncCounter("Network/SyncCounter");
const enName kLastButton("Frontend/NetworkHost/LastButton");
const enName kRaceString("Frontend/NetworkHost/CurrentRaceString");
const enName kRaceString2("Frontend/NetworkHost/CurrentRaceString2");
const enName kSlots("Frontend/NetworkHost/CurrentSlotsString");
const enName kSlots2("Frontend/NetworkHost/CurrentSlotsString2");
const enName kWarning("Frontend/NetworkHost/WarningText");
constexpr int32_t kNetworkGames = 14, kCarChoice = 58, kTrackChoice = 7, kEmptyScreen = 0;
constexpr int32_t kFirstActive = 10;
constexpr int32_t kHostState = 1, kJoined = 2, kReady = 3, kFading = 5, kResults = 9;
constexpr int32_t kChoosingCar = 2;  // a peer's selected screen while it is on the car choice
constexpr int32_t kLobbyGroup = 4;
constexpr int32_t kMaxPlayers = 4;
constexpr int32_t kBuiltInNames = 7;  // the draw gives 0..6

enBroker& broker() { return enBroker::instance(); }
enName numbered(const char* format, int32_t n) {
    char key[80];
    std::snprintf(key, sizeof key, format, int(n));
    return enName(key);
}
// A missing car may come as null, as an empty text or as the word "Null" in any case.
bool emptyCar(const char* car) { return !car || !*car || strcasecmp(car, "Null") == 0; }
/// The car text of a row: the car's display name, or "SELECTING CAR" without a car.
std::string carText(const char* car) {
    if (emptyCar(car)) return gaLocal::instance().text(15, 2);
    const gaFrontendTables& tables = gaFrontendTables::instance();
    const int32_t i = tables.carIndexByName(car);
    // A name that is not in the tables, as a peer might send, is shown like a missing car instead
    // of indexing the table with -1.
    return i >= 0 ? tables.carDisplayName(i).c_str() : gaLocal::instance().text(15, 2);
}
void setColourOf(const char* name, float r, float g, float b, float a) {
    enEgg* e = liveEntity(name);
    if (e && e->part2d()) e->part2d()->setColour(r, g, b, a);
}
// The remainder of a negative number is negative in C++, so count is added before the second one:
// wrap(-1, 5) goes from -1 to 4. count must not be 0.
int32_t wrap(int32_t v, int32_t count) { return (v % count + count) % count; }
}  // namespace

gaFEScreenNetworkHostAI::~gaFEScreenNetworkHostAI() {
    // An instance that was not started, such as one just made by create, has nothing to undo and
    // must not touch the session or the lobby's entities.
    if (!base) return;
    // Set when a host leaves with back; the new id is made as the screen goes away and not at the
    // button press.
    if (newIdOnLeave) gaNetworkSession::instance().makeLocalId();
    enEggManager::instance().killGroup(kLobbyGroup);
}

int32_t gaFEScreenNetworkHostAI::carIndex() const {
    // Gives -1 while no known car is chosen; the left and right step in update relies on that.
    return gaFrontendTables::instance().carIndexByName(gaRaceData::instance().getNetworkSelectedCar());
}

void gaFEScreenNetworkHostAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    enBroker& b = broker();
    gaRaceData& race = gaRaceData::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    gaNetworkSession& session = gaNetworkSession::instance();
    const gaFrontendTables& tables = gaFrontendTables::instance();
    online = b.getBool(kLive);
    enUIState::instance().setActive(kFirstActive);
    returnActive = kFirstActive;
    session.resetRace();
    race.setNetworkBrowse(true);
    race.setNetworkSelectedScreen(0);
    b.setBool(kSessionLost, false);
    // Quitting a race leads to the games list, finishing one leads back to this lobby.
    fe.setReturnScreenQuit(kNetworkGames);
    fe.setReturnScreenRaceComplete(kScreen);
    // The countdown gets a bare pointer to this screen's base, which the screen still owns. The
    // games list detaches it again in its own start.
    gaNetworkCountdown::instance().attach(base.get(), true);

    const bool host = race.networkHalfNonceMatchesGameToken();
    // Set anew on each start, so a player who was ready comes back from another screen as merely
    // joined.
    race.setNetworkSyncState(host ? kHostState : kJoined);
    setShown("JoinHeader", !host);

    // -1 lies outside each range tested below, so a key that holds it leaves the choice in the
    // race data alone.
    for (enName k : {kVehicleId, kColourId, kCourseId}) intKey(k, -1);
    // With the flag set, the race data already holds the new choice and is only brought into
    // range. Otherwise the choice that update kept in the three keys before leaving is put back.
    if (boolKey(kApply, false)) {
        if (emptyCar(race.getNetworkSelectedCar())) race.setNetworkSelectedCar("");
        const int32_t colour = race.getNetworkCarColour();
        // A colour outside the table is replaced by a random one, and a course outside the track
        // list by course 0.
        if (colour < 0 || colour >= tables.colourCount()) race.setNetworkCarColour(tables.randomColour());
        const int32_t course = race.getNetworkSelectedCourse();
        if (course < 0 || course >= gaFrontendTables::kTrackCount) race.setNetworkSelectedCourse(0);
    } else {
        const int32_t car = b.getInt(kVehicleId), colour = b.getInt(kColourId), course = b.getInt(kCourseId);
        if (car >= 0 && car < tables.carCount()) race.setNetworkSelectedCar(tables.carName(car).c_str());
        if (colour >= 0 && colour < tables.colourCount()) race.setNetworkCarColour(colour);
        if (course >= 0 && course < gaFrontendTables::kTrackCount) race.setNetworkSelectedCourse(course);
    }
    // The flag counts for one start only; the next one goes by the kept keys unless it is set
    // again.
    setBoolKept(kApply, false);

    b.setBool(kActivity, false);
    b.setBool(kBandwidth, false);
    setShown("Template", false);
    killEggByName("LiveCountdownText");
    popup = kNoPopup;
    b.setString(kMessage, "");
    enEggManager::instance().setGroupVisibility(kLobbyGroup, 0, 0);

    if (!online) {
        const enString name = fe.getPlayerName(0);
        // A LAN player still called "Player 1" gets one of the seven built-in names, so that the
        // rows can be told apart. The session is refreshed after the name is stored, not before.
        if (strcasecmp(name.c_str(), "Player 1") == 0) {
            const int32_t n = enRandom::instance().nextInt(0, kBuiltInNames);
            fe.setPlayerName(0, enString(gaLocal::instance().text(764, n)));
            session.refreshLocalName();
        }
    }
    clearMouseTargets();
}

// True when at least one other player is in this game and all of them are ready. A host alone gets
// false, and one player who is still choosing is enough for false. It walks the peer table, so the
// caller holds the engine lock.
bool gaFEScreenNetworkHostAI::allReady() const {
    const gaNetworkSession& session = gaNetworkSession::instance();
    const int32_t token = gaRaceData::instance().getNetworkGameToken();
    bool anyReady = false;
    for (const gaNetworkPeer& peer : session.peers) {
        // Leaves out idle entries, players of other games and the host, whose half nonce is the
        // token itself.
        if (!peer.active || peer.gameToken != token || peer.halfNonce == token) continue;
        if (peer.syncState == kReady) anyReady = true;
        else return false;
    }
    return anyReady;
}

// Fills the rows from the session and returns how many are visible, for layoutRows. Row 0 is the
// local player and the rest are the peers of this game in table order, so later players move up
// when one leaves. Needs the engine lock.
int32_t gaFEScreenNetworkHostAI::refreshRows() {
    enBroker& b = broker();
    gaRaceData& race = gaRaceData::instance();
    const gaNetworkSession& session = gaNetworkSession::instance();
    const gaLocal& local = gaLocal::instance();
    const gaFrontendTables& tables = gaFrontendTables::instance();
    const bool host = race.networkHalfNonceMatchesGameToken();
    const int32_t token = race.getNetworkGameToken();

    for (int32_t row = 1; row < kRows; ++row) {
        // Each row loses a little here, and the rows with a peer gain some back below. A row whose
        // player has gone therefore fades out first and loses its text afterwards.
        rowFade[row] = std::max(0.0f, rowFade[row] - kRowFadeOut);
        if (rowFade[row] < kRowEmpty) {
            b.setString(numbered("Frontend/NetworkHost/ButtonPlayer%d", row), "");
            b.setString(numbered("Frontend/NetworkHost/Vehicle%d", row), "");
            b.setString(numbered("Frontend/Network/VehicleString%d", row), "");
            // 0 means that nobody is on the row, which keeps the player popup from opening on it.
            // This runs before the rows are filled, so a new player's row is written again below.
            rowPeer[row] = 0;
        }
    }
    const int32_t course = race.getNetworkSelectedCourse();
    b.setString(kRaceString, tables.trackDisplayName(course).c_str());
    b.setString(kRaceString2, local.text(760, 13));

    const int32_t own = race.getNetworkSyncState();
    const bool ownDimmed = own == kReady || own == kFading;
    // A ready player's row shows a fixed text instead of the car, and its name is drawn at half
    // brightness.
    const std::string ownCar = ownDimmed ? std::string(local.text(760, 10)) : carText(race.getNetworkSelectedCar());
    b.setString(numbered("Frontend/NetworkHost/ButtonPlayer%d", 0), session.localDisplayName().c_str());
    b.setString(numbered("Frontend/NetworkHost/Vehicle%d", 0), ownCar.c_str());
    b.setString(numbered("Frontend/Network/VehicleString%d", 0), ownCar.c_str());
    rowPeer[0] = session.halfNonce;
    const float ownLevel = ownDimmed ? 0.5f : 1.0f;
    setColourOf("ButtonPlayer0", ownLevel, ownLevel, ownLevel, 1.0f);

    int32_t row = 1;
    for (const gaNetworkPeer& peer : session.peers) {
        if (row >= kRows) break;
        // Unlike in allReady, the host is not left out, so a joined player sees the host as a row
        // too.
        if (!peer.active || peer.gameToken != token || peer.syncState == 0) continue;
        std::string car;
        // The results screen goes before the car choice, and both go before the car itself.
        if (peer.syncState == kResults) car = local.text(15, 4);
        else if (peer.screen == kChoosingCar) car = local.text(15, 3);
        else car = carText(peer.carName.c_str());
        // Names and car names from the network are only ever shown as text.
        b.setString(numbered("Frontend/NetworkHost/ButtonPlayer%d", row), session.peerDisplayName(peer).c_str());
        b.setString(numbered("Frontend/NetworkHost/Vehicle%d", row), car.c_str());
        b.setString(numbered("Frontend/Network/VehicleString%d", row), car.c_str());
        rowPeer[row] = peer.halfNonce;
        rowFade[row] = std::min(1.0f, rowFade[row] + kRowFadeIn);
        const bool dimmed = peer.syncState == kReady || peer.syncState == kFading;
        const float level = dimmed ? 0.5f : 1.0f;
        char name[24];
        std::snprintf(name, sizeof name, "ButtonPlayer%d", int(row));
        // The fade goes in as the alpha, the dimming as the brightness, so a ready player can fade
        // in and be dimmed at once.
        setColourOf(name, level, level, level, rowFade[row]);
        ++row;
    }
    int32_t shown = 1;
    for (int32_t r = 1; r < kRows; ++r)
        if (rowFade[r] >= kRowEmpty) shown = r + 1;

    if (!host || online) {
        b.setString(kSlots, "");
        b.setString(kSlots2, "");
    } else {
        char slots[16];
        // row has counted the local player and the listed peers, so a host with two guests shows
        // "3/4". Guests and online games show nothing here.
        std::snprintf(slots, sizeof slots, "%d/%d", int(row), int(kMaxPlayers));
        b.setString(kSlots, slots);
        b.setString(kSlots2, "");
    }
    pulseAngle += kPulseStep;
    // Swings the quit button between 0.6 and 1.0 of its brightness.
    quitBrightness = 0.8f + 0.2f * std::sin(pulseAngle);
    setColourOf("ButtonQuit", quitBrightness, quitBrightness, quitBrightness, 1.0f);
    b.setString(kWarning, "");
    return shown;
}

// Links the rows and the button under them for moving up and down. Row i is button i + 2, so row 0
// is button 2 and the last of three rows is button 4.
void gaFEScreenNetworkHostAI::layoutRows(int32_t shown) {
    const bool host = gaRaceData::instance().networkHalfNonceMatchesGameToken();
    // The first button under the rows that the player can use: the course for the host, the car
    // for a guest, and back for a ready guest, whose car button is switched off.
    const int32_t follower = host ? kCourse : ready ? kLeave : kVehicle;
    const char* followerName = host ? "SelectCourse" : ready ? "Back" : "SelectVehicle";
    for (int32_t i = 0; i < shown; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "ButtonPlayer%d", int(i));
        // Up from row i is button i + 1, which is the row before, and down is i + 3, the row
        // after. The first row has nothing above it and the last one leads to the follower.
        setPaths(name, i == 0 ? 0 : i + 1, 0, i + 1 < shown ? i + 3 : follower, 0);
    }
    // Below the follower the scene's order goes on: the car and start buttons, nothing under back.
    setPaths(followerName, shown + 1, 0, host ? kVehicle : ready ? 0 : kStart, 0);
}

void gaFEScreenNetworkHostAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    enBroker& b = broker();
    gaRaceData& race = gaRaceData::instance();
    gaNetworkSession& session = gaNetworkSession::instance();
    gaNetworkCountdown& countdown = gaNetworkCountdown::instance();
    const gaFrontendTables& tables = gaFrontendTables::instance();
    if (firstTick) {
        firstTick = false;
        for (const char* name : {"SelectCourse", "SelectVehicle", "StartRace", "Back"}) addMouseButton(name);
    }
    updateMouseCursor();
    base->applyPendingScreen();
    enEngineLock lock;  // the rows and the readiness walk the peer table the receive thread writes
    if (!online) countdown.update();

    const bool host = race.networkHalfNonceMatchesGameToken();
    // Only a guest who still has a game token counts as kicked; a host does not.
    const bool kicked = !host && countdown.wasKicked() && race.getNetworkGameToken() != 0;
    if ((countdown.isSessionLost() && countdown.allowWaitingText) || kicked) {
        // One reason is passed on, the kick before the loss; the games list reads it and shows the
        // matching text.
        b.setBool(kicked ? kHostKicked : kSessionLost, true);
        setShown("Template", true);
        setShown("logo", true);
        countdown.stop();
        base->setNextScreen(kNetworkGames);
        return;
    }
    layoutRows(refreshRows());
    // The rows are refreshed during the fade as well, but from here on nothing more is checked and
    // no button is read.
    if (countdown.updateFade() || base->hasNextScreen()) return;

    if (!host) {
        ++updates;
        const int32_t token = race.getNetworkGameToken();
        const gaNetworkPeer* hostPeer = nullptr;
        for (const gaNetworkPeer& peer : session.peers)
            if (peer.active && peer.halfNonce == token && peer.gameToken == token) hostPeer = &peer;
        // Kept from the last tick on which the host was in the table, so that it can still be
        // asked after the host has gone.
        if (hostPeer) lastHostState = hostPeer->syncState;
        // In states 5 to 7 the host is already starting the race, and its absence from the table
        // does not count as a lost session.
        const bool starting = lastHostState >= kFading && lastHostState <= 7;
        // A guest may have arrived before the host's entry, so a missing host counts only after
        // kHostLostAfter ticks.
        if (updates > kHostLostAfter && !hostPeer && !starting) {
            b.setBool(kSessionLost, true);
            base->setNextScreen(kNetworkGames);
            return;
        }
        // The host's start: the fade once; its count and states 6 and 7 the countdown follows itself.
        if (hostPeer && hostPeer->syncState == kFading && !hostStartSeen) {
            hostStartSeen = true;
            countdown.startFade();
        }
    }

    const bool everyoneReady = host && allReady();
    setButtonEnabled("SelectVehicle", !ready);
    setButtonEnabled("SelectCourse", host);
    b.setInt(kEra, race.getNetworkSelectedEra());
    b.setBool(kEraLocked, true);

    enUIState& ui = enUIState::instance();
    // Taken before the input is read, so left and right apply to the button that was active when
    // the tick began.
    const int32_t active = ui.active();
    const int32_t result = base->readButtonInput(true);
    const int32_t car = carIndex();
    // Saves car, colour and course under the keys from which start restores them. The car index is
    // looked up afresh, because car above is out of date once the car has been changed.
    const auto keepChoice = [&] {
        setIntKept(kVehicleId, carIndex());
        setIntKept(kColourId, race.getNetworkCarColour());
        setIntKept(kCourseId, race.getNetworkSelectedCourse());
    };
    switch (result) {
        case kStart:
            if (host) {
                // The host's start does nothing until allReady holds, so a host cannot start
                // alone.
                if (!everyoneReady) break;
                // The state changes before the session info goes out, so that the guests learn of
                // the start; they begin their own fade when they see it.
                race.setNetworkSyncState(kFading);
                session.sendSessionInfo();
                countdown.startFade();
                countdown.startCountdown();
                b.setInt(kSyncCounter, 0);
            } else if (!ready) {
                ready = true;
                race.setNetworkSyncState(kReady);
                for (const char* name : {"StartRace", "SelectVehicle", "SelectSettings", "SelectPlayers"}) setButtonEnabled(name, false);
            }
            break;
        case kVehicle:
            if (ready) break;
            // start runs again on the way back from the car choice and reads these keys, so they
            // have to be current before the screen changes.
            keepChoice();
            // The other players read this value from the peer and show this row as choosing a car.
            race.setNetworkSelectedScreen(kChoosingCar);
            base->setNextScreen(kCarChoice);
            break;
        case kCourse:
            if (!host) break;
            keepChoice();
            base->setNextScreen(kTrackChoice);
            break;
        case 13:
        case 14:
        case 15:
            b.setInt(kLastButton, result);
            setShown("Template", true);
            setShown("logo", true);
            base->setNextScreen(kEmptyScreen);
            break;
        case kLeave:
        case gaFEScreenBase::kBack:
            // With the popup open, back closes it and returns to the row it came from; only
            // without a popup does it leave the lobby.
            if (popup != kNoPopup) {
                popup = kNoPopup;
                for (int32_t k = 1; k <= 4; ++k) setShown(("PopupOption" + std::to_string(k)).c_str(), false);
                ui.setActive(returnActive);
                break;
            }
            if (host) newIdOnLeave = true;
            base->setNextScreen(kNetworkGames);
            break;
        case gaFEScreenBase::kLeft:
        case gaFEScreenBase::kRight: {
            const int32_t by = result == gaFEScreenBase::kRight ? 1 : -1;
            if (active == kVehicle && !ready) {
                // Each change of car also draws a new random colour.
                race.setNetworkCarColour(tables.randomColour());
                // Without a car, right begins with the first and left with the last one. Otherwise
                // the step wraps round at both ends of the table.
                race.setNetworkSelectedCar(tables.carName(car < 0 ? (by > 0 ? 0 : tables.carCount() - 1) : wrap(car + by, tables.carCount())).c_str());
                b.setInt(kLastButton, kVehicle);
                keepChoice();
            } else if (active == kCourse && host) {
                // Only the host can change the course; past the last one it goes on with the
                // first.
                race.setNetworkSelectedCourse(wrap(race.getNetworkSelectedCourse() + by, gaFrontendTables::kTrackCount));
                b.setInt(kLastButton, kCourse);
                keepChoice();
            }
            break;
        }
        default:
            // Buttons 3 to kRows + 1 are the rows of the other players, so button 4 is row 2.
            // Button 2, the host's own row, opens nothing, and neither does a row without a
            // player.
            if (host && result >= 3 && result <= kRows + 1 && popup == kNoPopup && rowPeer[result - 2] != 0) {
                // A joined player's row: the player popup about that player.
                popup = kPlayerPopup;
                // The player is remembered by half nonce and not by row, since the rows may move
                // up while the popup is open.
                popupPlayer = rowPeer[result - 2];
                returnActive = result;
                setShown("PopupOption1", true);
                setShown("PopupOption2", true);
                ui.setActive(kPopupRemove);
            } else if (result >= kPopupRemove && result <= kPopupLast && popup == kPlayerPopup) {
                popupOption = result;
                // The notice goes to the player the popup was opened for, even if someone else
                // stands on that row by now.
                if (result == kPopupRemove && host) session.sendRemoveNotice(popupPlayer);
                // Flips the voice flag of that player, so choosing it a second time undoes it. If
                // the player has left the table, nothing happens.
                if (result == kPopupMute)
                    for (gaNetworkPeer& peer : session.peers)
                        if (peer.halfNonce == popupPlayer) peer.voice = !peer.voice;
                // Whatever option was chosen, the popup closes and the selection goes back to the
                // player's row.
                popup = kNoPopup;
                for (int32_t k = 1; k <= 4; ++k) setShown(("PopupOption" + std::to_string(k)).c_str(), false);
                ui.setActive(returnActive);
            }
            break;
    }
}
