// The FFmpeg movie graph: one demuxer feeding a video decoder (frames held until their presentation time,
// then converted to bottom-first BGR rows for the sink) and an audio decoder (resampled into a streaming
// voice, whose played position is the clock). A thread pumps it, or step() does.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/media/mediaMovieGraph.h"

class sndStream;
struct AVFormatContext;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;
struct SwrContext;
struct SwsContext;

class mediaFfmpegMovieGraph : public mediaMovieGraph {
public:
    static constexpr int64_t kRate = 44100;        // the clock counts output frames
    static constexpr int64_t kTickSamples = 1470;  // one 1/30 s tick
    static constexpr int64_t kAudioLead = 8820;    // 0.2 s of sound decoded ahead of the clock
    static constexpr size_t kVideoAhead = 2;       // frames decoded ahead while nothing else asks for data
    static constexpr size_t kVideoMost = 16;       // beyond this the oldest frame is shown early
    static constexpr int32_t kLargestSide = 16384;

    mediaFfmpegMovieGraph(std::shared_ptr<sndDevice> device, bool stepped);
    ~mediaFfmpegMovieGraph() override;

    bool renderFile(const char* path, mediaVideoSink* sink, bool withAudio) override;
    bool run() override;
    bool stop() override;
    mediaStateResult getState(int32_t timeoutMs) override;
    bool getEvent(int32_t& code, intptr_t& param1) override;
    bool hasAudio() const override { return m_stream != nullptr; }
    bool setVolume(int32_t volume) override;
    bool canSeek() const override { return m_built; }
    bool setPositionToStart() override;
    void step() override;
    int32_t videoWidth() const override { return m_width; }
    int32_t videoHeight() const override { return m_height; }

private:
    struct Frame {
        AVFrame* frame = nullptr;
        int64_t due = 0;  // presentation time in clock samples
    };

    const char* openStreams(const char* path);
    void closeStreams();
    void releaseAll();
    void resetPlayback();
    void pump();
    int64_t clock();
    bool decodeOne();
    bool receiveVideo();
    bool receiveAudio();
    void deliverFront();
    void writePendingAudio();
    void fail();
    void post(int32_t code);
    void produce();

    std::shared_ptr<sndDevice> m_device;
    const bool m_stepped;
    std::string m_path;
    mediaVideoSink* m_sink = nullptr;
    bool m_wantAudio = false;
    std::atomic<bool> m_built{false};

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_video = nullptr;
    AVCodecContext* m_audio = nullptr;
    SwsContext* m_scaler = nullptr;
    SwrContext* m_resampler = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_decoded = nullptr;
    int m_videoIndex = -1;
    int m_audioIndex = -1;
    bool m_monoSource = false;
    int64_t m_videoStart = 0;    // first timestamp of the video stream, in its time base
    int64_t m_frameSamples = 0;  // one frame's duration in clock samples
    std::unique_ptr<sndStream> m_stream;

    int32_t m_width = 0, m_height = 0;
    size_t m_pitch = 0;
    std::vector<uint8_t> m_rows;  // the frame handed to the sink
    std::deque<Frame> m_queue;
    std::vector<int16_t> m_pendingAudio;  // converted, not yet taken by the stream
    size_t m_pendingAt = 0;
    int64_t m_audioWritten = 0;
    int64_t m_nextDue = 0;   // for frames without a timestamp
    int64_t m_videoEnd = 0;  // the last frame's end

    bool m_running = false;
    bool m_inputEnded = false;
    bool m_videoDrained = false;
    bool m_audioDrained = false;
    bool m_audioEndMarked = false;
    bool m_audioClockDone = false;
    bool m_failed = false;
    bool m_completePosted = false;
    int64_t m_fallback = 0;  // the clock without sound
    std::chrono::steady_clock::time_point m_wallMark;

    std::mutex m_eventLock;
    std::deque<std::pair<int32_t, intptr_t>> m_events;

    std::thread m_thread;
    std::mutex m_lock;  // every decoding field, between the thread and the callers
    std::condition_variable m_wake;
    bool m_quit = false;
};
