// The in-process hub: a datagram from a fresh socket arrives from a new port each time and leaves no socket
// record behind, and a fresh send from a taken address fails as a bind would.
#include <gtest/gtest.h>

#include "platform/net/loopback/netLoopbackHub.h"

TEST(netLoopbackHub, FreshSendsComeFromNewPortsAndKeepNoSocket) {
    netLoopbackHub hub;
    netLoopbackBackend to(hub, 0x7F000002), from(hub, 0x7F000001);
    const int32_t in = to.openDatagram({0, 9000}, false);
    ASSERT_EQ(in, 1);
    uint16_t lastPort = 0;
    for (int i = 0; i < 1000; ++i) {
        const unsigned char b = uint8_t(i);
        ASSERT_EQ(from.sendFresh({}, false, {0x7F000002, 9000}, &b, 1), 1);
        unsigned char got = 0;
        netAddress sender;
        ASSERT_EQ(to.receive(in, &got, 1, sender), 1);
        EXPECT_EQ(got, b);
        EXPECT_EQ(sender.ip, 0x7F000001u);
        EXPECT_NE(sender.port, lastPort);
        lastPort = sender.port;
    }
    EXPECT_EQ(from.openDatagram({}, false), 2) << "a thousand fresh sends made no socket records";
    const unsigned char b = 7;
    EXPECT_EQ(from.sendFresh({0x7F000002, 9000}, false, {0x7F000002, 9000}, &b, 1), -1) << "that address is bound";
}
