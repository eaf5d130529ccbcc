// Music decoding: a race track through our decoder, against libavcodec with libswresample alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/media/ffmpeg/mediaAudioDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace {
const std::string kTrack = std::string(SF_SOURCE_DIR) + "/data/pc/audio/music/track01.mp3";
}

static void BM_MusicDecodeOurs(benchmark::State& state) {
    // Room for 4096 stereo frames of two interleaved samples; read takes and returns counts in
    // frames, not samples.
    std::vector<int16_t> frames(4096 * 2);
    size_t total = 0;
    for (auto _ : state) {
        // The decoder is built and opened inside the loop, so each iteration times the whole track
        // from opening to the last frame.
        mediaAudioDecoder decoder;
        decoder.open(kTrack.c_str());
        // Reset on each pass, so the counter reports the frames of one decode and not a sum that
        // grows with the iterations. A read of 0 ends the pass.
        total = 0;
        while (size_t n = decoder.read(frames.data(), 4096)) total += n;
        benchmark::DoNotOptimize(frames.data());
    }
    state.counters["frames"] = double(total);
}
BENCHMARK(BM_MusicDecodeOurs)->Unit(benchmark::kMillisecond);

// The same work written directly against the libraries: open, decode every packet, convert to 44100 Hz
// stereo 16-bit.
static void BM_MusicDecodeLibrariesAlone(benchmark::State& state) {
    // Kept outside the loop so that its capacity survives, and later passes need not allocate
    // again.
    std::vector<int16_t> frames;
    size_t total = 0;
    for (auto _ : state) {
        AVFormatContext* format = nullptr;
        avformat_open_input(&format, kTrack.c_str(), nullptr, nullptr);
        avformat_find_stream_info(format, nullptr);
        const AVCodec* codec = nullptr;
        const int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        AVCodecContext* c = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(c, format->streams[stream]->codecpar);
        avcodec_open2(c, codec, nullptr);
        SwrContext* swr = nullptr;
        AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
        swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, 44100, &c->ch_layout, c->sample_fmt, c->sample_rate, 0, nullptr);
        swr_init(swr);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        total = 0;
        // One packet can give no frame or several, so frames are taken until the decoder reports
        // that it needs more input or has ended.
        auto drain = [&] {
            while (avcodec_receive_frame(c, frame) == 0) {
                // This is an upper bound that also covers samples held in the resampler. The
                // buffer is sized by it, while total grows by the count swr_convert really wrote.
                const int room = swr_get_out_samples(swr, frame->nb_samples);
                frames.resize(size_t(room) * 2);
                uint8_t* o = reinterpret_cast<uint8_t*>(frames.data());
                total += size_t(swr_convert(swr, &o, room, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples));
                av_frame_unref(frame);
            }
        };
        while (av_read_frame(format, packet) >= 0) {
            // A music file may hold other streams, such as cover art, whose packets are dropped.
            // Draining after each packet keeps the decoder ready to accept the next one.
            if (packet->stream_index == stream) avcodec_send_packet(c, packet);
            av_packet_unref(packet);
            drain();
        }
        // A null packet tells the decoder that the input has ended, so the last drain gets the
        // frames it still held back.
        avcodec_send_packet(c, nullptr);
        drain();
        benchmark::DoNotOptimize(frames.data());
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&swr);
        avcodec_free_context(&c);
        avformat_close_input(&format);
    }
    state.counters["frames"] = double(total);
}
BENCHMARK(BM_MusicDecodeLibrariesAlone)->Unit(benchmark::kMillisecond);
