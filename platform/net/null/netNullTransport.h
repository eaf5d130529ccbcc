// The network back-end with no network: nothing opens, sends or arrives.
#pragma once
#include "platform/net/netSocket.h"

class netNullTransport : public netTransportBackend {
public:
    bool open(const netAddress& local, bool allowBroadcast) override;
    void close() override;
    bool send(const netAddress& to, const void* data, size_t size) override;
    bool receive(void* buffer, size_t capacity, size_t& received, netAddress& from) override;
};
