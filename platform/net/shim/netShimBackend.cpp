// netShimBackend: the faults drawn from a 64-bit linear congruential sequence, so a seed repeats a run.
#include "platform/net/shim/netShimBackend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

bool netShimSettings::parse(const char* text) {
    if (!text) return true;
    std::string all(text);
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find(',', at);
        if (end == std::string::npos) end = all.size();
        const std::string field = all.substr(at, end - at);
        at = end + 1;
        if (field.empty()) continue;
        const size_t eq = field.find('=');
        if (eq == std::string::npos) {
            std::printf("netShimSettings: \"%s\" has no value\n", field.c_str());
            return false;
        }
        const std::string key = field.substr(0, eq);
        const char* value = field.c_str() + eq + 1;
        char* stop = nullptr;
        const double v = std::strtod(value, &stop);
        if (stop == value || *stop != 0) {
            std::printf("netShimSettings: \"%s\" is not a number\n", field.c_str());
            return false;
        }
        const bool chance = key == "loss" || key == "dup" || key == "delay";
        if (chance && (v < 0.0 || v > 1.0)) {
            std::printf("netShimSettings: %s %g is outside 0..1\n", key.c_str(), v);
            return false;
        }
        if (key == "loss") loss = float(v);
        else if (key == "dup") duplicate = float(v);
        else if (key == "delay") delay = float(v);
        else if (key == "hold" && v >= 1.0 && v <= 1000.0) holdSends = int32_t(v);
        else if (key == "seed" && v >= 0.0 && v <= 4294967295.0) seed = uint32_t(v);
        else {
            std::printf("netShimSettings: \"%s\" is not a known field or is out of range\n", field.c_str());
            return false;
        }
    }
    return true;
}

netShimBackend::netShimBackend(netTransportBackend& inner, const netShimSettings& settings)
    : m_inner(inner), m_settings(settings), m_state(uint64_t(settings.seed) * 2 + 1) {}

netShimBackend::~netShimBackend() {
    if (m_socket) m_inner.release(m_socket);
}

float netShimBackend::draw() {
    m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
    return float(uint32_t(m_state >> 40)) / float(1u << 24);
}

void netShimBackend::sendHeld(const Held& h) {
    if (!m_socket) m_socket = m_inner.openDatagram({}, true);
    if (m_socket) m_inner.sendTo(m_socket, h.to, h.bytes.data(), h.bytes.size());
}

int32_t netShimBackend::sendTo(int32_t socket, const netAddress& to, const void* data, size_t size) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Earlier held datagrams count this send; those due go out first, so this one overtakes none of them.
    for (size_t i = 0; i < m_held.size();) {
        if (--m_held[i].sendsLeft <= 0) {
            sendHeld(m_held[i]);
            m_held.erase(m_held.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    if (!data) return -1;
    const float lost = draw(), twice = draw(), late = draw();
    if (lost < m_settings.loss) {
        ++dropped;
        return int32_t(size);  // the sender cannot tell a datagram lost on the way
    }
    if (late < m_settings.delay) {
        ++held;
        const auto* b = static_cast<const unsigned char*>(data);
        m_held.push_back({to, std::vector<unsigned char>(b, b + size), m_settings.holdSends});
        return int32_t(size);
    }
    const int32_t sent = m_inner.sendTo(socket, to, data, size);
    if (sent >= 0 && twice < m_settings.duplicate) {
        ++duplicated;
        m_inner.sendTo(socket, to, data, size);
    }
    return sent;
}

void netShimBackend::flush() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Held& h : m_held) sendHeld(h);
    m_held.clear();
}
