// The graphics back-end for tests: the null system and device with fake adapters, writing one
// compact text line for every state set, lock, draw, target change and device creation.
#pragma once
#include "platform/gfx/null/gfxNullDevice.h"

#include <memory>
#include <string>
#include <cstdint>
#include <vector>

/// The lines of one test; shared by a recording system and every device it makes.
struct gfxRecordLog {
    std::vector<std::string> lines;
    bool enabled = true;
    /// While set, the vertices of every drawPrimitiveUP are kept too, one entry per draw.
    bool keepVertices = false;
    std::vector<std::vector<uint8_t>> vertices;

    void clear() { lines.clear(); }
    /// The lines that begin with `prefix` (for instance "RS " or "LOCK ").
    std::vector<std::string> matching(const char* prefix) const;
    /// Index of the first line equal to `line` at or after `from`; -1 when absent.
    int find(const std::string& line, size_t from = 0) const;
};

class gfxRecordingSystem : public gfxNullSystem {
public:
    gfxRecordingSystem();
    explicit gfxRecordingSystem(std::vector<gfxFakeAdapter> adapters);

    std::shared_ptr<gfxRecordLog> log() const { return m_log; }
    /// Device creation with this back-buffer size fails (GFX_ERR_NOTAVAILABLE); 0 matches any.
    void refuseBackBuffer(uint32_t width, uint32_t height) { m_refused.push_back({width, height}); }
    void clearRefusals() { m_refused.clear(); }

    gfxResult createDevice(uint32_t adapter, uint32_t deviceType, uint32_t focusWindow, uint32_t behaviourFlags,
                           gfxPresentParams& params, gfxDevice** out) override;

private:
    std::shared_ptr<gfxRecordLog> m_log;
    std::vector<std::pair<uint32_t, uint32_t>> m_refused;
};

class gfxRecordingDevice : public gfxNullDevice {
public:
    gfxRecordingDevice(gfxSystem* system, const gfxFakeAdapter& adapter, const gfxPresentParams& params, uint32_t behaviourFlags,
                       std::shared_ptr<gfxRecordLog> log);

    gfxRecordLog& log() { return *m_log; }
    void note(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    gfxResult drawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride) override;
    bool noting() const override { return m_log->enabled; }

private:
    std::shared_ptr<gfxRecordLog> m_log;
};
