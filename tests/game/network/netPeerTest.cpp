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

#include <chrono>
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
         const std::string& script)
        : m_log(folder.at(name + ".log")) {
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
            unsetenv("SF_NET_SHIM");
            execl(SF_NET_PEER_EXE, SF_NET_PEER_EXE, name.c_str(), scriptFile.c_str(), "900", static_cast<char*>(nullptr));
            _exit(122);
        }
    }
    ~Peer() { kill(); }
    /// Waits for the program to end (at most 40 s); its exit status, -1 when it had to be killed.
    int wait() {
        for (int i = 0; i < 4000 && !m_reaped; ++i) {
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
    Peer h(folder, "Hoster", host, both, kHostScript);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the host binds its socket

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
