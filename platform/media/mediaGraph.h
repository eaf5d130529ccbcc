// Music playback with the observable behaviour of a media filter graph: render a file, run, stop, volume,
// rewind, and a "complete" event once the last sample has been played.
#pragma once
#include <cstdint>
#include <memory>

class sndDevice;

enum mediaEventCode : int32_t { MEDIA_EVENT_COMPLETE = 1 };

class mediaGraph {
public:
    virtual ~mediaGraph() = default;
    /// Opens the file on disk (a Windows-style data path, matched without regard to letter case; never
    /// the data archive) and builds its decoding into a streaming voice. False when it cannot be played.
    virtual bool renderFile(const char* path) = 0;
    virtual bool run() = 0;
    /// Stops playing; the position stays.
    virtual bool stop() = 0;
    /// -10000 to 0 hundredths of a decibel.
    virtual bool setVolume(int32_t volume) = 0;
    /// Moves the current position back to the start.
    virtual bool rewind() = 0;
    /// The next waiting event with a zero timeout; false when there is none.
    virtual bool getEvent(int32_t& code) = 0;
};

/// A graph over the device's streaming voices, decoding with FFmpeg on a thread when the device runs on its
/// own clock and inline when it renders on demand; a file fails to render on a device without streams. No
/// device: a graph that renders nothing.
std::unique_ptr<mediaGraph> mediaCreateGraph(const std::shared_ptr<sndDevice>& device);
