// The network transport the engine and game reach the network through, and its holder: a do-nothing
// transport until the network start-up installs the socket one.
#pragma once
#include <cstdint>

/// What a transport's receive threads call, on those threads; an implementer guards what it shares.
class wsNetListener {
public:
    virtual ~wsNetListener() = default;
    /// A datagram or stream chunk; the address in host order.
    virtual void dataReceived(const void* data, int32_t length, uint32_t address) { (void)data, (void)length, (void)address; }
    /// A stream connected: its socket, or -2 when the connection failed.
    virtual void connected(intptr_t socket) { (void)socket; }
    virtual void closed(intptr_t socket) { (void)socket; }
    /// A stream client wants in: answer 1 to keep it.
    virtual int32_t accept(uint32_t address, intptr_t socket) { return (void)address, (void)socket, 0; }
    /// A looked-up host: its address in host order, or 0.
    virtual void hostResolved(uint32_t address) { (void)address; }
    virtual void noHostName() {}
    virtual void outOfMemory() {}
};

/// Operations in slot order. The base is the do-nothing transport: every call fails or does nothing.
class wsNetTransport {
public:
    virtual ~wsNetTransport() = default;
    virtual bool start() { return false; }
    virtual void stop() {}
    /// Answers the bytes sent, or -1.
    virtual int32_t sendTo(const void* data, int32_t length, uint32_t address, uint16_t port) {
        return (void)data, (void)length, (void)address, (void)port, -1;
    }
    virtual int32_t broadcast(const void* data, int32_t length, uint16_t port) {
        return (void)data, (void)length, (void)port, -1;
    }
    virtual int32_t tcpSend(const void* data, int32_t length, intptr_t socket) {
        return (void)data, (void)length, (void)socket, -1;
    }
    virtual int32_t reserved5() { return -1; }
    virtual int32_t reserved6() { return -1; }
    virtual void tcpConnect(uint32_t address, uint16_t port, wsNetListener* listener) {
        (void)address, (void)port, (void)listener;
    }
    virtual void closeHandle(intptr_t handle) { (void)handle; }
    /// The bound socket, 0 when binding failed; -1 from the do-nothing transport.
    virtual intptr_t listenUdp(uint16_t port, wsNetListener* listener) { return (void)port, (void)listener, -1; }
    virtual intptr_t listenTcp(uint16_t port, wsNetListener* listener) { return (void)port, (void)listener, -1; }
    virtual int32_t reserved11() { return -1; }
    virtual void closeSocket(intptr_t socket) { (void)socket; }
    virtual void lookUpHost(const char* name, wsNetListener* listener) { (void)name, (void)listener; }
    /// The own IPv4 address in host order, 0 when unknown.
    virtual uint32_t ownAddress() { return 0; }
    /// The own host name, or null.
    virtual const char* ownHostName() { return nullptr; }
    virtual void formatAddress(uint32_t address, char* buffer, int32_t size) {
        (void)address, (void)buffer, (void)size;
    }
    virtual void restartTimer1() {}
    virtual float timer1Seconds() { return 0.0f; }
    virtual void restartTimer2() {}
    virtual float timer2Seconds() { return 0.0f; }
    virtual bool networkAvailable() { return true; }
};

/// Keeps the current transport (not owned once installed) and the do-nothing default it owns.
class wsNetTransportHolder {
public:
    static wsNetTransportHolder& instance();
    wsNetTransport* current() const { return m_current; }
    wsNetTransport* defaultTransport() const { return m_default; }
    /// Installs a transport (not owned); null puts the do-nothing one back.
    void setCurrent(wsNetTransport* transport) { m_current = transport ? transport : m_default; }

private:
    wsNetTransportHolder();
    wsNetTransport* m_default;
    wsNetTransport* m_current;
};
