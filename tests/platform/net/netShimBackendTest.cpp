// The fault shim: a seed repeats its losses, doubles and delays; held datagrams go when the clock reaches
// them, from the sender's address; the settings text is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/net/loopback/netLoopbackHub.h"
#include "platform/net/netBackendSettings.h"
#include "platform/net/shim/netShimBackend.h"

namespace {
// run() sets this back to 0 at its start, so that two runs with the same settings see the same
// times.
int64_t g_now = 0;  // the tests' clock, in microseconds
int64_t testClock() { return g_now; }

struct Arrival {
    int value;
    int64_t sentAt, arrivedAt;
    uint32_t from;
};

/// Sends 0..count-1 as one byte each through a shim, one every `spacingUs` of the test clock, releasing
/// held datagrams every millisecond; answers them in arrival order (the rest flushed at the end).
std::vector<Arrival> run(const netShimSettings& settings, int count, int64_t spacingUs = 33333) {
    // A hub of its own for each run keeps ports and waiting datagrams from one run out of the
    // next.
    netLoopbackHub hub;
    netLoopbackBackend to(hub, 0x7F000002), from(hub, 0x7F000001);
    g_now = 0;
    netShimBackend shim(from, settings, testClock);
    const int32_t in = to.openDatagram({0, 9000}, false);
    std::vector<Arrival> got;
    // The send time is not carried in the datagram but worked out from its byte: number 3 at a
    // spacing of 10000 counts as sent at 30000. A byte ends at 255, so count must not go above
    // 256.
    auto take = [&] {
        unsigned char b;
        netAddress a;
        while (to.receive(in, &b, 1, a) == 1) got.push_back({b, b * spacingUs, g_now, a.ip});
    };
    // Runs one second beyond the last send, enough for delays of some tens of milliseconds; longer
    // ones are left to the flush.
    const int64_t end = count * spacingUs + 1000000;
    for (int sent = 0; g_now <= end; g_now += 1000) {
        // The clock moves in whole milliseconds, so at the default spacing number 1, due at 33333,
        // goes at 34000. A spacing of 10000 has no such gap, which the delay measurements rely on.
        if (sent < count && g_now >= sent * spacingUs) {
            const int32_t out = shim.openDatagram({}, false);  // one socket a datagram, as the transport does
            const unsigned char b = uint8_t(sent++);
            shim.sendTo(out, {0x7F000002, 9000}, &b, 1);
            // The socket goes at once, while its datagram may still be held, so the shim must be
            // able to send it later without that socket.
            shim.release(out);
        }
        // Releasing comes after sending and before taking, all at one clock value, so a datagram
        // without delay arrives with a delay of exactly 0.
        shim.releaseDue();
        take();
    }
    shim.flush();
    take();
    return got;
}
std::vector<int> values(const std::vector<Arrival>& a) {
    std::vector<int> v;
    for (const Arrival& x : a) v.push_back(x.value);
    return v;
}
}  // namespace

TEST(netShimBackend, FaultsFollowTheSeed) {
    netShimSettings s;
    ASSERT_TRUE(s.parse("loss=0.2,dup=0.2,delay=60,jitter=30,seed=7"));
    // The lists are in arrival order, so equality covers losses, doubles and overtaking together.
    const std::vector<int> first = values(run(s, 100)), again = values(run(s, 100));
    EXPECT_EQ(first, again) << "the same seed spoils the same datagrams";
    s.seed = 8;
    EXPECT_NE(values(run(s, 100)), first);
    bool reordered = false;
    // The comparison is strict, so a double arriving right after its twin does not count as
    // reordering.
    for (size_t i = 1; i < first.size(); ++i) reordered |= first[i] < first[i - 1];
    EXPECT_TRUE(reordered) << "a jitter wider than the spacing lets later datagrams overtake";

    const struct {
        const char* text;
        size_t arrive;
    } rows[] = {{"loss=1", 0}, {"dup=1", 20}, {"dup=1,delay=40,jitter=40", 20}, {"delay=5000", 10}, {"", 10}};
    for (const auto& r : rows) {
        netShimSettings t;
        ASSERT_TRUE(t.parse(r.text)) << r.text;
        // Ten are sent each time. With delay=5000 the clock stops at about 1.33 s, long before
        // anything is due, so all ten arrive through the flush.
        EXPECT_EQ(run(t, 10).size(), r.arrive) << r.text;
    }
}

TEST(netShimBackend, HeldDatagramsGoWhenTheClockReachesThemFromTheSendersAddress) {
    const struct {
        const char* text;
        int64_t earliestUs, latestUs;  // after its send
    } rows[] = {
        {"delay=60,jitter=30", 30000, 90000},
        {"delay=60", 60000, 60000},
        {"delay=10,jitter=30", 0, 40000},  // never below 0
        {"", 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        netShimSettings s;
        ASSERT_TRUE(s.parse(r.text));
        const std::vector<Arrival> got = run(s, 200, 10000);
        ASSERT_EQ(got.size(), 200u);
        int64_t low = INT64_MAX, high = 0, sum = 0;
        for (const Arrival& a : got) {
            const int64_t d = a.arrivedAt - a.sentAt;
            low = std::min(low, d), high = std::max(high, d), sum += d;
            EXPECT_EQ(a.from, 0x7F000001u) << "a held datagram keeps its sender's address";
        }
        // Released on whole milliseconds of the test clock.
        EXPECT_GE(low, r.earliestUs);
        // A datagram that falls due between two clock steps waits for the next one, hence the
        // extra millisecond.
        EXPECT_LE(high, r.latestUs + 1000);
        // A fixed delay has no spread to measure. For 30 to 90 ms, the fastest and slowest must
        // lie more than 30 ms apart.
        if (r.latestUs > r.earliestUs) {
            EXPECT_GT(high - low, (r.latestUs - r.earliestUs) / 2) << "spread over the window";
        }
        // The mean should be the middle of the window, 60 ms for the first row. Rows that start at
        // 0 are left out: delays cut off at 0 pile up there and move the mean.
        if (r.earliestUs > 0) {
            EXPECT_NEAR(double(sum) / 200.0, double(r.earliestUs + r.latestUs) / 2.0, 5000.0);
        }
    }
}

TEST(netShimBackend, TheReleaserSendsHeldDatagramsOnTheRealClock) {
    netLoopbackHub hub;
    netLoopbackBackend to(hub, 0x7F000002), from(hub, 0x7F000001);
    netShimSettings s;
    ASSERT_TRUE(s.parse("delay=300"));
    // No clock is passed, so the shim runs on its own, and nothing here calls releaseDue: the
    // releaser has to do it.
    netShimBackend shim(from, s);
    shim.startReleaser();
    const int32_t in = to.openDatagram({0, 9000}, false);
    const int32_t out = shim.openDatagram({}, false);
    const unsigned char b = 42;
    // Taken before the send, so the elapsed time cannot come out less than the delay the shim
    // kept.
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(shim.sendTo(out, {0x7F000002, 9000}, &b, 1), 1);
    unsigned char got = 0;
    netAddress a;
    bool arrived = false;
    for (int i = 0; i < 1000 && !arrived; ++i) {  // up to ten seconds however busy the machine is
        arrived = to.receive(in, &got, 1, a) == 1;
        if (!arrived) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(arrived);
    EXPECT_EQ(got, 42);
    EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(300)) << "not before its time";
    EXPECT_EQ(shim.heldNow(), 0u);
}

TEST(netShimBackend, SettingsTextRejectsWhatItDoesNotKnow) {
    // Among these are a key without a value, a probability above 1, an unknown key, a word for a
    // number and a negative delay.
    for (const char* bad : {"loss", "loss=2", "colour=1", "dup=x", "hold=3", "delay=-1", "jitter=20000"}) {
        netShimSettings s;
        EXPECT_FALSE(s.parse(bad)) << bad;
    }
    netShimSettings s;
    ASSERT_TRUE(s.parse("loss=0.1,delay=60,jitter=30,dup=0.02"));
    EXPECT_FLOAT_EQ(s.loss, 0.1f);
    EXPECT_FLOAT_EQ(s.delayMs, 60.0f);
    EXPECT_FLOAT_EQ(s.jitterMs, 30.0f);
    EXPECT_FLOAT_EQ(s.duplicate, 0.02f);
    uint32_t ip = 0;
    EXPECT_TRUE(netBackendSettings::parseIp("127.0.3.4", ip));
    // The first part of the address is the highest byte: 127, 0, 3, 4 become 7F, 00, 03, 04. All
    // four parts are needed.
    EXPECT_EQ(ip, 0x7F000304u);
    EXPECT_FALSE(netBackendSettings::parseIp("127.0.3", ip));
}
