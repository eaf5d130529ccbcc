// The recording graphics back-end: the null one plus one text line per device call.
#include "platform/gfx/recording/gfxRecordingDevice.h"

#include <cstdarg>
#include <cstdio>

// Since rfind with position 0 can match only at the start of a line, a prefix found later in the
// line doesn't count. The result holds copies, which outlive clear().
std::vector<std::string> gfxRecordLog::matching(const char* prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// To check that lines come in order, pass the previous result plus one as `from`; a `from` past
// the end gives -1.
int gfxRecordLog::find(const std::string& line, size_t from) const {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i] == line) return int(i);
    return -1;
}

gfxRecordingSystem::gfxRecordingSystem() : m_log(std::make_shared<gfxRecordLog>()) {}
gfxRecordingSystem::gfxRecordingSystem(std::vector<gfxFakeAdapter> adapters)
    : gfxNullSystem(std::move(adapters)), m_log(std::make_shared<gfxRecordLog>()) {}

gfxResult gfxRecordingSystem::createDevice(uint32_t adapter, uint32_t deviceType, uint32_t focusWindow, uint32_t behaviourFlags,
                                           gfxPresentParams& params, gfxDevice** out) {
    (void)focusWindow;
    if (!out) return GFX_ERR_INVALIDCALL;
    *out = nullptr;
    // Runs before the refusals and the log line because it takes params by mutable reference, and
    // both read the size afterwards.
    gfxResult r = checkCreate(adapter, deviceType, behaviourFlags, params);
    // A match replaces whatever checkCreate answered. The pair {800, 0} refuses 800x600 and
    // 800x1024 alike, and {0, 0} refuses every size.
    for (auto [w, h] : m_refused)
        if ((w == 0 || w == params.backBufferWidth) && (h == 0 || h == params.backBufferHeight)) r = GFX_ERR_NOTAVAILABLE;
    if (m_log->enabled) {
        char line[160];
        std::snprintf(line, sizeof line, "CREATEDEVICE %u %u 0x%x %ux%u %u %s %s", adapter, deviceType, behaviourFlags,
                      params.backBufferWidth, params.backBufferHeight, params.backBufferFormat,
                      params.windowed ? "windowed" : "fullscreen", gfxFailed(r) ? "FAILED" : "OK");
        m_log->lines.emplace_back(line);
    }
    // Failed attempts leave only after being logged, and before the unchecked adapters() index
    // below.
    if (gfxFailed(r)) return r;
    *out = new gfxRecordingDevice(this, adapters()[adapter], params, behaviourFlags, m_log);
    return GFX_OK;
}

// While the base constructor runs, virtual calls still reach gfxNullDevice::note, so nothing from
// it is recorded.
gfxRecordingDevice::gfxRecordingDevice(gfxSystem* system, const gfxFakeAdapter& adapter, const gfxPresentParams& params,
                                       uint32_t behaviourFlags, std::shared_ptr<gfxRecordLog> log)
    : gfxNullDevice(system, adapter, params, behaviourFlags), m_log(std::move(log)) {}

gfxResult gfxRecordingDevice::drawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride) {
    const gfxResult r = gfxNullDevice::drawPrimitiveUP(type, primitiveCount, vertices, stride);
    // Depends on keepVertices alone, not on enabled. With 6 vertices at stride 24, the entry is
    // 144 bytes.
    if (r == GFX_OK && m_log->keepVertices) {
        const auto* bytes = static_cast<const uint8_t*>(vertices);
        m_log->vertices.emplace_back(bytes, bytes + size_t(gfxPrimitiveVertices(type, primitiveCount)) * stride);
    }
    return r;
}

void gfxRecordingDevice::note(const char* format, ...) {
    if (!m_log->enabled) return;
    // Longer text is cut to 255 characters plus the terminator.
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    m_log->lines.emplace_back(line);
}
