// wsNetTransportHolder: created on first use and kept until exit.
#include "engine/core/wsNetTransport.h"

wsNetTransportHolder::wsNetTransportHolder() : m_default(new wsNetTransport()), m_current(m_default) {}

wsNetTransportHolder& wsNetTransportHolder::instance() {
    static wsNetTransportHolder* holder = new wsNetTransportHolder();
    return *holder;
}
