// netPeer: one player of a network test on real sockets. It runs the session's loop of 1/30 s ticks on the
// real clock, headless, under the engine lock, and follows a script of one step a tick: wait for a
// condition, set a key, call a session operation, print a key. Lines: "wait KEY VALUE", "waitpeers N",
// "waitmessage", "set KEY VALUE", "setb KEY 0|1", "call enable|discover|info|quit", "print KEY",
// "printb KEY", "printslot", "printpeer", "printpeers", "printmessage", "ticks N", "exit". A VALUE of "@self" is the own half nonce, "@peer" the first
// active peer's. Output lines are "KEY=value"; the script ends with "done".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEngineLock.h"
#include "game/hud/gaHudAiVoice.h"
#include "game/network/gaNetworkSession.h"
#include "game/network/wsNetStartup.h"
#include "game/race/gaRaceTextQueue.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
gaNetworkSession& session() { return gaNetworkSession::instance(); }

const gaNetworkPeer* firstPeer() {
    for (const gaNetworkPeer& p : session().peers)
        if (p.active) return &p;
    return nullptr;
}
int32_t value(const std::string& v) {
    if (v == "@self") return session().halfNonce;
    if (v == "@peer") return firstPeer() ? firstPeer()->halfNonce : 0;
    return int32_t(std::strtol(v.c_str(), nullptr, 0));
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
    if (op.empty() || op[0] == '#') return true;
    if (op == "wait") return broker().getInt(enName(key.c_str())) == value(v) ||
                             (broker().getBool(enName(key.c_str())) && v == "1");
    if (op == "waitpeers") return activePeers() >= value(key);
    if (op == "waitmessage") return !gaHudAiVoice::queued().empty();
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
    if (op == "printmessage") {
        for (const std::string& m : gaHudAiVoice::queued()) std::printf("message=%s\n", m.c_str());
        return true;
    }
    if (op == "ticks") {
        if (ticksLeft < 0) ticksLeft = value(key);
        if (ticksLeft == 0) return ticksLeft = -1, true;
        return --ticksLeft, false;
    }
    if (op == "exit") return quit = true, true;
    std::printf("netPeer: unknown script line \"%s\"\n", line.c_str());
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("netPeer: usage: netPeer NAME SCRIPT [MAXTICKS]\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The session's notices go through the race's text queue into the HUD's, as the game installs it.
    gaRaceTextQueue::install(&gaHudAiVoice::raceTextQueue());
    std::ifstream file(argv[2]);
    std::vector<std::string> lines;
    for (std::string l; std::getline(file, l);) lines.push_back(l);
    const int32_t maxTicks = argc > 3 ? std::atoi(argv[3]) : 900;
    if (!wsNetStartup()) return 3;
    {
        enEngineLock lock;
        broker().setString(enName("Settings/Player1Name"), argv[1]);
    }
    size_t at = 0;
    int32_t ticksLeft = -1;
    bool quit = false;
    const auto start = std::chrono::steady_clock::now();
    int32_t tick = 0;
    for (; tick < maxTicks && !quit; ++tick) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(int64_t(tick) * 1000000 / 30));
        enEngineLock lock;
        while (at < lines.size() && !quit && step(lines[at], ticksLeft, quit)) {
            ++at;
            if (lines[at - 1].rfind("set", 0) != 0 && lines[at - 1].rfind("print", 0) != 0) break;  // one wait or call a tick
        }
        session().update();
    }
    std::printf(quit ? "done\n" : "netPeer: the script did not end within %d ticks\n", maxTicks);
    {
        enEngineLock lock;
        session().setEnabled(false);
    }
    wsNetShutdown();
    return quit ? 0 : 1;
}
