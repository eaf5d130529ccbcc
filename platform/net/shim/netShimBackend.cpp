// netShimBackend: the faults and delays drawn from a 64-bit linear congruential sequence, so a seed repeats a run.
#include "platform/net/shim/netShimBackend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Stands between the caller and another back-end and spoils outgoing datagrams. sendTo draws four
// numbers for each datagram, then loses it, passes it straight on, or puts one or two copies into
// m_held, which stays sorted by due time. Those copies leave through the releaser thread,
// releaseDue, flush or the next sendTo. One mutex guards the queue, the number sequence and the
// counters; draw, hold, sendHeld and releaseDueLocked take no lock and rely on the caller holding
// it.
bool netShimSettings::parse(const char* text) {
    if (!text) return true;
    std::string all(text);
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find(',', at);
        if (end == std::string::npos) end = all.size();
        const std::string field = all.substr(at, end - at);
        // After the last field this is one past the text's length, which still ends the loop.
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
        // The number must fill the whole field: "seed=" fails because nothing was read,
        // "delay=5ms" because text is left over.
        if (stop == value || *stop != 0) {
            std::printf("netShimSettings: \"%s\" is not a number\n", field.c_str());
            return false;
        }
        const bool chance = key == "loss" || key == "dup";
        if (chance && (v < 0.0 || v > 1.0)) {
            std::printf("netShimSettings: %s %g is outside 0..1\n", key.c_str(), v);
            return false;
        }
        const bool time = key == "delay" || key == "jitter";
        if (time && (v < 0.0 || v > 10000.0)) {
            std::printf("netShimSettings: %s %g ms is outside 0..10000\n", key.c_str(), v);
            return false;
        }
        // Fields are stored as they are read, so a later bad field leaves the earlier ones
        // changed. A fractional seed is cut: 7.9 becomes 7.
        if (key == "loss") loss = float(v);
        else if (key == "dup") duplicate = float(v);
        else if (key == "delay") delayMs = float(v);
        else if (key == "jitter") jitterMs = float(v);
        else if (key == "seed" && v >= 0.0 && v <= 4294967295.0) seed = uint32_t(v);
        else {
            std::printf("netShimSettings: \"%s\" is not a known field or is out of range\n", field.c_str());
            return false;
        }
    }
    return true;
}

netShimBackend::netShimBackend(netTransportBackend& inner, const netShimSettings& settings, Clock clock)
    : m_inner(inner), m_settings(settings), m_clock(clock), m_state(uint64_t(settings.seed) * 2 + 1) {}

// The flag is set under the mutex so the releaser cannot miss it between its test and its wait.
// The lock is dropped before join because the releaser needs it to leave that wait. Datagrams
// still held are discarded; call flush first to send them.
netShimBackend::~netShimBackend() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_releaser.joinable()) m_releaser.join();
}

int64_t netShimBackend::now() const {
    if (m_clock) return m_clock();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

float netShimBackend::draw() {
    // The low bits of such a sequence repeat quickly, so the top 24 are used. A float holds 24
    // bits exactly, so the result is below 1: a loss of 1 drops every datagram and a loss of 0
    // none.
    m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
    return float(uint32_t(m_state >> 40)) / float(1u << 24);
}

void netShimBackend::hold(uint32_t from, const netAddress& to, const void* data, size_t size, float chance) {
    // Maps chance 0..1 onto mean ± jitter: with delay 60, jitter 30 and chance 0.25 this is 60 -
    // 0.5 * 30 = 45 ms, due 45000 µs from now.
    const float ms = std::max(0.0f, m_settings.delayMs + (2.0f * chance - 1.0f) * m_settings.jitterMs);
    const int64_t due = now() + int64_t(ms * 1000.0f);
    const auto* b = static_cast<const unsigned char*>(data);
    const auto at = std::upper_bound(m_held.begin(), m_held.end(), due, [](int64_t d, const Held& h) { return d < h.due; });
    // The bytes are copied because the caller's buffer need not outlive sendTo.
    m_held.insert(at, Held{due, from, to, std::vector<unsigned char>(b, b + size)});
    ++m_heldCount;
}

void netShimBackend::sendHeld(const Held& h) {
    // The sending socket may be gone by now: a fresh one on the same address keeps the sender's address.
    m_inner.sendFresh({h.from, 0}, true, h.to, h.bytes.data(), h.bytes.size());
}

int32_t netShimBackend::releaseDueLocked() {
    // The clock is read once for the pass, so copies falling due while others are being sent wait
    // for the next pass.
    const int64_t t = now();
    size_t n = 0;
    while (n < m_held.size() && m_held[n].due <= t) sendHeld(m_held[n++]);
    m_held.erase(m_held.begin(), m_held.begin() + std::ptrdiff_t(n));
    return int32_t(n);
}

int32_t netShimBackend::releaseDue() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return releaseDueLocked();
}

netShimBackend::Counts netShimBackend::counts() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_dropCount, m_duplicateCount, m_heldCount};
}

size_t netShimBackend::heldNow() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held.size();
}

void netShimBackend::startReleaser() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A second call does nothing. The new thread waits at the mutex until this method returns.
    if (!m_releaser.joinable()) m_releaser = std::thread([this] { runReleaser(); });
}

void netShimBackend::runReleaser() {
    // The lock is given up only inside wait_for, so sends from this thread never interleave with
    // those of sendTo or flush.
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        releaseDueLocked();
        // Until the next one is due (checked at least every 20 ms), or a new one is held, or the end.
        int64_t wait = 20000;
        // A copy due in 5 ms gives a wait of 5000 µs, one due in 80 ms gives 20000, and an overdue
        // one 0.
        if (!m_held.empty()) wait = std::clamp<int64_t>(m_held.front().due - now(), 0, wait);
        m_changed.wait_for(lock, std::chrono::microseconds(wait));
    }
}

int32_t netShimBackend::sendTo(int32_t socket, const netAddress& to, const void* data, size_t size) {
    if (!data) return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    releaseDueLocked();  // those due go out first, so this one overtakes none of them
    // All four are drawn before any decision, so each datagram uses up the same share of the
    // sequence whatever its fate. Changing the loss then leaves the draws of later datagrams as
    // they were for that seed.
    const float lost = draw(), twice = draw(), late = draw(), lateCopy = draw();
    if (lost < m_settings.loss) {
        ++m_dropCount;
        return int32_t(size);  // the sender cannot tell a datagram lost on the way
    }
    const bool copy = twice < m_settings.duplicate;
    if (copy) ++m_duplicateCount;
    if (m_settings.delayMs <= 0.0f && m_settings.jitterMs <= 0.0f) {
        const int32_t sent = m_inner.sendTo(socket, to, data, size);
        if (sent >= 0 && copy) m_inner.sendTo(socket, to, data, size);
        return sent;
    }
    netAddress local;
    // The address is taken now, while the socket is still open, since the copy may go out after it
    // is closed.
    if (!m_inner.localAddress(socket, local)) return -1;
    hold(local.ip, to, data, size, late);
    if (copy) hold(local.ip, to, data, size, lateCopy);
    // The new copy may be due before the one the releaser is waiting for.
    m_changed.notify_all();
    return int32_t(size);
}

void netShimBackend::flush() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Held& h : m_held) sendHeld(h);
    m_held.clear();
}
