// mediaAudioDecoder: demux, decode and resample on demand; the resampler is drained at the end.
#include "platform/media/ffmpeg/mediaAudioDecoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

// Turns the audio stream of a media file into interleaved 16-bit stereo at kRate, pulled by the
// caller. read copies from a buffer of converted samples and, when that runs dry, has decodeMore
// feed packets to the decoder until convert yields something. Two flags steer the end: one says
// the file has no more packets, the other that decoder and resampler are finished. rewind clears
// both.
mediaAudioDecoder::~mediaAudioDecoder() { release(); }

// The FFmpeg calls accept null and clear the pointers they free, so this works on a half-opened
// decoder and can run twice.
void mediaAudioDecoder::release() {
    swr_free(&m_resampler);
    avcodec_free_context(&m_codec);
    avformat_close_input(&m_format);
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    m_stream = -1;
    m_pending.clear();
    m_pendingAt = 0;
}

bool mediaAudioDecoder::open(const char* path) {
    release();
    av_log_set_level(AV_LOG_QUIET);  // failures are reported here, in one line
    const char* why = nullptr;
    const AVCodec* codec = nullptr;
    if (avformat_open_input(&m_format, path, nullptr, nullptr) < 0) why = "not a media file";
    else if (avformat_find_stream_info(m_format, nullptr) < 0) why = "no stream information";
    else if ((m_stream = av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0)) < 0) why = "no audio stream";
    else if (!(m_codec = avcodec_alloc_context3(codec))) why = "out of memory";
    else if (avcodec_parameters_to_context(m_codec, m_format->streams[m_stream]->codecpar) < 0) why = "bad codec parameters";
    else if (avcodec_open2(m_codec, codec, nullptr) < 0) why = "the decoder does not open";
    if (!why) {
        AVChannelLayout in{};
        // Some files give just a channel count; the resampler needs a real layout, so the default
        // one for that count is used.
        if (m_codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || m_codec->ch_layout.nb_channels <= 0)
            av_channel_layout_default(&in, std::max(1, m_codec->ch_layout.nb_channels));
        else
            av_channel_layout_copy(&in, &m_codec->ch_layout);
        AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
        if (swr_alloc_set_opts2(&m_resampler, &out, AV_SAMPLE_FMT_S16, kRate, &in, m_codec->sample_fmt,
                                m_codec->sample_rate, 0, nullptr) < 0 ||
            swr_init(m_resampler) < 0)
            why = "no resampler for its format";
        av_channel_layout_uninit(&in);
    }
    if (!why && (!(m_packet = av_packet_alloc()) || !(m_frame = av_frame_alloc()))) why = "out of memory";
    if (why) {
        std::printf("mediaAudioDecoder: cannot play %s (%s)\n", path, why);
        release();
        return false;
    }
    m_inputEnded = m_drained = false;
    return true;
}

// Appends one frame to the buffer; null flushes the resampler. The buffer grows to SDK's upper
// estimate and is cut to what came out: room for 1100 frames adds 2200 samples, and 1000 converted
// leave 2000. False can simply mean the resampler is still holding the input.
bool mediaAudioDecoder::convert(const AVFrame* frame) {
    const int room = swr_get_out_samples(m_resampler, frame ? frame->nb_samples : 0);
    if (room <= 0) return false;
    const size_t at = m_pending.size();
    m_pending.resize(at + size_t(room) * 2);
    uint8_t* out = reinterpret_cast<uint8_t*>(m_pending.data() + at);
    const int got = swr_convert(m_resampler, &out, room, frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr,
                                frame ? frame->nb_samples : 0);
    m_pending.resize(at + size_t(std::max(got, 0)) * 2);
    return got > 0;
}

bool mediaAudioDecoder::decodeMore() {
    while (!m_drained) {
        // Frames are taken before packets are sent, since one packet may yield several frames or
        // none.
        const int r = avcodec_receive_frame(m_codec, m_frame);
        if (r == 0) {
            const bool got = convert(m_frame);
            av_frame_unref(m_frame);
            if (got) return true;
            continue;
        }
        if (r == AVERROR_EOF) {
            m_drained = true;
            return convert(nullptr);  // what the resampler still holds
        }
        if (r != AVERROR(EAGAIN)) {  // a damaged stream ends where it breaks
            m_drained = true;
            return convert(nullptr);
        }
        if (m_inputEnded) {
            avcodec_send_packet(m_codec, nullptr);
            continue;
        }
        if (av_read_frame(m_format, m_packet) < 0) {
            m_inputEnded = true;
            // A null packet tells the decoder that input has ended; it hands out its remaining
            // frames and then answers AVERROR_EOF.
            avcodec_send_packet(m_codec, nullptr);
            continue;
        }
        if (m_packet->stream_index == m_stream) avcodec_send_packet(m_codec, m_packet);
        av_packet_unref(m_packet);
    }
    return false;
}

// Counts in stereo frames of two samples, or four bytes. With 300 buffered and 500 wanted it
// copies 300, decodes, then copies 200. A result below the request means the end was reached.
size_t mediaAudioDecoder::read(int16_t* out, size_t frames) {
    if (!m_codec) return 0;
    size_t done = 0;
    while (done < frames) {
        const size_t available = (m_pending.size() - m_pendingAt) / 2;
        if (available == 0) {
            m_pending.clear();
            m_pendingAt = 0;
            if (!decodeMore()) break;
            continue;
        }
        const size_t n = std::min(available, frames - done);
        std::memcpy(out + done * 2, m_pending.data() + m_pendingAt, n * 4);
        m_pendingAt += n * 2;
        done += n;
    }
    return done;
}

bool mediaAudioDecoder::rewind() {
    if (!m_codec) return false;
    if (av_seek_frame(m_format, m_stream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
        avformat_seek_file(m_format, m_stream, INT64_MIN, 0, 0, 0) < 0)
        return false;
    // A decoder that has reached its end takes no packets until flushed, and restarting the
    // resampler drops the tail of the old position.
    avcodec_flush_buffers(m_codec);
    swr_close(m_resampler);
    swr_init(m_resampler);
    m_pending.clear();
    m_pendingAt = 0;
    m_inputEnded = m_drained = false;
    return true;
}
