// The fault shim: a seed repeats its losses, doubles and late datagrams; the settings text is checked.
#include <gtest/gtest.h>

#include "platform/net/loopback/netLoopbackHub.h"
#include "platform/net/netBackendSettings.h"
#include "platform/net/shim/netShimBackend.h"

namespace {
/// Sends 0..count-1 as one byte each through a shim and answers the bytes in arrival order.
std::vector<int> run(const netShimSettings& settings, int count) {
    netLoopbackHub hub;
    netLoopbackBackend to(hub, 0x7F000002), from(hub, 0x7F000001);
    netShimBackend shim(from, settings);
    const int32_t in = to.openDatagram({0, 9000}, false);
    const int32_t out = shim.openDatagram({}, false);
    for (int i = 0; i < count; ++i) {
        const unsigned char b = uint8_t(i);
        shim.sendTo(out, {0x7F000002, 9000}, &b, 1);
    }
    shim.flush();
    std::vector<int> got;
    unsigned char b;
    netAddress a;
    while (to.receive(in, &b, 1, a) == 1) got.push_back(b);
    return got;
}
}  // namespace

TEST(netShimBackend, FaultsFollowTheSeed) {
    netShimSettings s;
    ASSERT_TRUE(s.parse("loss=0.2,dup=0.2,delay=0.3,hold=2,seed=7"));
    const std::vector<int> first = run(s, 100), again = run(s, 100);
    EXPECT_EQ(first, again) << "the same seed spoils the same datagrams";
    s.seed = 8;
    EXPECT_NE(run(s, 100), first);
    bool reordered = false;
    for (size_t i = 1; i < first.size(); ++i) reordered |= first[i] < first[i - 1];
    EXPECT_TRUE(reordered);

    const struct {
        const char* text;
        size_t arrive;
    } rows[] = {{"loss=1", 0}, {"dup=1", 20}, {"delay=1,hold=1000", 10}, {"", 10}};
    for (const auto& r : rows) {
        netShimSettings t;
        ASSERT_TRUE(t.parse(r.text)) << r.text;
        EXPECT_EQ(run(t, 10).size(), r.arrive) << r.text;
    }
}

TEST(netShimBackend, SettingsTextRejectsWhatItDoesNotKnow) {
    for (const char* bad : {"loss", "loss=2", "colour=1", "dup=x", "hold=0"}) {
        netShimSettings s;
        EXPECT_FALSE(s.parse(bad)) << bad;
    }
    uint32_t ip = 0;
    EXPECT_TRUE(netBackendSettings::parseIp("127.0.3.4", ip));
    EXPECT_EQ(ip, 0x7F000304u);
    EXPECT_FALSE(netBackendSettings::parseIp("127.0.3", ip));
}
