// The socket transport: the do-nothing default, delivery and cutting over the in-process hub and real
// loopback sockets (ports chosen by the system), close waking a blocked receiver, broadcast targets,
// TCP with its client limit, look-ups and address texts.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "components/layerws1/wsWinsockTransport.h"
#include "platform/net/loopback/netLoopbackHub.h"
#include "platform/net/posix/netPosixBackend.h"
#include "tests/support/netRecordingListener.h"

namespace {
constexpr uint32_t kIpA = 0x7F000101, kIpB = 0x7F000102, kIpC = 0x7F000103;

// Polls done on the calling thread about once a millisecond. The condition is tested before the
// deadline, so one that already holds succeeds even with ms = 0. It runs without a lock, so it
// must do its own synchronising.
bool waitUntil(const std::function<bool()>& done, int ms = 2000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Members are destroyed in reverse order of declaration: the transports go first, then the
// settings and backends, and the hub they were built on goes last. Reordering them would break
// that.
struct HubPair {
    netLoopbackHub hub;
    netLoopbackBackend a{hub, kIpA}, b{hub, kIpB};
    netBackendSettings sa = bound(kIpA), sb = bound(kIpB);
    wsWinsockTransport ta{a, sa}, tb{b, sb};
    static netBackendSettings bound(uint32_t ip) {
        netBackendSettings s;
        s.bindIp = ip;
        return s;
    }
};
}  // namespace

// The socket calls answer -1 here, which differs from the 0 that the socket transport gives for an
// address already taken.
TEST(wsNetTransport, DefaultObjectFailsEveryCall) {
    wsNetTransport none;
    // Primed with "x" so that the check below can tell an untouched buffer from one that was
    // merely cut to an empty string.
    char text[8] = "x";
    none.formatAddress(0x01020304, text, sizeof text);
    EXPECT_FALSE(none.start());
    EXPECT_EQ(none.sendTo("a", 1, kIpA, 22227), -1);
    EXPECT_EQ(none.broadcast("a", 1, 22227), -1);
    EXPECT_EQ(none.tcpSend("a", 1, 1), -1);
    EXPECT_EQ(none.listenUdp(22227, nullptr), -1);
    EXPECT_EQ(none.listenTcp(22227, nullptr), -1);
    EXPECT_EQ(none.ownAddress(), 0u);
    EXPECT_EQ(none.ownHostName(), nullptr);
    EXPECT_EQ(none.timer1Seconds(), 0.0f);
    EXPECT_STREQ(text, "x");
    EXPECT_TRUE(none.networkAvailable());
}

TEST(wsWinsockTransport, HubDeliversWithSenderAddressAndCutsAt4095) {
    netRecordingListener heard;  // outlives the transports' threads
    HubPair p;
    const intptr_t s = p.ta.listenUdp(22227, &heard);
    ASSERT_GT(s, 0);
    EXPECT_EQ(p.ta.listenUdp(22227, &heard), 0) << "the address is taken: 0, not -1";
    std::vector<unsigned char> big(5000);
    // The pattern repeats after 256 bytes, so the last kept byte can be checked by value: 4094 mod
    // 256 is 254.
    for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i);
    EXPECT_EQ(p.tb.sendTo("hello", 5, kIpA, 22227), 5);
    // The sender reports the full 5000 bytes; the cut to 4095 shows only on the receiving side.
    EXPECT_EQ(p.tb.sendTo(big.data(), 5000, kIpA, 22227), 5000);
    EXPECT_EQ(p.tb.sendTo("nobody", 6, kIpC, 22227), 6) << "a datagram to nobody still leaves";
    // Delivery happens on the receivers' threads, so the hub has to settle before the counts mean
    // anything. Three datagrams were sent and two recorded, because no one listens at kIpC.
    ASSERT_TRUE(p.hub.waitIdle());
    std::lock_guard<std::mutex> lock(heard.mutex);
    ASSERT_EQ(heard.data.size(), 2u);
    EXPECT_EQ(heard.data[0].from, kIpB);
    EXPECT_EQ(std::string(heard.data[0].bytes.begin(), heard.data[0].bytes.end()), "hello");
    ASSERT_EQ(heard.data[1].bytes.size(), 4095u);
    EXPECT_EQ(heard.data[1].bytes[4094], uint8_t(4094));
}

TEST(wsWinsockTransport, CloseWakesTheBlockedReceiverOnEitherBackend) {
    netLoopbackHub hub;
    netLoopbackBackend loop(hub, kIpA);
    netPosixBackend posix;
    netBackendSettings loopback;
    loopback.bindIp = 0x7F000001;
    // The casts give both list elements one pointer type, without which the loop could not deduce
    // its list.
    for (netTransportBackend* backend : {static_cast<netTransportBackend*>(&loop), static_cast<netTransportBackend*>(&posix)}) {
        netRecordingListener heard;
        wsWinsockTransport t(*backend, loopback);
        const intptr_t s = t.listenUdp(0, &heard);
        ASSERT_GT(s, 0);
        // A running thread need not have reached its blocking wait yet, hence the extra sleep
        // after this check.
        EXPECT_TRUE(waitUntil([&] { return t.runningThreads() == 1; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // let it block in its wait
        t.closeSocket(s);
        // Checked while the transport is still alive, so the thread has to end because of
        // closeSocket and not because of the destructor.
        EXPECT_TRUE(waitUntil([&] { return t.runningThreads() == 0; })) << "the receiver ended on close";
    }
}

TEST(wsWinsockTransport, RealLoopbackDeliversAndCuts) {
    for (uint32_t bind : {0x7F000001u, 0u}) {  // the configured address, or every interface
        netRecordingListener heard;
        netPosixBackend posix;
        netBackendSettings s;
        s.bindIp = bind;
        wsWinsockTransport t(posix, s);
        const intptr_t handle = t.listenUdp(0, &heard);
        ASSERT_GT(handle, 0);
        netAddress at;
        ASSERT_TRUE(posix.localAddress(int32_t(handle), at));
        EXPECT_EQ(at.ip, bind);
        ASSERT_NE(at.port, 0) << "port 0 asks the system for a free one";
        std::vector<unsigned char> big(5000, 7);
        EXPECT_EQ(t.sendTo("ping", 4, 0x7F000001, at.port), 4);
        EXPECT_EQ(t.sendTo(big.data(), 5000, 0x7F000001, at.port), 5000);
        ASSERT_TRUE(heard.waitFor([&] { return heard.data.size() == 2; }));
        std::lock_guard<std::mutex> lock(heard.mutex);
        EXPECT_EQ(heard.data[0].from, 0x7F000001u);
        EXPECT_EQ(heard.data[1].bytes.size(), 4095u);
    }
}

TEST(wsWinsockTransport, BroadcastReachesEveryListedTargetOrTheWholePort) {
    netRecordingListener heardB, heardC;
    netLoopbackHub hub;
    netLoopbackBackend a(hub, kIpA), b(hub, kIpB), c(hub, kIpC);
    netBackendSettings listed;
    listed.bindIp = kIpA;
    listed.broadcastTo = {kIpB};
    // Keeps the default settings, with no broadcast list, and stands in for a host outside the
    // list of the first transport.
    netBackendSettings plain;
    wsWinsockTransport ta(a, listed), tc(c, plain);
    netBackendSettings sb;
    sb.bindIp = kIpB;
    wsWinsockTransport tb(b, sb);
    ASSERT_GT(tb.listenUdp(22227, &heardB), 0);
    ASSERT_GT(tc.listenUdp(22228, &heardC), 0);
    // Traced: "x" goes to B, where heardB listens on 22227. "y" also goes to B, but on 22228,
    // where B has no receiver, and still counts as sent. So heardC gets just the "z".
    EXPECT_EQ(ta.broadcast("x", 1, 22227), 1);
    EXPECT_EQ(ta.broadcast("y", 1, 22228), 1) << "only B is listed: C's port is not reached";
    EXPECT_EQ(tb.broadcast("z", 1, 22228), 1) << "no list: the real broadcast reaches the port";
    ASSERT_TRUE(hub.waitIdle());
    EXPECT_EQ(heardB.data.size(), 1u);
    ASSERT_EQ(heardC.data.size(), 1u);
    EXPECT_EQ(heardC.data[0].bytes[0], 'z');
}

TEST(wsWinsockTransport, TcpServerReadsAtMost63ClientsAndReportsCloses) {
    netRecordingListener server, client, refused;
    netPosixBackend posix;
    netBackendSettings s;
    s.bindIp = 0x7F000001;
    wsWinsockTransport t(posix, s);
    const intptr_t listener = t.listenTcp(0, &server);
    ASSERT_GT(listener, 0);
    netAddress at;
    ASSERT_TRUE(posix.localAddress(int32_t(listener), at));

    // The outcome comes through the listener and not as a return value: connects holds a positive
    // socket on success and a negative code on failure, as the refused connection at the end
    // shows.
    t.tcpConnect(at.ip, at.port, &client);
    ASSERT_TRUE(client.waitFor([&] { return !client.connects.empty(); }));
    const intptr_t mine = client.connects[0];
    ASSERT_GT(mine, 0);
    ASSERT_TRUE(server.waitFor([&] { return server.accepts.size() == 1; }));
    EXPECT_EQ(t.tcpSend("hi", 2, mine), 2);
    ASSERT_TRUE(server.waitFor([&] { return server.data.size() == 1; }));

    std::vector<int32_t> more;
    // These clients connect through the backend directly, so the transport starts no client
    // threads for them. Waiting after each one fixes the accept order: i = 0 waits for 2 accepts
    // and i = 62 for 64, which makes more[62] the 64th client.
    for (int i = 0; i < 63; ++i) {
        more.push_back(posix.connect(at));
        ASSERT_GT(more.back(), 0);
        ASSERT_TRUE(server.waitFor([&] { return server.accepts.size() == size_t(i) + 2; }));
    }
    // Sending succeeds for the unread client too, since the system buffers the byte. The expected
    // 63 records are the earlier "hi" plus 62 of these 63 bytes.
    for (int32_t c : more) EXPECT_EQ(posix.send(c, "m", 1), 1);
    ASSERT_TRUE(server.waitFor([&] { return server.data.size() == 63; }));
    // The absence of a 64th record cannot be waited for, so this pause gives a wrong one time to
    // appear before the counts are taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    {
        std::lock_guard<std::mutex> lock(server.mutex);
        EXPECT_EQ(server.accepts.size(), 64u) << "the 64th client is accepted";
        EXPECT_EQ(server.data.size(), 63u) << "and never read";
    }
    // more[0] is the second client and among those being read, so the server notices its stream
    // ending.
    posix.release(more[0]);
    ASSERT_TRUE(server.waitFor([&] { return server.closes.size() == 1; }));
    t.closeSocket(mine);  // our own close ends the client thread; the server sees the stream end
    ASSERT_TRUE(server.waitFor([&] { return server.closes.size() == 2; }));
    EXPECT_TRUE(waitUntil([&] { return t.runningThreads() == 1; })) << "only the server still runs";
    for (size_t i = 1; i < more.size(); ++i) posix.release(more[i]);

    t.tcpConnect(at.ip, 1, &refused);  // nothing listens on port 1
    ASSERT_TRUE(refused.waitFor([&] { return !refused.connects.empty(); }));
    EXPECT_EQ(refused.connects[0], -2);
}

TEST(wsWinsockTransport, LookUpAndAddressText) {
    netRecordingListener heard;
    netPosixBackend posix;
    wsWinsockTransport t(posix, netBackendSettings{});
    t.lookUpHost("10.1.2.3", &heard);
    t.lookUpHost("", &heard);
    // Both answers arrive through the listener, so the wait covers the two together and assumes no
    // order between them. The dotted text resolves to its own address.
    ASSERT_TRUE(heard.waitFor([&] { return heard.resolved.size() == 1 && heard.noNames == 1; }));
    EXPECT_EQ(heard.resolved[0], 0x0A010203u);
    EXPECT_NE(t.ownHostName(), nullptr);

    const struct {
        uint32_t address;
        int32_t size;
        const char* text;
    } rows[] = {
        {0xC0A80001, 16, "192.168.0.1"},
        {0xFFFFFFFF, 16, "255.255.255.255"},
        {0xC0A80001, 8, "192.168"},  // at most size - 1 characters
        {0x01020304, 1, ""},
    };
    for (const auto& r : rows) {
        char text[32];
        // Filling the buffer with 'x' makes a missing terminator visible. With size 8, "192.168"
        // takes 7 characters and the terminator the eighth.
        std::memset(text, 'x', sizeof text);
        t.formatAddress(r.address, text, r.size);
        EXPECT_STREQ(text, r.text) << r.size;
    }
}

TEST(wsWinsockTransport, ShutdownWithLiveReceiversJoinsThem) {
    netRecordingListener heard;
    // Allocated on the heap so that the destructor runs at a chosen point while the listener is
    // still alive. Both transports can use port 22227 because their addresses differ.
    HubPair* p = new HubPair();
    ASSERT_GT(p->ta.listenUdp(22227, &heard), 0);
    ASSERT_GT(p->tb.listenUdp(22227, &heard), 0);
    delete p;  // the destructors close and join; a hang or a leak here is the fault
    SUCCEED();
}
