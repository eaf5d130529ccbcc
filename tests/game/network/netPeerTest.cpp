// Network play on real loopback sockets: netPeer programs, each bound to its own address of a subnet
// 127.0.X.0/24 of the test's own (so cases run in parallel), join, race, quit and time out.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/network/gaNetPacket.h"
#include "tests/support/tempFolder.h"

namespace {
class Peer {
public:
    Peer(sfTest::TempFolder& folder, const std::string& name, const std::string& bind, const std::string& broadcast,
         const std::string& script, const char* maxTicks = "900", const char* shim = nullptr)
        : m_log(folder.at(name + ".log")) {
        const std::string home = folder.at(name + "-home");
        const std::string scriptFile = folder.at(name + ".txt");
        std::ofstream(scriptFile) << script;
        m_pid = fork();
        if (m_pid == 0) {
            const int fd = open(m_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) _exit(121);
            dup2(fd, 1);
            dup2(fd, 2);
            setenv("SF_NET_BIND", bind.c_str(), 1);
            setenv("SF_NET_BROADCAST", broadcast.c_str(), 1);
            if (shim) setenv("SF_NET_SHIM", shim, 1);
            else unsetenv("SF_NET_SHIM");
            setenv("XDG_DATA_HOME", home.c_str(), 1);
            execl(SF_NET_PEER_EXE, SF_NET_PEER_EXE, name.c_str(), scriptFile.c_str(), maxTicks, static_cast<char*>(nullptr));
            _exit(122);
        }
    }
    ~Peer() { kill(); }
    /// Waits for the program to end (at most `seconds`); its exit status, -1 when it had to be killed.
    int wait(int seconds = 40) {
        for (int i = 0; i < seconds * 100 && !m_reaped; ++i) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_reaped = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill();
        return -1;
    }
    void kill() {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_reaped = true;
        }
    }
    std::string output() const {
        std::ifstream in(m_log, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string m_log;
    pid_t m_pid = -1;
    bool m_reaped = false;
};

/// The test's own subnet: the third byte from the process id, so parallel cases never share addresses.
std::string subnet() { return "127.0." + std::to_string(10 + getpid() % 240) + "."; }

const char* kHostScript =
    "call enable\n"
    "set Network/SyncState 1\n"
    "set Network/GameToken @self\n"
    "setb Network/Browse 1\n"
    "waitpeers 1\n"
    "ticks 20\n"
    "set Network/SyncState 6\n"
    "set Network/numPlayers 2\n"
    "set Network/Car0/RaceNonce @self\n"
    "set Network/Car1/RaceNonce @peer\n"
    "ticks 20\n"
    "printpeer\n"
    "setb Network/Browse 0\n"
    "set Network/SyncState 8\n"
    "setb Race/NetworkControllerPause/Enabled 1\n"
    "ticks 10\n"
    "setb Race/NetworkControllerPause/Enabled 0\n"
    "waitmessage\n"
    "printmessage\n"
    "exit\n";

std::string clientScript(const char* ending) {
    return std::string(
               "call enable\n"
               "set Network/SyncState 0\n"
               "call discover\n"
               "waitpeers 1\n"
               "set Frontend/Network/TokenRequest @peer\n"
               "setb Network/Browse 1\n"
               "wait Frontend/Network/JoinAccept 1\n"
               "set Network/GameToken @peer\n"
               "set Network/SyncState 2\n"
               "wait Network/numPlayers 2\n"
               "print Network/numPlayers\n"
               "printslot\n"
               "setb Network/Browse 0\n"
               "set Network/SyncState 8\n"
               "call info\n") +  // the race state's car packets are not sent yet: tell the host once
           ending;
}
}  // namespace

TEST(netPeer, HostAndClientJoinRaceAndTheClientQuits) {
    sfTest::TempFolder folder;
    const std::string net = subnet(), host = net + "1", client = net + "2", both = host + "," + client;
    Peer h(folder, "Hoster", host, both, kHostScript);
    Peer c(folder, "Clio", client, both, clientScript("wait Game/Pause/NetworkPause 1\nprintb Game/Pause/NetworkPause\nticks 60\ncall quit\nticks 10\nexit\n"));
    EXPECT_EQ(c.wait(), 0) << c.output();
    EXPECT_EQ(h.wait(), 0) << h.output();
    const std::string co = c.output(), ho = h.output();
    EXPECT_NE(co.find("Network/numPlayers=2\n"), std::string::npos) << co;
    EXPECT_NE(co.find("slot=1\n"), std::string::npos) << co;
    EXPECT_NE(ho.find("peer=Clio connected=1 slot=1\n"), std::string::npos) << ho;
    EXPECT_NE(co.find("Game/Pause/NetworkPause=1\n"), std::string::npos) << "the host's pause travels: " << co;
    EXPECT_NE(ho.find("message=Clio HAS QUIT THE GAME\n"), std::string::npos) << ho;
}

TEST(netPeer, ThreePlayersMakeAMesh) {
    sfTest::TempFolder folder;
    const std::string net = subnet(), host = net + "1", a = net + "2", b = net + "3";
    const std::string all = host + "," + a + "," + b;
    const char* lobby =
        "call enable\n"
        "set Network/SyncState 1\n"
        "set Network/GameToken @self\n"
        "setb Network/Browse 1\n"
        "waitpeers 2\n"
        "ticks 90\n"
        "printpeers\n"
        "exit\n";
    const std::string join =
        "call enable\n"
        "set Network/SyncState 0\n"
        "call discover\n"
        "waitpeers 1\n"
        "set Frontend/Network/TokenRequest @peer\n"
        "setb Network/Browse 1\n"
        "wait Frontend/Network/JoinAccept 1\n"
        "set Network/GameToken @peer\n"
        "set Network/SyncState 2\n"
        "waitpeers 2\n"
        "printpeers\n"
        "ticks 30\n"
        "exit\n";
    Peer h(folder, "Hoster", host, all, lobby);
    Peer pa(folder, "Ada", a, all, join);
    Peer pb(folder, "Bea", b, all, join);
    EXPECT_EQ(pa.wait(), 0) << pa.output();
    EXPECT_EQ(pb.wait(), 0) << pb.output();
    EXPECT_EQ(h.wait(), 0) << h.output();
    for (const Peer* p : {&h, &pa, &pb}) EXPECT_NE(p->output().find("peers=2\n"), std::string::npos) << p->output();
}

TEST(netPeer, AKilledClientLeavesTheGameAfterItsTimeout) {
    sfTest::TempFolder folder;
    const std::string net = subnet(), host = net + "1", client = net + "2", both = host + "," + client;
    Peer h(folder, "Hoster", host, both, kHostScript);
    Peer c(folder, "Clio", client, both, clientScript("ticks 2000\nexit\n"));
    for (int i = 0; i < 2000 && c.output().find("slot=1") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    c.kill();
    EXPECT_EQ(h.wait(), 0) << h.output();
    EXPECT_NE(h.output().find("message=Clio HAS LEFT THE GAME\n"), std::string::npos) << h.output();
}

TEST(netPeer, TheHostSurvivesMalformedDatagramsAndStillTakesAPlayer) {
    sfTest::TempFolder folder;
    const std::string net = subnet(), host = net + "1", client = net + "2", both = host + "," + client;
    // The host says when its socket is bound (enabling opens it); a slow start under load must not
    // lose the datagrams below.
    Peer h(folder, "Hoster", host, both, std::string("call enable\nprint Network/SyncState\n") + (kHostScript + std::strlen("call enable\n")));
    for (int i = 0; i < 3000 && h.output().find("Network/SyncState=") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(h.output().find("Network/SyncState="), std::string::npos) << h.output();

    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in self{}, to{};
    self.sin_family = to.sin_family = AF_INET;
    inet_pton(AF_INET, (net + "9").c_str(), &self.sin_addr);
    inet_pton(AF_INET, host.c_str(), &to.sin_addr);
    to.sin_port = htons(22227);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&self), sizeof self), 0);
    int sent = 0;
    auto send = [&](const uint8_t* b, size_t n) {
        sendto(fd, b, n, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        if (++sent % 40 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));  // keep the queue short
    };

    std::mt19937 rng(20270101);
    auto byte = [&] { return uint8_t(rng() & 0xFF); };
    uint8_t valid[64];
    for (uint8_t& b : valid) b = byte();
    gaNetDiscovery d;
    for (uint8_t& b : d.id) b = byte();
    const size_t discoveryBytes = gaNetPacket::writeDiscovery(valid, sizeof valid, d);
    ASSERT_GT(discoveryBytes, 0u);
    uint8_t b[3000];
    for (size_t n = 0; n <= 60; ++n) {
        std::memcpy(b, valid, sizeof valid);  // cut whole, then scrambled: a checksum that fits the cut
        if (n >= 2) scramblePacket(b, n);
        send(b, n);
        std::memcpy(b, valid, sizeof valid);  // scrambled whole, then cut: the checksum of a longer packet
        scramblePacket(b, discoveryBytes);
        send(b, n);
        std::memcpy(b, valid, sizeof valid);  // plain, as it is written
        send(b, n);
    }
    for (int i = 0; i < 300; ++i) {  // random bytes; every other one scrambled with a random kind in front
        const size_t n = 1 + rng() % 200;
        for (size_t k = 0; k < n; ++k) b[k] = byte();
        if (i % 2 && n >= 2) {
            b[0] = uint8_t(i / 2 % 32);
            scramblePacket(b, n);
        }
        send(b, n);
    }
    for (uint8_t& x : b) x = byte();
    send(b, sizeof b);  // oversized, plain
    b[0] = kNetDiscovery;
    scramblePacket(b, sizeof b);
    send(b, sizeof b);  // oversized with a sound checksum
    close(fd);

    Peer c(folder, "Clio", client, both, clientScript("wait Game/Pause/NetworkPause 1\nticks 10\ncall quit\nticks 10\nexit\n"));
    EXPECT_EQ(c.wait(), 0) << c.output();
    EXPECT_EQ(h.wait(), 0) << h.output();
    const std::string co = c.output(), ho = h.output();
    EXPECT_NE(co.find("slot=1\n"), std::string::npos) << "the host still answers discovery: " << co;
    EXPECT_NE(ho.find("peer=Clio connected=1 slot=1\n"), std::string::npos) << ho;
    EXPECT_NE(ho.find("packet from " + net + "9, kind 1: shorter than its kind; dropped\n"), std::string::npos)
        << "the cut discoveries reached the host: " << ho;
    EXPECT_NE(ho.find("longer than 2048 bytes; dropped\n"), std::string::npos) << ho;
    for (const std::string* o : {&co, &ho})
        for (const char* crash : {"ERROR", "Sanitizer"}) EXPECT_EQ(o->find(crash), std::string::npos) << *o;
}

// The whole game on each machine, driven by keys: the main menu, Multiplayer, LAN, then host course 6 or join
// the first game listed, each choosing a car, ready and start; the sprint with the throttle held to the
// finish, the results, and back to the lobby.

namespace {
/// Through the main menu's Multiplayer and LAN to the games list.
const char* kToGamesList =
    "game\n"
    "timeout 900\n"
    "waitscene FrontendScreens/MainMenu\n"
    "ticks 5\n"
    "press down\n"
    "press down\n"
    "press return\n"
    "waitscene FrontendScreens/MultiplayerSelect\n"
    "ticks 3\n"
    "press return\n"
    "waitscene FrontendScreens/NetworkGames\n"
    "ticks 3\n";

/// One game: a host and its clients, one of which may be killed in the race, all through the shim or not.
struct Plan {
    int clients = 1;
    int killed = -1;  // the client killed three seconds into the race; -1 none
    const char* shim = nullptr;
};

/// The race: the throttle held until the results show, then a second for the last finish to travel, what
/// every machine holds, and back to the lobby ("lobby" divides the output). The killed client only races
/// and says so; the others first see it leave.
std::string raceScript(const Plan& plan, bool host, bool victim) {
    std::string s =
        "waitscene Race/track_7\n"
        "printstr Race/RaceName\n"
        "print Race/NumCars\n"
        "printslot\n"
        "hold up\n"
        "timeout 2400\n";
    if (victim) return s + "ticks 90\nsay racing\nticks 5000\nexit\n";
    if (plan.killed >= 0)
        s += "waitmessage\n"
             "printmessage\n"
             "print Race/NumNetworkPlayers\n"
             "printsilence\n"
             "ticks 5\n"
             "printcars\n";
    s += "waitscene FrontendScreens/DynamicRaceResults\n"
         "release up\n"
         "ticks 30\n";
    for (int c = 0; c <= plan.clients; ++c) s += "printf Race/Car" + std::to_string(c) + "/Time\n";
    // In the lobby again: wait until every other player of the race is seen there (the host in 1, clients in
    // 2), and stay a while after for the slower ones to see this one.
    const int others = plan.killed >= 0 ? plan.clients - 1 : plan.clients;
    std::string inLobby = host ? "waitpeerstate 2 " + std::to_string(others) + "\n"
                               : std::string("waitpeerstate 1 1\n") + (others > 1 ? "waitpeerstate 2 " + std::to_string(others - 1) + "\n" : "");
    return s + "print Frontend/ReturnScreenRaceComplete\n"
               "printpeerstates\n"
               "printsent\n"
               "printsync\n"
               "printshim\n"
               "press return\n"  // Continue: back to the lobby
               "waitscene FrontendScreens/NetworkHost 2\n" +
           inLobby +
           "ticks 10\n"
           "say lobby\n"
           "print Network/SyncState\n"
           "printpeerstates\n"
           "ticks 90\n"
           "exit\n";
}

std::string hostGameScript(const Plan& plan) {
    std::string s = kToGamesList;
    s += "press return\n"  // HOST GAME
         "waitscene FrontendScreens/NetworkHost\n"
         "ticks 3\n"
         "press up\n"     // the car button
         "press up\n"     // the course button
         "press left\n"   // course 0 back round to 6
         "press down\n"   // the car button
         "press right\n"  // the next car
         "press down\n"   // the start button
         "print Frontend/Network/SelectedCourse\n"
         "waitpeerstate 3 " + std::to_string(plan.clients) + "\n"
         "ticks 30\n"
         "press return\n";  // start: the countdown, its fade, the loading screen
    return s + raceScript(plan, true, false);
}

std::string joinGameScript(const Plan& plan, bool victim) {
    std::string s = kToGamesList;
    s += "waitstr Frontend/NG_JoinGame1 Hoster\n"
         "press down\n"
         "press return\n"  // join the first game
         "waitscene FrontendScreens/NetworkHost\n"
         "ticks 10\n"
         "press up\n"     // the car button
         "press right\n"  // the next car
         "press down\n"
         "press return\n";  // ready
    return s + raceScript(plan, false, victim);
}

std::vector<std::string> linesWith(const std::string& out, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
        if (l.rfind(prefix, 0) == 0) found.push_back(l);
    return found;
}
std::string firstLineWith(const std::string& out, const std::string& prefix) {
    const std::vector<std::string> l = linesWith(out, prefix);
    return l.empty() ? "" : l[0];
}
std::string lastPart(const std::string& o) { return o.size() > 3000 ? o.substr(o.size() - 3000) : o; }

/// One game of a host and its clients on the subnet 127.0.X. of `net`.
struct LanGame {
    LanGame(sfTest::TempFolder& folder, const std::string& net, const Plan& plan) : plan(plan) {
        std::string all = net + "1";
        for (int c = 0; c < plan.clients; ++c) all += "," + net + std::to_string(c + 2);
        const char* names[2] = {"Clio", "Cato"};
        auto shim = [&](int k) {  // every process spoils what it sends, each from a seed of its own
            shims.push_back(plan.shim ? std::string(plan.shim) + ",seed=" + std::to_string(20270101 + k) : "");
            return plan.shim ? shims.back().c_str() : nullptr;
        };
        shims.reserve(size_t(plan.clients) + 1);
        players.push_back(std::make_unique<Peer>(folder, "Hoster", net + "1", all, hostGameScript(plan), "6000", shim(0)));
        for (int c = 0; c < plan.clients; ++c)
            players.push_back(std::make_unique<Peer>(folder, names[c], net + std::to_string(c + 2), all,
                                                     joinGameScript(plan, c == plan.killed), "6000", shim(c + 1)));
    }
    /// Kills the client chosen to leave once it has raced a while; false when it never got there.
    bool killMidRace() {
        Peer& victim = *players[size_t(plan.killed) + 1];
        for (int i = 0; i < 24000; ++i) {  // up to four minutes however busy the machine is
            const std::string o = victim.output();
            if (o.find("\nracing\n") != std::string::npos) {
                victimSlot = std::atoi(firstLineWith(o, "slot=").c_str() + 5);
                victim.kill();
                return true;
            }
            if (o.find("timed out") != std::string::npos || o.find("done\n") != std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void check() {
        std::vector<std::string> race, lobby;  // each survivor's output before and after "lobby"
        std::vector<size_t> survivors;
        for (size_t k = 0; k < players.size(); ++k) {
            if (plan.killed >= 0 && int(k) == plan.killed + 1) continue;
            const int status = players[k]->wait(240);
            const std::string o = players[k]->output();
            EXPECT_EQ(status, 0) << lastPart(o);
            const size_t cut = o.find("\nlobby\n");
            race.push_back(o.substr(0, cut));
            lobby.push_back(cut == std::string::npos ? "" : o.substr(cut));
            survivors.push_back(k);
        }
        const int racers = plan.clients + 1, others = plan.killed >= 0 ? plan.clients - 1 : plan.clients;
        const std::string& ho = race[0];
        EXPECT_NE(ho.find("Frontend/Network/SelectedCourse=6\n"), std::string::npos) << ho;
        EXPECT_NE(ho.find("syncstates=0,1,5,6,7,8\n"), std::string::npos) << "host: lobby, start, set-up, waiting, racing";
        std::vector<std::string> slots;
        std::vector<std::string> times;  // the finishers' times, as the host holds them
        for (const std::string& l : linesWith(ho, "Race/Car"))
            if (l.rfind("Race/Car" + std::to_string(victimSlot) + "/", 0) != 0) times.push_back(l);
        EXPECT_EQ(times.size(), size_t(plan.killed >= 0 ? racers - 1 : racers)) << ho;
        for (size_t i = 0; i < race.size(); ++i) {
            const std::string& o = race[i];
            const bool host = i == 0;
            SCOPED_TRACE(survivors[i]);
            if (!host) {
                EXPECT_NE(o.find("syncstates=0,2,3,6,7,8\n"), std::string::npos)
                    << "client: joined, ready, set-up, waiting, racing: " << firstLineWith(o, "syncstates=");
            }
            const std::string own = firstLineWith(o, "ownstates=");
            EXPECT_TRUE(own.size() > 6 && own.compare(own.size() - 6, 6, ",8,9,8") == 0)
                << "the session's own state is 9 in the tick of its finish: " << own;
            EXPECT_EQ(linesWith(o, "Race/RaceName="), std::vector<std::string>{"Race/RaceName=Race/track_7"});
            EXPECT_NE(o.find("Race/NumCars=" + std::to_string(racers) + "\n"), std::string::npos);
            EXPECT_NE(o.find("Frontend/ReturnScreenRaceComplete=15\n"), std::string::npos) << "the race comes back to the lobby";
            std::string nines;
            for (int c = 0; c < others; ++c) nines += c ? ",9" : "9";
            EXPECT_EQ(linesWith(o, "peerstates="), std::vector<std::string>{"peerstates=" + nines}) << "every other finisher seen in 9";
            std::vector<std::string> mine;
            for (const std::string& l : linesWith(o, "Race/Car"))
                if (l.rfind("Race/Car" + std::to_string(victimSlot) + "/", 0) != 0) mine.push_back(l);
            EXPECT_EQ(mine, times) << "every finisher's time, bit for bit, as the host holds it";
            const std::vector<std::string> sent12 = linesWith(o, "sent kind=12 ");
            EXPECT_FALSE(sent12.empty());
            for (const std::string& l : sent12)
                EXPECT_TRUE(l.find(" size=82 ") != std::string::npos || l.find(" size=107 ") != std::string::npos) << l;
            for (const std::string& l : linesWith(o, "slot=")) slots.push_back(l);
            if (plan.shim) {
                unsigned dropped = 0, duplicated = 0, held = 0;
                const std::string shim = firstLineWith(o, "shim ");
                EXPECT_EQ(std::sscanf(shim.c_str(), "shim dropped=%u duplicated=%u held=%u", &dropped, &duplicated, &held), 3) << shim;
                EXPECT_TRUE(dropped > 0 && duplicated > 0 && held > dropped) << "every machine sent through the shim: " << shim;
            } else {
                EXPECT_EQ(firstLineWith(o, "shim "), "shim none");
            }
            if (plan.killed >= 0) {
                EXPECT_EQ(linesWith(o, "message="), std::vector<std::string>{"message=Cato HAS LEFT THE GAME"});
                EXPECT_NE(o.find("Race/NumNetworkPlayers=" + std::to_string(racers - 2) + "\n"), std::string::npos)
                    << "one network player fewer";
                // The silence is counted from the tick in which its last packet was seen: the packet came in
                // that tick or in the pause before it.
                const std::string silence = firstLineWith(o, "silence Cato=");
                const int ticks = silence.empty() ? -1 : std::atoi(silence.c_str() + 13);
                EXPECT_TRUE(ticks == 179 || ticks == 180) << silence;
                const std::string parked = firstLineWith(o, "car " + std::to_string(victimSlot) + " y=");
                const double y = parked.empty() ? 0.0 : std::atof(parked.c_str() + parked.find('=') + 1);
                EXPECT_NEAR(y, -260.0, 0.5) << "its car parked below the course: " << parked;
            }
            // The lobby again, its players back in it.
            const std::string& l = lobby[i];
            EXPECT_NE(l.find(host ? "Network/SyncState=1\n" : "Network/SyncState=2\n"), std::string::npos) << lastPart(l);
            std::string states = firstLineWith(l.substr(std::min<size_t>(l.size(), 1)), "peerstates=");
            std::string want;
            for (int c = 0; c < others; ++c) want += c ? ",2" : "2";
            if (!host) want = others > 1 ? "1,2" : "1";
            states = states.empty() ? "" : states.substr(11);
            std::sort(states.begin(), states.end());
            std::sort(want.begin(), want.end());
            EXPECT_EQ(states, want) << "every player of the race back in the lobby: " << lastPart(l);
        }
        if (plan.killed >= 0) slots.push_back("slot=" + std::to_string(victimSlot));
        std::sort(slots.begin(), slots.end());
        EXPECT_EQ(std::unique(slots.begin(), slots.end()), slots.end()) << "every machine drives a car of its own";
        EXPECT_EQ(slots.size(), size_t(racers));
    }
    Plan plan;
    int victimSlot = -1;
    std::vector<std::string> shims;
    std::vector<std::unique_ptr<Peer>> players;
};

/// A second subnet for a game run beside another.
std::string otherSubnet() { return "127.0." + std::to_string(10 + (getpid() + 120) % 240) + "."; }
}  // namespace

TEST(netPeerGame, HostAndClientsGoFromTheMainMenuThroughTheLobbyIntoTheSprintRaceItToTheFinishAndMeetInTheLobbyAgain) {
    sfTest::TempFolder folder, second;
    // The two games at once, each on a subnet of its own.
    LanGame one(folder, subnet(), Plan{1, -1, nullptr});
    LanGame two(second, otherSubnet(), Plan{2, -1, nullptr});
    {
        SCOPED_TRACE("host and one client");
        one.check();
    }
    {
        SCOPED_TRACE("host and two clients");
        two.check();
    }
}

TEST(netPeerGame, AClientKilledMidRaceLeavesAfterItsTimeoutAndTheOthersStillFinish) {
    sfTest::TempFolder folder;
    LanGame game(folder, subnet(), Plan{2, 1, nullptr});
    ASSERT_TRUE(game.killMidRace()) << lastPart(game.players[2]->output());
    game.check();
}

TEST(netPeerGame, ThroughLossDelayAndDuplicatesEveryMachineFinishesWithTheSameResults) {
    sfTest::TempFolder folder;
    LanGame game(folder, subnet(), Plan{2, -1, "loss=0.1,delay=60,jitter=30,dup=0.02"});
    game.check();
}
