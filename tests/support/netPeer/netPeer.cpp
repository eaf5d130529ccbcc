// netPeer: one player of a network test on real sockets. It runs the session's loop of 1/30 s ticks on the
// real clock, headless, under the engine lock, and follows a script of one step a tick: wait for a
// condition, set a key, call a session operation, print a key. Lines: "wait KEY VALUE", "waitpeers N",
// "waitmessage", "set KEY VALUE", "setb KEY 0|1", "call enable|discover|info|quit", "print KEY", "printb KEY",
// "printslot", "printcars" (each car's height), "printshim" (what the fault shim spoilt), "printpeer",
// "printpeers", "printmessage" (the newest text queued), "printsilence" (ticks between a departed peer's
// last packet and its leaving), "say TEXT", "ticks N", "exit"; a "game" script also presses keys and waits
// for scenes. A VALUE of "@self" is the own half nonce, "@peer" the first active peer's. Output lines are
// "KEY=value"; the script ends with "done".
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <map>
#include <memory>
#include <set>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEngineLock.h"
#include "engine/core/wsNetTransport.h"
#include "engine/data/enSceneListener.h"
#include "game/race/gaFrontendData.h"
#include "platform/gfx/null/gfxNullDevice.h"
#include "platform/input/inpKeyCodes.h"
#include "tests/support/sceneRig.h"
#include "game/hud/gaHudAiVoice.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "engine/physics/enRigidBody.h"
#include "game/network/gaNetworkSession.h"
#include "game/network/wsNetStartup.h"
#include "platform/net/shim/netShimBackend.h"
#include "game/race/gaRaceTextQueue.h"

namespace {
// Plays one scripted player: main starts the network, then takes the engine lock each tick, lets
// step() work through script lines until one has to wait, and advances either the session alone
// or, when the first line is "game", the whole scene rig. A line that is not finished makes step()
// return false and is tried again next tick, so its progress has to live outside the call, in
// ticksLeft and g_game. watchPeers and the state lists gather what a tick did for the print lines
// that come later. The run's outcome is the exit code as well as the printed text.
enBroker& broker() { return enBroker::instance(); }
gaNetworkSession& session() { return gaNetworkSession::instance(); }

// Goes by table order, so another peer can become the first when a lower entry turns active. Null
// when no entry is active. The pointer leads into the session's own table, so use it at once and
// do not keep it over a tick.
const gaNetworkPeer* firstPeer() {
    for (const gaNetworkPeer& p : session().peers)
        if (p.active) return &p;
    return nullptr;
}
// Base 0 lets a script write "0x10" for 16, but also makes "010" mean 8. An empty word, or one
// that is no number, gives 0, and so does "@peer" while no peer is active.
int32_t value(const std::string& v) {
    if (v == "@self") return session().halfNonce;
    if (v == "@peer") return firstPeer() ? firstPeer()->halfNonce : 0;
    return int32_t(std::strtol(v.c_str(), nullptr, 0));
}
/// Hands every call on to the installed transport and counts what is sent, by kind and size.
class CountingTransport : public wsNetTransport {
public:
    // Only a reference is kept: the wrapped transport has to outlive this object.
    explicit CountingTransport(wsNetTransport& inner) : m(inner) {}
    bool start() override { return m.start(); }
    void stop() override { m.stop(); }
    // The comma counts first and then answers with the inner result, so a datagram is counted even
    // when its sending fails. The TCP sends are handed on uncounted.
    int32_t sendTo(const void* d, int32_t n, uint32_t a, uint16_t p) override { return count(d, n), m.sendTo(d, n, a, p); }
    int32_t broadcast(const void* d, int32_t n, uint16_t p) override { return count(d, n), m.broadcast(d, n, p); }
    int32_t tcpSend(const void* d, int32_t n, intptr_t s) override { return m.tcpSend(d, n, s); }
    int32_t reserved5() override { return m.reserved5(); }
    int32_t reserved6() override { return m.reserved6(); }
    void tcpConnect(uint32_t a, uint16_t p, wsNetListener* l) override { m.tcpConnect(a, p, l); }
    void closeHandle(intptr_t h) override { m.closeHandle(h); }
    intptr_t listenUdp(uint16_t p, wsNetListener* l) override { return m.listenUdp(p, l); }
    intptr_t listenTcp(uint16_t p, wsNetListener* l) override { return m.listenTcp(p, l); }
    int32_t reserved11() override { return m.reserved11(); }
    void closeSocket(intptr_t s) override { m.closeSocket(s); }
    void lookUpHost(const char* n, wsNetListener* l) override { m.lookUpHost(n, l); }
    uint32_t ownAddress() override { return m.ownAddress(); }
    const char* ownHostName() override { return m.ownHostName(); }
    void formatAddress(uint32_t a, char* b, int32_t n) override { m.formatAddress(a, b, n); }
    void restartTimer1() override { m.restartTimer1(); }
    float timer1Seconds() override { return m.timer1Seconds(); }
    void restartTimer2() override { m.restartTimer2(); }
    float timer2Seconds() override { return m.timer2Seconds(); }
    bool networkAvailable() override { return m.networkAvailable(); }
    std::map<int32_t, std::map<int32_t, int32_t>> sizes;  // kind: size: count

private:
    // The bytes arrive scrambled, so they are unscrambled into a copy just to read the kind; what
    // goes out is untouched. A size outside the limits or a bad checksum only means the packet is
    // not counted. The upper limit also keeps the copy inside `out`. The kind is the low five
    // bits: a first byte of 0x23 counts as kind 3.
    void count(const void* d, int32_t n) {
        uint8_t out[kNetPacketBytes];
        if (n >= 2 && n <= int32_t(kNetPacketBytes) && unscramblePacket(static_cast<const uint8_t*>(d), size_t(n), out))
            ++sizes[out[0] & 0x1F][n];
    }
    wsNetTransport& m;
};

/// The game's side of a "game" script.
struct Game {
    struct Scenes : enSceneListener {
        std::map<std::string, int32_t> loaded;  // file: times loaded
        void sceneLoaded() override {
            const enName n = enSceneListeners::instance().loadedSceneName();
            std::string f = n.text() ? n.text() : "";
            // Paths are compared in one form: forward slashes and lower case. The cast matters
            // because tolower is undefined for a negative char.
            for (char& c : f) c = c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
            ++loaded[f];
        }
        /// How often the scene ("FrontendScreens/NetworkHost") came in.
        int32_t times(std::string scene) const {
            for (char& c : scene) c = char(std::tolower(static_cast<unsigned char>(c)));
            // "FrontendScreens/NetworkHost" becomes "/scenes/frontendscreens/networkhost.xml".
            // Comparing only the end of the path leaves the folders before it free, and the
            // leading slash stops a match in the middle of a folder name.
            const std::string tail = "/scenes/" + scene + ".xml";
            int32_t n = 0;
            for (const auto& [f, count] : loaded)
                if (f.size() >= tail.size() && f.compare(f.size() - tail.size(), tail.size(), tail) == 0) n += count;
            return n;
        }
    };
    std::unique_ptr<sfSceneRig> rig;
    std::unique_ptr<Scenes> scenes;
    std::vector<int32_t> syncStates;  // "Network/SyncState" after each tick
    std::vector<int32_t> ownStates;   // the session's own state after each tick
    /// When each peer was last heard from (its byte count grew) and when it left the table.
    struct Silence {
        // goneTick stays -1 while the peer is in the table.
        int32_t nonce = 0, bytes = 0, heardTick = 0, goneTick = -1;
        std::string name;
    };
    std::vector<Silence> heard, gone;
    // Runs after every tick. Peers are told apart by half nonce and not by table position, so one
    // that changes its place keeps its record. One that leaves and returns with the same nonce
    // gets a fresh record, and a second entry in `gone` if it leaves again.
    void watchPeers(int32_t tick) {
        for (const gaNetworkPeer& p : session().peers) {
            // A nonce of 0 cannot tell peers apart, so such an entry is not followed yet.
            if (!p.active || p.halfNonce == 0) continue;
            auto it = std::find_if(heard.begin(), heard.end(), [&](const Silence& q) { return q.nonce == p.halfNonce; });
            // The byte count starts at -1, which differs from a real count, so the next line marks
            // a new peer as heard in this tick.
            if (it == heard.end()) it = heard.insert(heard.end(), Silence{p.halfNonce, -1, tick, -1, p.name.c_str()});
            if (p.bytesReceived != it->bytes) it->bytes = p.bytesReceived, it->heardTick = tick;
            it->name = p.name.c_str();
        }
        // The index moves on only past records that stay: erasing shifts the next record into the
        // same place, and it would be skipped otherwise.
        for (size_t i = 0; i < heard.size();) {
            bool present = false;
            for (const gaNetworkPeer& p : session().peers) present |= p.active && p.halfNonce == heard[i].nonce;
            if (present) {
                ++i;
                continue;
            }
            heard[i].goneTick = tick;
            gone.push_back(heard[i]);
            heard.erase(heard.begin() + std::ptrdiff_t(i));
        }
    }
    // Borrowed from main, which owns it; stays null unless the script is a "game" one.
    CountingTransport* counter = nullptr;
    // Calls left of the "press" line in progress, -1 when there is none.
    int32_t pressTicks = -1;
    // How many ticks a wait line may go unmet in a "game" script: 900 are 30 s at 30 ticks a
    // second.
    int32_t timeout = 900;
};
Game g_game;

// Other keys are given by number, as in "0x41"; an unknown word turns into 0.
int32_t keyCode(const std::string& k) {
    if (k == "return") return INP_KEY_RETURN;
    if (k == "escape") return INP_KEY_ESCAPE;
    if (k == "up") return INP_KEY_UP;
    if (k == "down") return INP_KEY_DOWN;
    if (k == "left") return INP_KEY_LEFT;
    if (k == "right") return INP_KEY_RIGHT;
    return int32_t(std::strtol(k.c_str(), nullptr, 0));
}

bool startGame(const char* name) {
    g_game.rig = std::make_unique<sfSceneRig>("frontend");
    // The listener exists before the load begins, so that it is there when the first scene comes
    // in.
    g_game.scenes = std::make_unique<Game::Scenes>();
    sfSceneRig& rig = *g_game.rig;
    rig.device = []() -> gfxSystem* { return new gfxNullSystem(); };
    rig.ready = [] { return true; };
    rig.maxTicks = 1;
    return rig.load([&] {
        broker().setString(enName("Settings/Player1Name"), name);
        gaFrontendData::instance().setReturnScreen(5);  // straight to the main menu
    });
}

int32_t activePeers() {
    int32_t n = 0;
    for (const gaNetworkPeer& p : session().peers) n += p.active ? 1 : 0;
    return n;
}

/// Runs one script line; false while it has to wait for another tick.
bool step(const std::string& line, int32_t& ticksLeft, bool& quit) {
    std::istringstream in(line);
    std::string op, key, v;
    in >> op >> key >> v;
    // Blank and comment lines count as done, yet main still ends the tick after one, as it does
    // after a call.
    if (op.empty() || op[0] == '#') return true;
    // The key matches as an int or, for VALUE "1" alone, as a bool that is true. "wait KEY 0"
    // therefore looks only at the int reading.
    if (op == "wait") return broker().getInt(enName(key.c_str())) == value(v) ||
                             (broker().getBool(enName(key.c_str())) && v == "1");
    if (op == "waitpeers") return activePeers() >= value(key);
    if (op == "waitmessage") return gaHudAiVoice::queuedTotal() > 0;  // the HUD may have taken it already
    if (op == "set") return broker().setInt(enName(key.c_str()), value(v)), true;
    if (op == "setb") return broker().setBool(enName(key.c_str()), v == "1"), true;
    if (op == "call") {
        if (key == "enable") session().setEnabled(true);
        else if (key == "discover") session().broadcastDiscovery();
        else if (key == "info") session().sendSessionInfo();
        else if (key == "quit") broker().setBool(enName("Network/Quitting"), true);
        return true;
    }
    if (op == "print") {
        std::printf("%s=%d\n", key.c_str(), broker().getInt(enName(key.c_str())));
        return true;
    }
    if (op == "printb") return std::printf("%s=%d\n", key.c_str(), broker().getBool(enName(key.c_str())) ? 1 : 0), true;
    if (op == "printpeers") return std::printf("peers=%d\n", activePeers()), true;
    if (op == "printslot") return std::printf("slot=%d\n", session().carIndex), true;
    if (op == "printpeer") {
        const gaNetworkPeer* p = firstPeer();
        std::printf("peer=%s connected=%d slot=%d\n", p ? p->name.c_str() : "-", p && p->connected ? 1 : 0,
                    p ? p->carIndex : -1);
        return true;
    }
    if (op == "printmessage") return std::printf("message=%s\n", gaHudAiVoice::lastQueued().c_str()), true;
    if (op == "say") return std::printf("%s\n", line.substr(4).c_str()), true;
    // Example: last heard in tick 100 and missing in tick 250 prints 150, which is 5 s.
    if (op == "printsilence") {
        for (const Game::Silence& q : g_game.gone)
            std::printf("silence %s=%d\n", q.name.c_str(), int(q.goneTick - q.heardTick));
        return true;
    }
    if (op == "ticks") {
        // A negative count means the line has not begun. "ticks 2" returns false twice, with the
        // count going 2, 1, 0, and is done on the third call, so two full ticks pass in between.
        // "ticks 0" is done at once.
        if (ticksLeft < 0) ticksLeft = value(key);
        if (ticksLeft == 0) return ticksLeft = -1, true;
        return --ticksLeft, false;
    }
    if (op == "game") return true;  // handled before the loop
    if (op == "press") {
        sfSceneRig* rig = g_game.rig.get();
        if (!rig) return true;
        // A press takes four calls: the count runs 4, 3 with the key down, then 2, 1 with it up,
        // and the fourth call finishes the line. The ticks with the key up let the game see the
        // release before another press of the same key.
        if (g_game.pressTicks < 0) g_game.pressTicks = 4;
        rig->input.setKey(keyCode(key), g_game.pressTicks > 2);
        if (--g_game.pressTicks > 0) return false;
        g_game.pressTicks = -1;
        return true;
    }
    if (op == "hold" || op == "release") {
        if (g_game.rig) g_game.rig->input.setKey(keyCode(key), op == "hold");
        return true;
    }
    // Counts every load since the start and not since this line, so waiting for a second visit
    // needs "waitscene NAME 2". Without a running game it is never met.
    if (op == "waitscene") return g_game.scenes && g_game.scenes->times(key) >= (v.empty() ? 1 : value(v));
    if (op == "waitpeerstate") {
        int32_t n = 0;
        for (const gaNetworkPeer& p : session().peers) n += p.active && p.syncState == value(key) ? 1 : 0;
        return n >= (v.empty() ? 1 : value(v));
    }
    // The expected text is a single word, since VALUE ends at the first space. A missing string
    // keeps the script waiting.
    if (op == "waitstr") {
        const enString* s = broker().getString(enName(key.c_str()));
        return s && s->c_str() && v == s->c_str();
    }
    if (op == "timeout") return g_game.timeout = value(key), true;
    // %a prints the float in hexadecimal and so without rounding: 1.5 comes out as 0x1.8p+0, and
    // two runs can be compared exactly.
    if (op == "printf") return std::printf("%s=%a\n", key.c_str(), double(broker().getFloat(enName(key.c_str())))), true;
    if (op == "printstr") {
        const enString* s = broker().getString(enName(key.c_str()));
        return std::printf("%s=%s\n", key.c_str(), s && s->c_str() ? s->c_str() : ""), true;
    }
    if (op == "printpeerstates") {
        std::string line;
        for (const gaNetworkPeer& p : session().peers)
            if (p.active) line += (line.empty() ? "" : ",") + std::to_string(p.syncState);
        return std::printf("peerstates=%s\n", line.c_str()), true;
    }
    if (op == "printentity") {
        enEgg* e = sfSceneRig::entity(key.c_str());
        return std::printf("entity %s=%s\n", key.c_str(), !e ? "none" : e->isDead() ? "dead" : "alive"), true;
    }
    if (op == "printsync") {
        std::string line;
        for (int32_t st : g_game.syncStates) line += (line.empty() ? "" : ",") + std::to_string(st);
        std::string own;
        for (int32_t st : g_game.ownStates) own += (own.empty() ? "" : ",") + std::to_string(st);
        return std::printf("syncstates=%s\nownstates=%s\n", line.c_str(), own.c_str()), true;
    }
    if (op == "printshim") {
        netShimBackend* shim = wsNetInstalledShim();
        if (!shim) return std::printf("shim none\n"), true;
        const netShimBackend::Counts c = shim->counts();
        return std::printf("shim dropped=%u duplicated=%u held=%u\n", c.dropped, c.duplicated, c.held), true;
    }
    if (op == "printcars") {
        const gaPhysicsManager* physics = gaPhysicsManager::find();
        for (int32_t i = 0; physics && i < physics->vehicleCount(); ++i)
            if (gaVehicle* v = physics->vehicleAt(i))
                std::printf("car %d y=%.1f\n", int(v->carIndex), double(v->body().position.y));
        return true;
    }
    if (op == "printsent") {
        if (!g_game.counter) return true;
        for (const auto& [kind, bySize] : g_game.counter->sizes)
            for (const auto& [size, n] : bySize) std::printf("sent kind=%d size=%d count=%d\n", kind, size, n);
        return true;
    }
    if (op == "exit") return quit = true, true;
    // An unknown line is reported and passed over; the script goes on and the exit code does not
    // change.
    std::printf("netPeer: unknown script line \"%s\"\n", line.c_str());
    return true;
}
}  // namespace

// Exit codes: 0 the script reached "exit", 1 it ran out of ticks, 2 too few arguments, 3 the
// network did not start, 4 a wait timed out, 5 the front end did not start.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("netPeer: usage: netPeer NAME SCRIPT [MAXTICKS]\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The session's notices go through the race's text queue into the HUD's, as the game installs it.
    gaRaceTextQueue::install(&gaHudAiVoice::raceTextQueue());
    // A script that cannot be opened yields no lines, so the run idles through all its ticks and
    // ends with 1.
    std::ifstream file(argv[2]);
    std::vector<std::string> lines;
    for (std::string l; std::getline(file, l);) lines.push_back(l);
    const int32_t maxTicks = argc > 3 ? std::atoi(argv[3]) : 900;
    if (!wsNetStartup()) return 3;
    {
        enEngineLock lock;
        broker().setString(enName("Settings/Player1Name"), argv[1]);
    }
    const bool game = !lines.empty() && lines[0] == "game";
    std::unique_ptr<CountingTransport> counter;
    if (game) {
        enEngineLock lock;
        // Wraps the transport that wsNetStartup has left installed, so it must come after that
        // call; it comes before startGame so that sends during the start are counted too.
        counter = std::make_unique<CountingTransport>(*wsNetTransportHolder::instance().current());
        wsNetTransportHolder::instance().setCurrent(counter.get());
        g_game.counter = counter.get();
        if (!startGame(argv[1])) {
            std::printf("netPeer: the front end did not start\n");
            return 5;
        }
    }
    size_t at = game ? 1 : 0;
    int32_t ticksLeft = -1, waited = 0;
    bool quit = false, timedOut = false;
    const auto start = std::chrono::steady_clock::now();
    int32_t tick = 0;
    for (; tick < maxTicks && !quit; ++tick) {
        // Each tick's time is reckoned from the start, so rounding and slow ticks do not add up:
        // tick 31 is due at 1033333 µs, and after a delay the ticks run without sleeping until
        // they have caught up. The 64-bit product is needed from tick 2148 on. Sleeping comes
        // before the lock so that other threads can have the engine meanwhile.
        std::this_thread::sleep_until(start + std::chrono::microseconds(int64_t(tick) * 1000000 / 30));
        enEngineLock lock;
        while (at < lines.size() && !quit && step(lines[at], ticksLeft, quit)) {
            ++at;
            waited = 0;
            const std::string& done = lines[at - 1];
            // The prefixes also cover "setb", "printf", "printcars" and the like: these lines take
            // no tick of their own.
            if (done.rfind("set", 0) == 0 || done.rfind("print", 0) == 0) continue;
            // A print right after a wait reads what the wait saw, in the same tick (a value may be gone by the next).
            if (done.rfind("wait", 0) == 0 && at < lines.size() && lines[at].rfind("print", 0) == 0) continue;
            break;  // one wait or call a tick
        }
        // `waited` grows only while the current line is a wait, and finishing any line clears it.
        // Outside "game" scripts only maxTicks limits a wait.
        if (game && at < lines.size() && lines[at].rfind("wait", 0) == 0 && ++waited > g_game.timeout) {
            std::printf("netPeer: step %d (\"%s\") timed out after %d ticks\n", int(at + 1), lines[at].c_str(), int(g_game.timeout));
            timedOut = true;
            break;
        }
        if (game) {
            g_game.rig->tick();
            const int32_t state = broker().getInt(enName("Network/SyncState"));
            // Only changes are kept: 0, 0, 1, 1, 2 over five ticks is stored as 0, 1, 2.
            if (g_game.syncStates.empty() || g_game.syncStates.back() != state) g_game.syncStates.push_back(state);
            if (g_game.ownStates.empty() || g_game.ownStates.back() != session().syncState)
                g_game.ownStates.push_back(session().syncState);
        } else {
            session().update();
        }
        g_game.watchPeers(tick);
    }
    if (timedOut) {
        // _Exit runs no destructors and need not flush stdio, so the output is written out first.
        std::fflush(stdout);
        std::_Exit(4);  // the game is left as it stands: the run has failed
    }
    // "done" takes no argument; printf ignores the surplus maxTicks.
    std::printf(quit ? "done\n" : "netPeer: the script did not end within %d ticks\n", maxTicks);
    {
        enEngineLock lock;
        // The order matters: the game is unloaded and the session switched off while the counting
        // transport is still installed, so their last packets have a way out. The wrapper is
        // uninstalled before `counter` is destroyed at the end of main.
        if (g_game.rig) g_game.rig->unload();
        session().setEnabled(false);
        if (counter) wsNetTransportHolder::instance().setCurrent(nullptr);
    }
    wsNetShutdown();
    return quit ? 0 : 1;
}
