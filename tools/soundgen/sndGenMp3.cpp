// sndGenMp3: LAME through libavcodec with the bit-exact flag; the packets are MP3 frames, written back to
// back as the file (no container, no tags, so nothing names a version or a date).
#include <cstdio>
#include <cstring>

#include "tools/soundgen/sndGenContent.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

// Turns interleaved stereo samples into MP3 bytes by feeding the encoder one frame at a time and
// appending each packet it returns to `out`. The encoder holds samples back, so packets are
// collected after every frame and once more after a final flush. A failure in setup or encoding
// skips the remaining steps but still reaches the shared cleanup; `out` may then hold part of the
// stream.
bool sndGenEncodeMp3(const std::vector<int16_t>& frames, std::vector<uint8_t>& out) {
    out.clear();
    const AVCodec* codec = avcodec_find_encoder_by_name("libmp3lame");
    if (!codec) {
        std::printf("sndGenMp3: no MP3 encoder (libavcodec without libmp3lame)\n");
        return false;
    }
    AVCodecContext* c = avcodec_alloc_context3(codec);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool ok = c && packet && frame;
    if (ok) {
        c->sample_rate = 44100;
        c->bit_rate = 128000;
        c->sample_fmt = AV_SAMPLE_FMT_S16P;
        c->flags |= AV_CODEC_FLAG_BITEXACT;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        av_channel_layout_copy(&c->ch_layout, &stereo);
        ok = avcodec_open2(c, codec, nullptr) >= 0;
    }
    auto drain = [&] {
        // Stops at the first nonzero result, which covers both "needs more input" and "fully
        // flushed".
        while (avcodec_receive_packet(c, packet) == 0) {
            out.insert(out.end(), packet->data, packet->data + packet->size);
            av_packet_unref(packet);
        }
    };
    const size_t total = frames.size() / 2;
    for (size_t at = 0; ok && at < total;) {
        // The last frame may be short: 44100 sample pairs at 1152 a frame give 38 full frames and
        // one of 324.
        const int n = int(std::min<size_t>(size_t(c->frame_size), total - at));
        // Set anew on each turn because av_frame_unref resets these fields, and
        // av_frame_get_buffer sizes the planes from them.
        frame->nb_samples = n;
        frame->format = c->sample_fmt;
        av_channel_layout_copy(&frame->ch_layout, &c->ch_layout);
        if (av_frame_get_buffer(frame, 0) < 0 || av_frame_make_writable(frame) < 0) {
            ok = false;
            break;
        }
        int16_t* left = reinterpret_cast<int16_t*>(frame->data[0]);
        int16_t* right = reinterpret_cast<int16_t*>(frame->data[1]);
        for (int i = 0; i < n; ++i) {
            left[i] = frames[(at + size_t(i)) * 2];
            right[i] = frames[(at + size_t(i)) * 2 + 1];
        }
        ok = avcodec_send_frame(c, frame) >= 0;
        av_frame_unref(frame);
        drain();
        at += size_t(n);
    }
    if (ok) {
        // A null frame starts the flush; without it the samples still held in the encoder would be
        // missing from the end.
        avcodec_send_frame(c, nullptr);
        drain();
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&c);
    if (!ok) std::printf("sndGenMp3: the encoder refused the music\n");
    return ok;
}
