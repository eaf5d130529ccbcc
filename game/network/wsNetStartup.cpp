// wsNetStartup: the back-end chosen from the environment, the transport made over it and installed.
#include "game/network/wsNetStartup.h"

#include <memory>

#include "components/layerws1/wsWinsockTransport.h"
#include "platform/net/netBackendSettings.h"
#include "platform/net/posix/netPosixBackend.h"
#include "platform/net/shim/netShimBackend.h"

namespace {
// Builds one socket back-end and one transport over it, then publishes the transport through the
// holder. Start-up does nothing while a transport exists, and shutdown clears the pointers, so a
// later start-up builds a new set.
wsWinsockTransport* g_transport = nullptr;
netTransportBackend* g_posix = nullptr;  // under the shim, which does not own it
netShimBackend* g_shim = nullptr;
}  // namespace

bool wsNetStartup() {
    if (g_transport) return true;
    const netBackendSettings settings = netBackendSettings::fromEnvironment();
    std::unique_ptr<netTransportBackend> backend = std::make_unique<netPosixBackend>();
    if (settings.shim) {
        // The shim takes this back-end by reference, so it is kept here and has to outlive the
        // shim.
        g_posix = backend.release();
        auto shim = std::make_unique<netShimBackend>(*g_posix, settings.shimSettings);
        shim->startReleaser();
        g_shim = shim.get();
        backend = std::move(shim);
    }
    // Bound before the move, since the order in which call arguments are evaluated is unspecified
    // and backend could already be empty.
    netTransportBackend& used = *backend;
    g_transport = new wsWinsockTransport(used, settings, std::move(backend));
    wsNetTransportHolder::instance().setCurrent(g_transport);
    return true;
}

void wsNetShutdown() {
    if (!g_transport) return;
    wsNetTransportHolder::instance().setCurrent(nullptr);
    g_transport->closeAll();
    delete g_transport;
    g_transport = nullptr;
    g_shim = nullptr;
    // Deleted after the transport, which was handed the shim that refers to it; null without a
    // shim.
    delete g_posix;
    g_posix = nullptr;
}

wsWinsockTransport* wsNetInstalledTransport() { return g_transport; }

netShimBackend* wsNetInstalledShim() { return g_shim; }
