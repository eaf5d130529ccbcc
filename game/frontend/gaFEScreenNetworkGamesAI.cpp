// gaFEScreenNetworkGamesAI: discovery on entry, the games list rebuilt each tick, hosting, and the join
// request with its two-second wait for the host's answer.
#include "game/frontend/gaFEScreenNetworkGamesAI.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEngineLock.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendTables.h"
#include "game/ui/gaNetworkCountdown.h"

namespace {
const enName kHelper("Frontend/NetworkGames/HelperText");
const enName kNoSessions("Frontend/NetworkGames/NoSessionsText");
const enName kLostText("Frontend/NetworkGames/LostSessionText");
const enName kSessionLost("Frontend/Network/SessionLost");
const enName kHostKicked("Frontend/Network/HostKicked");
const enName kJoinAccept("Frontend/Network/JoinAccept");
const enName kDeclineAccept("Frontend/Network/DeclineAccept");
const enName kTokenRequest("Frontend/Network/TokenRequest");
const enName kHalfNonce("Network/HalfNonce");
const enName kLastButton("Frontend/NetworkHost/LastButton");
const enName kSyncCounter("Network/SyncCounter");
constexpr int32_t kMultiplayerSelect = 13, kNetworkHost = 15;
constexpr int32_t kHostState = 1, kJoinState = 2, kFullState = 4;
// In the order of the listed games: game n has button n here, and n + 1 in the numbered text and
// flag keys.
const char* const kJoinButtons[4] = {"NG_JoinGame1", "NG_JoinGame2", "NG_JoinGame3", "NG_JoinGame4"};
constexpr int32_t kJoinWidth = 200, kJoinHeight = 24;  // the join rows are text only: a fixed rectangle

enBroker& broker() { return enBroker::instance(); }
// The format must hold one %d. A key longer than the buffer would be cut short and so name a
// different entry.
enName numbered(const char* format, int32_t n) {
    char key[64];
    std::snprintf(key, sizeof key, format, int(n));
    return enName(key);
}
}  // namespace

void gaFEScreenNetworkGamesAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    gaNetworkCountdown& countdown = gaNetworkCountdown::instance();
    // Takes the countdown off the lobby's screen base, which the host screen attached and which
    // goes away with that screen.
    countdown.attach(nullptr, false);
    countdown.reset();
    enBroker& b = broker();
    b.setInt(kSyncCounter, 0);
    gaRaceData& race = gaRaceData::instance();
    race.setPlayer1Name(gaFrontendData::instance().getPlayerName(0).c_str());
    race.setNetworkBrowse(true);
    // State 0 and token 0 mean that this player is in no game; buildGamesList passes over peers
    // with either of them.
    race.setNetworkSyncState(0);
    race.setNetworkGameToken(0);
    gaFEScreenHelpers::defaultActive(kHost);
    gaNetworkSession& session = gaNetworkSession::instance();
    // The old peers go before the broadcast, so that the answers fill a fresh table; the other way
    // round, new answers could be dropped.
    session.closePeers();
    session.broadcastDiscovery();
    race.setNetworkSelectedScreen(0);
    // An answer or a request left from an earlier visit must not count for the next one.
    b.setBool(kJoinAccept, false);
    b.setBool(kDeclineAccept, false);
    b.setInt(kTokenRequest, 0);
    b.setString(kHelper, "");
    b.setInt(kLastButton, 0);
    killEggByName("ScreenFader");
    ticks = 0;
    answerTimer = 0;
    waiting = false;
    {
        // buildGamesList needs the engine lock; the block gives it back before the rest of the
        // start.
        enEngineLock lock;
        buildGamesList();
    }
    race.setNetworkCarColour(gaFrontendTables::instance().randomColour());
}

void gaFEScreenNetworkGamesAI::buildGamesList() {
    enBroker& b = broker();
    // All four texts are emptied first, so a game that has gone does not keep its name on a row.
    for (int32_t n = 0; n < kMaxGames; ++n) b.setString(numbered("Frontend/NG_JoinGame%d", n + 1), "");
    games.clear();
    const gaNetworkSession& session = gaNetworkSession::instance();
    for (const gaNetworkPeer& peer : session.peers) {
        if (int32_t(games.size()) >= kMaxGames) break;
        // Only peers that host, open or full, and that have a token make it into the list.
        if ((peer.syncState != kHostState && peer.syncState != kFullState) || peer.gameToken == 0) continue;
        const int32_t n = int32_t(games.size());
        // A name from the network is only ever shown as text.
        b.setString(numbered("Frontend/NG_JoinGame%d", n + 1), peer.name.c_str());
        full[n] = peer.syncState == kFullState;
        // The game stays in the list but cannot be chosen. A kickToken of 0 matches nothing,
        // because peers with token 0 are skipped above.
        refused[n] = peer.gameToken == session.kickToken;
        b.setBool(numbered("Frontend/Network/Game%dFull", n + 1), full[n]);
        b.setBool(numbered("Frontend/Network/Game%dBanned", n + 1), refused[n]);
        // The half nonce is what joinStep asks with and what becomes this player's game token,
        // since a host uses its own half nonce as the token. Entries of full and refused from
        // gameCount on are left over from earlier ticks and must not be read.
        games.push_back(peer.halfNonce);
    }
    gameCount = int32_t(games.size());
}

void gaFEScreenNetworkGamesAI::refreshButtons() {
    enUIState& ui = enUIState::instance();
    const int32_t lastListed = kJoinFirst + gameCount - 1;
    // When the list shrinks under the selection, it moves to the last listed game, or to back
    // without games. With two games the last row is button 4, so a selection on 6 moves to 4.
    if (ui.active() >= kJoinFirst && ui.active() > lastListed) ui.setActive(gameCount > 0 ? lastListed : kBackButton);
    for (int32_t n = 0; n < kMaxGames; ++n) {
        const bool listed = n < gameCount;
        // Full and refused games keep their name on the row but cannot be pressed.
        gaFEScreenHelpers::setButtonEnabled(kJoinButtons[n], listed && !full[n] && !refused[n]);
        const enString* name = broker().getString(numbered("Frontend/NG_JoinGame%d", n + 1));
        gaFEScreenHelpers::setText(kJoinButtons[n], listed && name ? name->c_str() : "");
    }
    broker().setString(kNoSessions, gameCount > 0 ? "" : gaLocal::instance().text(760, 2));
    const char* lost = "";
    // Being kicked goes before a lost session if both are set. The text stays for the first 180
    // ticks on this screen, about six seconds, and is emptied after that.
    if (broker().getBool(kHostKicked) && ticks < kLostTextTicks) lost = gaLocal::instance().text(760, 11);
    else if (broker().getBool(kSessionLost) && ticks < kLostTextTicks) lost = gaLocal::instance().text(760, 9);
    broker().setString(kLostText, lost);
}

// Runs in two phases. The first call with a listed game posts the request and starts the wait;
// after that update calls it each tick with -1, and the index is not looked at.
void gaFEScreenNetworkGamesAI::joinStep(int32_t index) {
    enBroker& b = broker();
    gaRaceData& race = gaRaceData::instance();
    if (!waiting) {
        // "UI/Active" - 3 chose the game: only a listed, open one is asked.
        if (index < 0 || index >= gameCount || full[index] || refused[index]) return;
        b.setBool(kJoinAccept, false);
        b.setBool(kDeclineAccept, false);
        chosen = games[size_t(index)];
        b.setInt(kTokenRequest, chosen);
        // update sets this selection again on each tick of the wait, so it cannot wander off the
        // chosen game.
        savedActive = enUIState::instance().active();
        waiting = true;
        answerTimer = kAnswerTicks;
        return;
    }
    --answerTimer;
    // Tested before the timeout and the refusal, so an acceptance that arrives on the last tick
    // still counts.
    if (b.getBool(kJoinAccept)) {
        waiting = false;
        race.setNetworkSyncState(kJoinState);
        // The token is now the host's half nonce and not this player's own, which is how the lobby
        // knows that this player has joined rather than hosts.
        race.setNetworkGameToken(chosen);
        b.setBool(kJoinAccept, false);
        b.setBool(kDeclineAccept, false);
        b.setInt(kTokenRequest, 0);
        b.setBool(kSessionLost, false);
        b.setBool(kHostKicked, false);
        base->setNextScreen(kNetworkHost);
        return;
    }
    if (b.getBool(kDeclineAccept) || answerTimer <= 0) {
        // Read before the flags are cleared below; afterwards a refusal would look like a timeout.
        const bool timedOut = !b.getBool(kDeclineAccept);
        waiting = false;
        b.setBool(kJoinAccept, false);
        b.setBool(kDeclineAccept, false);
        b.setInt(kTokenRequest, 0);
        // Silence drops the peers, while a refusal leaves the table as it is.
        if (timedOut) gaNetworkSession::instance().closePeers();
    }
}

void gaFEScreenNetworkGamesAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    if (firstTick) {
        firstTick = false;
        addMouseButton("NG_Back");
        addMouseButton("NG_HostGame");
        for (const char* name : kJoinButtons) addMouseButtonWithSize(name, kJoinWidth, kJoinHeight);
    }
    updateMouseCursor();
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    enEngineLock lock;  // the games list walks the peer table the receive thread writes
    ++ticks;
    // During the wait the list is not rebuilt and no buttons are read, so only an answer or the
    // timeout ends it.
    if (waiting) {
        enUIState::instance().setActive(savedActive);
        joinStep(-1);
        return;
    }
    // The list and the buttons are brought up to date before the input is read, so a press is
    // judged by this tick's games.
    buildGamesList();
    refreshButtons();
    enBroker& b = broker();
    gaRaceData& race = gaRaceData::instance();
    const int32_t result = base->readButtonInput(true);
    switch (result) {
        case kBackButton:
        case gaFEScreenBase::kBack:
            race.setNetworkBrowse(false);
            // Cleared on the way out, so that the next visit does not show the old message again.
            b.setBool(kSessionLost, false);
            b.setBool(kHostKicked, false);
            base->setNextScreen(kMultiplayerSelect);
            break;
        case kHost:
            race.setNetworkSelectedGameType(-1);
            race.setNetworkSyncState(kHostState);
            // Taking the own half nonce as the game token is what makes this player the host; the
            // lobby compares the two.
            race.setNetworkGameToken(b.getInt(kHalfNonce));
            gaNetworkCountdown::instance().reset();
            b.setBool(kSessionLost, false);
            base->setNextScreen(kNetworkHost);
            break;
        default:
            // The row comes from the active button, so button 4 is game 1. joinStep checks it
            // against the list and drops a row without an open game.
            if (result >= kJoinFirst && result <= kJoinLast) joinStep(enUIState::instance().active() - kJoinFirst);
            break;
    }
}
