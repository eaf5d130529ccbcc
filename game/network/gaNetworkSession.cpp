// gaNetworkSession: the singletons, the session-info send and the shared clock.
#include "game/network/gaNetworkSession.h"

#include "engine/core/enBroker.h"
#include "engine/core/wsNetTransport.h"

namespace {
constexpr size_t kSentKept = 64;  // the log of sends is for inspection; old entries go
}

gaNetworkCarInput& gaNetworkCarInput::instance() {
    static gaNetworkCarInput input;
    return input;
}

gaNetworkSession& gaNetworkSession::instance() {
    static gaNetworkSession session;
    return session;
}

void gaNetworkSession::sendSessionInfo() {
    enBroker& broker = enBroker::instance();
    if (sent.size() >= kSentKept) sent.erase(sent.begin());
    sent.push_back({broker.getInt(enName("Network/SyncState")), broker.getInt(enName("Network/GameToken")),
                    broker.getInt(enName("Network/SyncCounter"))});
}

void gaNetworkSession::startClock() {
    ++clockStarts;
    wsNetTransportHolder::instance().current()->restartTimer1();
}
