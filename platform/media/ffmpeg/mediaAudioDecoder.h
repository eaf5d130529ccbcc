// A sound file decoded with FFmpeg and resampled to 44100 Hz stereo 16-bit, read in frames from the start.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;
struct SwrContext;

class mediaAudioDecoder {
public:
    static constexpr int kRate = 44100;

    mediaAudioDecoder() = default;
    ~mediaAudioDecoder();
    mediaAudioDecoder(const mediaAudioDecoder&) = delete;
    mediaAudioDecoder& operator=(const mediaAudioDecoder&) = delete;

    /// Opens a file by its native path; false, with one line naming it, when it has no audio that decodes.
    bool open(const char* path);
    /// Up to `frames` interleaved stereo frames; fewer only at the end of the file.
    size_t read(int16_t* out, size_t frames);
    /// Back to the first frame.
    bool rewind();

private:
    bool decodeMore();
    bool convert(const AVFrame* frame);
    void release();

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    SwrContext* m_resampler = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
    int m_stream = -1;
    std::vector<int16_t> m_pending;  // converted frames not read yet
    size_t m_pendingAt = 0;          // samples of m_pending already read
    bool m_inputEnded = false;
    bool m_drained = false;
};
