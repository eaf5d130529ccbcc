// The FFmpeg graph: a file decoded into one streaming voice of the sound device, ahead on a thread of its
// own when the device plays in real time, pulled inline by the mixer when it renders on demand.
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/sndDevice.h"
#include "platform/media/ffmpeg/mediaAudioDecoder.h"
#include "platform/media/mediaGraph.h"

class mediaFfmpegGraph : public mediaGraph, private sndStreamSource {
public:
    explicit mediaFfmpegGraph(std::shared_ptr<sndDevice> device) : m_device(std::move(device)) {}
    ~mediaFfmpegGraph() override;

    bool renderFile(const char* path) override;
    bool run() override;
    bool stop() override;
    bool setVolume(int32_t volume) override;
    bool rewind() override;
    bool getEvent(int32_t& code) override;

private:
    size_t pull(int16_t* out, size_t frames) override;
    void produce();
    void release();

    std::shared_ptr<sndDevice> m_device;
    std::unique_ptr<sndStream> m_stream;
    std::unique_ptr<mediaAudioDecoder> m_decoder;
    int32_t m_volume = 0;
    bool m_completeSent = false;

    std::thread m_thread;
    std::mutex m_lock;  // the decoder and the thread's flags, while a thread decodes
    std::condition_variable m_wake;
    bool m_quit = false;
    bool m_rewindAsked = false;
    bool m_ended = false;
};
