// Network play on real loopback sockets: netPeer programs, each bound to its own address of a subnet
// 127.0.X.0/24 of the test's own (so cases run in parallel), join, race, quit and time out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
