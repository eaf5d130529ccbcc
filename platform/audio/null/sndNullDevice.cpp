// sndNullDevice: settings are stored and read back; nothing is mixed.
#include "platform/audio/null/sndNullDevice.h"

namespace {
// Answers sound calls without an output, keeping just what a caller can read back. The device
// makes one NullListener in its constructor and passes its raw pointer to each buffer it creates
// or duplicates, so the device must outlive any use of the listener through them. A buffer holds
// no sample memory, only its description, volume, pan, frequency and a looping flag, and its
// status comes from that flag alone.
class NullListener : public sndListener {
public:
    sndResult setPosition(const sndVector&, sndApply) override { return SND_OK; }
    sndResult setVelocity(const sndVector&, sndApply) override { return SND_OK; }
    sndResult setOrientation(const sndVector&, const sndVector&, sndApply) override { return SND_OK; }
    sndResult setRolloffFactor(float, sndApply) override { return SND_OK; }
    sndResult setDopplerFactor(float, sndApply) override { return SND_OK; }
    sndResult commitDeferredSettings() override { return SND_OK; }
};

class NullBuffer : public sndBuffer {
public:
    NullBuffer(const sndBufferDesc& desc, sndListener* listener) : m_desc(desc), m_listener(listener) {}
    sndResult write(uint32_t offset, const void* data, uint32_t bytes) override {
        // The subtraction runs only once offset <= bytes holds, so the unsigned difference cannot
        // wrap. In a 100-byte buffer, offset 60 takes up to 40 bytes and offset 100 only an empty
        // write. Null data is refused even for zero bytes.
        return data && offset <= m_desc.bytes && bytes <= m_desc.bytes - offset ? SND_OK : SND_ERR_INVALID_PARAM;
    }
    sndResult play(uint32_t flags) override {
        m_looping = (flags & SND_PLAY_LOOPING) != 0;  // a buffer played once has ended at once
        return SND_OK;
    }
    sndResult stop() override {
        m_looping = false;
        return SND_OK;
    }
    sndResult getStatus(uint32_t& status) override {
        // Reads 5 (0x1 | 0x4) after a looping play, and 0 after play(0) or stop.
        status = m_looping ? SND_STATUS_PLAYING | SND_STATUS_LOOPING : 0;
        return SND_OK;
    }
    sndResult setCurrentPosition(uint32_t) override { return SND_OK; }
    // Nothing advances a position, so this is 0 even after setCurrentPosition or during a looping
    // play.
    sndResult getCurrentPosition(uint32_t& at) override { return at = 0, SND_OK; }
    sndResult setVolume(int32_t v) override { return m_volume = v, SND_OK; }
    sndResult getVolume(int32_t& v) override { return v = m_volume, SND_OK; }
    sndResult setPan(int32_t p) override { return m_pan = p, SND_OK; }
    sndResult getPan(int32_t& p) override { return p = m_pan, SND_OK; }
    sndResult setFrequency(uint32_t hz) override { return m_frequency = hz, SND_OK; }
    // A stored 0 is SND_FREQUENCY_ORIGINAL, also the initial value, and reads back as the format's
    // own rate: 22050 for a default sndFormat.
    sndResult getFrequency(uint32_t& hz) override { return hz = m_frequency ? m_frequency : m_desc.format.samplesPerSec, SND_OK; }
    sndResult setFormat(const sndFormat&) override { return SND_OK; }
    sndResult getFormat(sndFormat& f) override { return f = m_desc.format, SND_OK; }
    sndListener* listener() override {
        // Both flags are needed: either one alone gives null.
        return (m_desc.flags & SND_CAPS_PRIMARY) && (m_desc.flags & SND_CAPS_CTRL3D) ? m_listener : nullptr;
    }
    sndResult set3dMode(sndMode3d, sndApply) override { return SND_OK; }
    sndResult setPosition(const sndVector&, sndApply) override { return SND_OK; }
    sndResult setVelocity(const sndVector&, sndApply) override { return SND_OK; }
    sndResult setMinDistance(float, sndApply) override { return SND_OK; }
    sndResult setMaxDistance(float, sndApply) override { return SND_OK; }
    const sndBufferDesc& desc() const override { return m_desc; }

private:
    sndBufferDesc m_desc;
    // Not owned; freed with the device.
    sndListener* m_listener;
    int32_t m_volume = 0, m_pan = 0;
    uint32_t m_frequency = 0;
    bool m_looping = false;
};
}  // namespace

sndNullDevice::sndNullDevice() : m_listener(std::make_unique<NullListener>()) {}
sndNullDevice::~sndNullDevice() = default;

sndResult sndNullDevice::open() {
    m_open = true;
    return SND_OK;
}
void sndNullDevice::close() { m_open = false; }

sndResult sndNullDevice::getCaps(sndCaps& caps) {
    // The defaults report 0 hardware 3D voices, which makes callers pan in software.
    caps = sndCaps{};
    return SND_OK;
}

sndResult sndNullDevice::setCooperativeLevel(uint32_t, int32_t) { return SND_OK; }

sndResult sndNullDevice::createBuffer(const sndBufferDesc& desc, std::unique_ptr<sndBuffer>& out) {
    out = std::make_unique<NullBuffer>(desc, m_listener.get());
    return SND_OK;
}

sndResult sndNullDevice::duplicateBuffer(sndBuffer& original, std::unique_ptr<sndBuffer>& out) {
    // Only the description carries over; volume, pan, frequency and looping start at their
    // defaults.
    out = std::make_unique<NullBuffer>(original.desc(), m_listener.get());
    return SND_OK;
}

sndResult sndNullDevice::createStream(std::unique_ptr<sndStream>& out) {
    out.reset();
    return SND_ERR_UNSUPPORTED;
}
