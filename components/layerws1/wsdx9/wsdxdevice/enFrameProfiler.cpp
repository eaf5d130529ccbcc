// enFrameProfiler: counter readings at frame start and end, kept only while recording.
#include "components/layerws1/wsdx9/wsdxdevice/enFrameProfiler.h"

#include "platform/window/wsPlatform.h"

enFrameProfiler& enFrameProfiler::instance() {
    static enFrameProfiler* profiler = new enFrameProfiler();
    return *profiler;
}

void enFrameProfiler::frameStart() {
    if (!m_recording) return;
    m_startTime = wsPlatform::current().counter();
    m_counters[0] = m_counters[1] = 0;
}

void enFrameProfiler::frameEnd() {
    if (!m_recording) return;
    m_endTime = wsPlatform::current().counter();
    m_endTimes.push_back(m_endTime);
    // The low 32 bits of the difference, as the history keeps them.
    m_durations.push_back(static_cast<int32_t>(static_cast<uint32_t>(m_endTime - m_startTime)));
    m_firstCounts.push_back(m_counters[0]);
    m_secondCounts.push_back(m_counters[1]);
    ++m_frames;
}

void enFrameProfiler::reset() {
    m_resetTime = wsPlatform::current().counter();
    m_durations.clear();
    m_endTimes.clear();
    m_firstCounts.clear();
    m_secondCounts.clear();
    m_frames = 0;
}
