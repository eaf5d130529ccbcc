// The movie's video renderer: it takes decoded 24-bit BGR frames on the streaming side and hands them to the
// main thread through two frame buffers, their busy marks, the newest index and two flags under one lock.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/media/mediaMovieGraph.h"

/// Shared between the streaming side and the main thread. `lock` guards every field; each side holds it
/// only to choose, mark or publish a buffer and copies without it into or out of the buffer it marked.
struct wsMovieFrames {
    std::mutex lock;
    std::condition_variable unmarked;  // a busy mark was cleared
    std::vector<uint8_t> buffers[2];   // pitch x height bytes each
    uint8_t busy[2] = {0, 0};
    int32_t newest = 0;
    uint8_t newFrame = 0;
    uint8_t sizeKnown = 0;
    int32_t width = 0;
    int32_t height = 0;
    size_t pitch = 0;  // (width x 3 + 3) rounded down to a multiple of 4
};

class wsTextureRenderer : public mediaVideoSink {
public:
    explicit wsTextureRenderer(wsMovieFrames& frames) : m_frames(frames) {}

    /// OK only for video in a plain video-info format with 24-bit RGB; another format type is an invalid
    /// argument, anything else a failure.
    mediaResult checkMediaType(const mediaVideoType& type) override;
    /// Frees and reallocates both buffers for the new size (waiting until neither is marked), clears the
    /// marks, the newest index and the new-frame flag, and sets the size-known flag.
    void setMediaType(const mediaVideoType& type) override;
    /// Copies a frame into the buffer that is not the newest (the newest when the other is busy) and
    /// publishes it; a frame whose size is not the buffers' is dropped.
    void doRenderSample(const uint8_t* data, size_t bytes) override;

    /// The frame size in bytes that the buffers hold.
    size_t frameBytes();
    uint32_t droppedSamples() const { return m_dropped; }

private:
    wsMovieFrames& m_frames;
    uint32_t m_dropped = 0;
};

/// Converts `height` rows of `width` BGR pixels, `sourcePitch` bytes apart, into a locked texture level of
/// A8R8G8B8 (the three bytes and 255) or A1R5G5B5; false for another format.
bool wsConvertMovieRows(const uint8_t* source, size_t sourcePitch, int32_t width, int32_t height, uint8_t* target,
                        int32_t targetPitch, uint32_t format);
