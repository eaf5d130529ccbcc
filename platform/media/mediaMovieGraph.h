// Movie playback with the observable behaviour of a media filter graph: a file rendered into a video sink
// (decoded frames as 24-bit BGR rows, bottom row first) and a streaming voice, run and stop, a state query,
// events, volume and a seek back to the start.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

class sndDevice;

/// What a sink is offered when the video connects (and again when the stream's frame size changes).
enum mediaMajorType : uint32_t { MEDIA_TYPE_VIDEO = 1, MEDIA_TYPE_AUDIO = 2 };
enum mediaFormatType : uint32_t { MEDIA_FORMAT_VIDEOINFO = 1, MEDIA_FORMAT_OTHER = 2 };
enum mediaSubtype : uint32_t { MEDIA_SUBTYPE_RGB24 = 1, MEDIA_SUBTYPE_OTHER = 2 };

struct mediaVideoType {
    uint32_t major = MEDIA_TYPE_VIDEO;
    uint32_t formatType = MEDIA_FORMAT_VIDEOINFO;
    uint32_t subtype = MEDIA_SUBTYPE_RGB24;
    int32_t width = 0;
    int32_t height = 0;  // may be negative (rows top first); sinks take its absolute value
};

/// Results of the sink's type check, in the model's sense.
enum mediaResult : int32_t { MEDIA_OK = 0, MEDIA_ERR_FAIL = -1, MEDIA_ERR_INVALIDARG = -2 };

/// The end of a graph's video: the streaming side calls it on the decode thread (or inside step()).
class mediaVideoSink {
public:
    virtual ~mediaVideoSink() = default;
    virtual mediaResult checkMediaType(const mediaVideoType& type) = 0;
    /// The frame size is known (before the first frame, and again when the stream changes it).
    virtual void setMediaType(const mediaVideoType& type) = 0;
    /// One frame: rows of ((width x 3 + 3) rounded down to a multiple of 4) bytes, bottom row first.
    virtual void doRenderSample(const uint8_t* data, size_t bytes) = 0;
};

/// Answers of the state query.
enum mediaStateResult : int32_t {
    MEDIA_STATE_OK = 0,
    MEDIA_STATE_INTERMEDIATE = 1,  // still moving to the asked state
    MEDIA_STATE_CANT_CUE = 2,
    MEDIA_STATE_FAIL = -1,
};

/// Event codes (the model's numbers).
enum mediaMovieEvent : int32_t {
    MEDIA_EC_COMPLETE = 0x01,
    MEDIA_EC_ERRORABORT = 0x03,
    MEDIA_EC_STREAM_ERROR_STOPPED = 0x07,
    MEDIA_EC_SHUTTING_DOWN = 0x0C,
    MEDIA_EC_ACTIVATE = 0x13,
    MEDIA_EC_WINDOW_DESTROYED = 0x57,
};

class mediaMovieGraph {
public:
    virtual ~mediaMovieGraph() = default;
    /// Opens the file on disk (a native path), connects its video to `sink` (which is offered the type
    /// first and must outlive the graph) and, with `withAudio`, its sound to a streaming voice. False, with
    /// one line naming the file and what is wrong, when it cannot be played.
    virtual bool renderFile(const char* path, mediaVideoSink* sink, bool withAudio) = 0;
    virtual bool run() = 0;
    /// Stops; the position stays.
    virtual bool stop() = 0;
    virtual mediaStateResult getState(int32_t timeoutMs) = 0;
    /// The next waiting event with a zero timeout; false when there is none.
    virtual bool getEvent(int32_t& code, intptr_t& param1) = 0;
    /// True when the sound is connected (the basic-audio interface exists).
    virtual bool hasAudio() const = 0;
    /// -10000 to 0 hundredths of a decibel.
    virtual bool setVolume(int32_t volume) = 0;
    virtual bool canSeek() const = 0;
    /// Sets the current position to the start; the graph goes on in the state it is in.
    virtual bool setPositionToStart() = 0;
    /// A graph without a decode thread decodes here what is due at its clock, then moves the clock on by
    /// one tick when it has no sound (its sound's clock is what the output has played). Others do nothing.
    virtual void step() = 0;
    /// The connected frame size (0 before a file is rendered).
    virtual int32_t videoWidth() const = 0;
    virtual int32_t videoHeight() const = 0;
};

/// A graph whose sound goes to `device` (none: the movie plays silent on the wall clock). It decodes on a
/// thread of its own when the device plays in real time or there is none, and only in step() when the
/// device renders on demand, so that tests get exact frames per tick.
std::unique_ptr<mediaMovieGraph> mediaCreateMovieGraph(const std::shared_ptr<sndDevice>& device);
