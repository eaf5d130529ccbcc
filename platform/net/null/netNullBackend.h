// The network back-end with no network: nothing opens, sends or arrives.
#pragma once
#include "platform/net/netTransportBackend.h"

// Answers with the failure values of the interface: 0 for ids and addresses, -1 for transfers,
// false for queries. The inherited sendFresh needs no override, since openDatagram gives 0 and it
// returns -1 before sending.
class netNullBackend : public netTransportBackend {
public:
    int32_t openDatagram(const netAddress&, bool) override { return 0; }
    int32_t openListener(const netAddress&, int32_t) override { return 0; }
    int32_t connect(const netAddress&) override { return 0; }
    int32_t accept(int32_t, netAddress&) override { return 0; }
    int32_t sendTo(int32_t, const netAddress&, const void*, size_t) override { return -1; }
    int32_t send(int32_t, const void*, size_t) override { return -1; }
    int32_t receive(int32_t, void*, size_t, netAddress&) override { return -1; }
    // Returns instead of blocking, so a receiver loop that stops on -1 stops at once.
    int32_t wait(const int32_t*, int32_t, bool*) override { return -1; }
    void close(int32_t) override {}
    void release(int32_t) override {}
    bool localAddress(int32_t, netAddress&) override { return false; }
    uint32_t ownAddress() override { return 0; }
    bool hostName(char* buffer, size_t size) override {
        // Leaves an empty string, so the buffer is readable even when the result is ignored.
        if (buffer && size) buffer[0] = 0;
        return false;
    }
    uint32_t resolve(const char*) override { return 0; }
};
