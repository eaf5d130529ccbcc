// mediaGenMovie: pictures drawn in RGB and converted to the encoder's YUV, sound as 16-bit samples; both
// encoded single-threaded with the bit-exact flags and muxed into memory in timestamp order, so the same
// build writes the same bytes every time (the muxers write no dates and no version text when bit-exact).
#include "tools/moviegen/mediaGenMovie.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/cpu.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "game/ui/gaFrontendMovie.h"

namespace {
// Draws test movies by arithmetic and encodes them through libavcodec and libavformat into byte
// vectors. A spec drives it all: the pattern and tone functions turn a frame number or sound
// position into a colour or sample, and the encode function feeds these to up to two encoders,
// whose packets are drained into one muxer writing to memory. Pictures and sound count from the
// same first frame, so both streams keep one clock. The content function at the end runs the
// encoder over the fixed specs and the numbered bonus movies, and stops at the first failure.
constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kBarLit = 0xF0E020;
constexpr uint32_t kBarDark = 0x181818;
constexpr uint32_t kQuarters[4] = {0xD02828, 0x28C028, 0x2830D0, 0xE0E0E0};  // top left, top right, bottom left, bottom right

// A growable file in memory that the muxer may seek in (to fill in sizes and its index at the end).
struct MemoryFile {
    // `at` may lie inside `bytes`, when the muxer returns to patch a field, or beyond the end
    // after a seek.
    std::vector<uint8_t> bytes;
    size_t at = 0;

    static int write(void* opaque, uint8_t* data, int size) {
        auto* f = static_cast<MemoryFile*>(opaque);
        if (size < 0) return AVERROR(EINVAL);
        // Grows only by what passes the end: with 100 bytes held and `at` at 90, a write of 20
        // overwrites 10 and extends the file to 110. After a seek beyond the end, the resize fills
        // the gap with zeros.
        if (f->at + size_t(size) > f->bytes.size()) f->bytes.resize(f->at + size_t(size));
        std::memcpy(f->bytes.data() + f->at, data, size_t(size));
        f->at += size_t(size);
        return size;
    }
    static int64_t seek(void* opaque, int64_t offset, int whence) {
        auto* f = static_cast<MemoryFile*>(opaque);
        // AVSEEK_FORCE is only a hint or-ed into `whence`, so it is masked off before the
        // comparisons. AVSEEK_SIZE asks for the length and must leave the position alone.
        whence &= ~AVSEEK_FORCE;
        if (whence == AVSEEK_SIZE) return int64_t(f->bytes.size());
        int64_t to = offset;
        if (whence == SEEK_CUR) to += int64_t(f->at);
        else if (whence == SEEK_END) to += int64_t(f->bytes.size());
        if (to < 0) return AVERROR(EINVAL);
        f->at = size_t(to);
        return to;
    }
};

// One stream's encoding state. The destructor frees the codec context and the frame on every way
// out, and accepts nulls, as when a movie has no sound. `stream` is not freed here because it
// belongs to the mux context.
struct Encoder {
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    ~Encoder() {
        av_frame_free(&frame);
        avcodec_free_context(&codec);
    }
};

// Moves every packet the encoder has ready into the muxer. EAGAIN (it wants more input) and EOF
// (it has been flushed) both end the loop as success; other errors return false.
bool drain(AVFormatContext* mux, Encoder& e, AVPacket* packet) {
    for (;;) {
        const int r = avcodec_receive_packet(e.codec, packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
        if (r < 0) return false;
        // The encoder counts in its own time base, while the muxer may have chosen another for the
        // stream when the header was written, so the timestamps are converted for each packet.
        av_packet_rescale_ts(packet, e.codec->time_base, e.stream->time_base);
        packet->stream_index = e.stream->index;
        // The muxer takes over the packet's data and leaves the packet blank, which is why one
        // packet serves the whole movie.
        if (av_interleaved_write_frame(mux, packet) < 0) return false;
    }
}
}  // namespace

// An eighth of the height, rounded down to an even number and at least 2: 240 gives 30, 120 gives
// 15 and so 14. An even edge falls between chroma rows, which cover two picture rows each in YUV
// 4:2:0.
int32_t mediaGenBarHeight(const mediaGenMovieSpec& plan) { return std::max(2, plan.height / 8) & ~1; }

uint32_t mediaGenPatternColour(const mediaGenMovieSpec& plan, int32_t frame, int32_t x, int32_t y) {
    const int32_t bar = mediaGenBarHeight(plan);
    if (y < bar) {
        const int32_t segments = plan.barFrames > 0 ? plan.barFrames : plan.frames;
        // The product is taken in 64 bits so that it can't overflow. With 320 pixels and 30
        // segments, x = 10 is in segment 0 and x = 11 in segment 1; frame 0 lights one segment,
        // and each later frame one more until the bar is full.
        const int32_t segment = int32_t(int64_t(x) * segments / std::max(1, plan.width));
        return segment <= frame ? kBarLit : kBarDark;
    }
    const int32_t right = x >= plan.width / 2 ? 1 : 0;
    // The quarters halve what is left below the bar: at height 240 the bar takes 30 rows, so the
    // lower pair starts at row 30 + 105 = 135.
    const int32_t lower = y - bar >= (plan.height - bar) / 2 ? 1 : 0;
    return kQuarters[lower * 2 + right];
}

// The phase comes from the absolute sound position, not from a running sum, so the tone goes on
// without a break from one block to the next.
double mediaGenToneAt(const mediaGenMovieSpec& plan, int64_t soundFrame) {
    return plan.toneAmplitude * std::sin(2.0 * kPi * plan.toneHz * double(soundFrame) / double(plan.audioRate));
}

// `out` is filled only on success and is left empty otherwise. The CPU flags set below hold for
// the whole process and must be set before the codecs and the scaler are opened, since those
// choose their routines then.
bool mediaGenEncodeMovie(const mediaGenMovieSpec& plan, std::vector<uint8_t>& out) {
    out.clear();
    // The encoders' SIMD paths round floats differently from their plain ones; the plain ones give
    // the same bytes on every x86-64 machine.
    av_force_cpu_flags(0);
    // Returns false so that it can end a return statement or an `||` chain.
    auto refuse = [](const char* what) {
        std::printf("mediaGenMovie: %s\n", what);
        return false;
    };
    const AVCodec* videoCodec = avcodec_find_encoder_by_name(plan.videoCodec);
    if (!videoCodec) return refuse("no video encoder of that name in libavcodec");
    const AVCodec* audioCodec = plan.audioCodec ? avcodec_find_encoder_by_name(plan.audioCodec) : nullptr;
    if (plan.audioCodec && !audioCodec) return refuse("no audio encoder of that name in libavcodec");

    MemoryFile file;
    AVFormatContext* mux = nullptr;
    if (avformat_alloc_output_context2(&mux, nullptr, plan.container, nullptr) < 0 || !mux) return refuse("no muxer of that name");
    mux->flags |= AVFMT_FLAG_BITEXACT;
    const int ioSize = 1 << 16;
    auto* ioBuffer = static_cast<uint8_t*>(av_malloc(ioSize));
    // The muxer's output goes through this 64 KiB buffer into `file`, which therefore has to
    // outlive `mux->pb`.
    mux->pb = avio_alloc_context(ioBuffer, ioSize, 1, &file, nullptr, MemoryFile::write, MemoryFile::seek);
    Encoder video, audio;
    AVPacket* packet = av_packet_alloc();
    SwsContext* toYuv = nullptr;
    bool ok = mux->pb && packet;

    if (ok) {
        video.codec = avcodec_alloc_context3(videoCodec);
        video.stream = avformat_new_stream(mux, nullptr);
        ok = video.codec && video.stream;
    }
    if (ok) {
        AVCodecContext* c = video.codec;
        c->width = plan.width;
        c->height = plan.height;
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->time_base = AVRational{1, plan.fps};
        c->framerate = AVRational{plan.fps, 1};
        c->gop_size = plan.fps;  // a key frame every second
        c->max_b_frames = 0;
        c->thread_count = 1;
        c->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
        // With the QSCALE flag the quantiser is fixed rather than steered by a bit rate. The
        // encoder expects it in lambda units, hence the factor.
        c->global_quality = FF_QP2LAMBDA * plan.quality;
        // Some containers keep the codec's headers once, outside the packets. The flag has to be
        // set before the codec is opened, and the parameters are copied to the stream after that,
        // when the headers exist.
        if (mux->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(c, videoCodec, nullptr) >= 0 && avcodec_parameters_from_context(video.stream->codecpar, c) >= 0;
        video.stream->time_base = c->time_base;
        video.stream->avg_frame_rate = c->framerate;
        if (!ok) refuse("the video encoder refuses the settings");
    }
    if (ok && audioCodec) {
        audio.codec = avcodec_alloc_context3(audioCodec);
        audio.stream = avformat_new_stream(mux, nullptr);
        ok = audio.codec && audio.stream;
        if (ok) {
            AVCodecContext* c = audio.codec;
            c->sample_rate = plan.audioRate;
            // Takes the first format the encoder lists; the sample loop below writes float or
            // 16-bit samples, planar or interleaved.
            c->sample_fmt = audioCodec->sample_fmts ? audioCodec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
            av_channel_layout_default(&c->ch_layout, plan.channels);
            c->time_base = AVRational{1, plan.audioRate};
            c->thread_count = 1;
            if (plan.audioBitRate > 0) c->bit_rate = plan.audioBitRate;
            c->flags |= AV_CODEC_FLAG_BITEXACT;
            if (mux->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
            ok = avcodec_open2(c, audioCodec, nullptr) >= 0 && avcodec_parameters_from_context(audio.stream->codecpar, c) >= 0;
            audio.stream->time_base = c->time_base;
            if (!ok) refuse("the audio encoder refuses the settings");
        }
    }
    if (ok) ok = avformat_write_header(mux, nullptr) >= 0 || refuse("the muxer refuses the streams");

    std::vector<uint8_t> rgb(size_t(plan.width) * size_t(plan.height) * 3);
    if (ok) {
        video.frame = av_frame_alloc();
        toYuv = sws_getContext(plan.width, plan.height, AV_PIX_FMT_RGB24, plan.width, plan.height, AV_PIX_FMT_YUV420P,
                               SWS_POINT | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
        ok = video.frame && toYuv;
    }
    if (ok && audioCodec) ok = (audio.frame = av_frame_alloc()) != nullptr;

    // Sound frames to the movie's end, in blocks of the encoder's frame size (a video frame's worth for PCM).
    const int64_t soundTotal = int64_t(plan.frames) * plan.audioRate / plan.fps;
    // The sound starts where the first picture does: at 22050 Hz and 15 fps, first frame 5 gives 5
    // * 1470 = 7350.
    const int64_t soundFirst = int64_t(plan.firstFrame) * plan.audioRate / plan.fps;
    const int block = audioCodec ? (audio.codec->frame_size > 0 ? audio.codec->frame_size : plan.audioRate / plan.fps) : 0;
    int32_t nextVideo = 0;
    int64_t nextSound = 0;
    // Without sound that side counts as already flushed, so the loop ends with the pictures.
    bool videoFlushed = false, audioFlushed = !audioCodec;
    while (ok && !(videoFlushed && audioFlushed)) {
        // The stream whose next timestamp comes first goes next.
        const double videoTime = videoFlushed ? 1e30 : double(nextVideo) / plan.fps;
        // A flushed stream is put at 1e30 seconds so that the other one is chosen. On a tie the
        // picture goes first.
        const double soundTime = audioFlushed ? 1e30 : double(nextSound) / plan.audioRate;
        if (videoTime <= soundTime) {
            if (nextVideo == plan.frames) {
                // A null frame tells the encoder that no more input follows; draining then runs to
                // EOF and collects what it still held.
                ok = avcodec_send_frame(video.codec, nullptr) >= 0 && drain(mux, video, packet);
                videoFlushed = true;
                continue;
            }
            // The movie's own frame number, used for both the pattern and the timestamp.
            const int32_t n = plan.firstFrame + nextVideo;
            for (int32_t y = 0; y < plan.height; ++y)
                for (int32_t x = 0; x < plan.width; ++x) {
                    const uint32_t c = mediaGenPatternColour(plan, n, x, y);
                    uint8_t* p = &rgb[(size_t(y) * size_t(plan.width) + size_t(x)) * 3];
                    p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c);
                }
            AVFrame* f = video.frame;
            f->format = AV_PIX_FMT_YUV420P;
            f->width = plan.width;
            f->height = plan.height;
            // Fresh buffers for each picture, because the encoder may keep a reference to the last
            // one. The unref below also resets the fields, so they are set again on each pass.
            if (av_frame_get_buffer(f, 0) < 0) {
                ok = false;
                break;
            }
            const uint8_t* src[1] = {rgb.data()};
            const int srcStride[1] = {plan.width * 3};
            sws_scale(toYuv, src, srcStride, 0, plan.height, f->data, f->linesize);
            f->pts = n;
            f->quality = video.codec->global_quality;
            f->pict_type = AV_PICTURE_TYPE_NONE;
            ok = avcodec_send_frame(video.codec, f) >= 0 && drain(mux, video, packet);
            av_frame_unref(f);
            ++nextVideo;
        } else {
            if (nextSound >= soundTotal) {
                ok = avcodec_send_frame(audio.codec, nullptr) >= 0 && drain(mux, audio, packet);
                audioFlushed = true;
                continue;
            }
            const int n = int(std::min<int64_t>(block, soundTotal - nextSound));
            AVFrame* f = audio.frame;
            // A codec with a fixed frame size gets full blocks: at size 1024 and 22050 sound
            // frames in all, the 22nd block holds 546 real ones and 478 of silence.
            f->nb_samples = audio.codec->frame_size > 0 ? audio.codec->frame_size : n;
            f->format = audio.codec->sample_fmt;
            f->sample_rate = plan.audioRate;
            av_channel_layout_copy(&f->ch_layout, &audio.codec->ch_layout);
            if (av_frame_get_buffer(f, 0) < 0) {
                ok = false;
                break;
            }
            const bool planar = av_sample_fmt_is_planar(audio.codec->sample_fmt);
            const bool isFloat = audio.codec->sample_fmt == AV_SAMPLE_FMT_FLTP || audio.codec->sample_fmt == AV_SAMPLE_FMT_FLT;
            for (int i = 0; i < f->nb_samples; ++i) {
                // Past the end (a last block of a fixed-size codec) the sound is silence.
                const double v = i < n ? mediaGenToneAt(plan, soundFirst + nextSound + i) : 0.0;
                for (int ch = 0; ch < plan.channels; ++ch) {
                    // Planar sound has a plane per channel, indexed by i alone; interleaved sound
                    // has one plane, where frame 10 of channel 1 in stereo is entry 21.
                    const size_t at = planar ? size_t(i) : size_t(i) * size_t(plan.channels) + size_t(ch);
                    uint8_t* plane = f->data[planar ? ch : 0];
                    if (isFloat) reinterpret_cast<float*>(plane)[at] = float(v);
                    else reinterpret_cast<int16_t*>(plane)[at] = int16_t(std::lround(v * 32767.0));
                }
            }
            f->pts = soundFirst + nextSound;
            ok = avcodec_send_frame(audio.codec, f) >= 0 && drain(mux, audio, packet);
            av_frame_unref(f);
            // Counts the real sound frames, not the padding, so `nextSound` lands exactly on
            // `soundTotal` and the next turn flushes.
            nextSound += n;
        }
    }
    // The trailer lets the muxer go back and fill in sizes and its index, so it must follow the
    // last packet.
    if (ok) ok = av_write_trailer(mux) >= 0;
    if (mux->pb) avio_flush(mux->pb);
    if (!ok) refuse("encoding failed");
    sws_freeContext(toYuv);
    av_packet_free(&packet);
    if (mux->pb) {
        // Freed through the context, not through `ioBuffer`, because libavformat may have replaced
        // the buffer.
        av_freep(&mux->pb->buffer);
        avio_context_free(&mux->pb);
    }
    avformat_free_context(mux);
    if (ok) out = std::move(file.bytes);
    return ok;
}

// Built on the first call and kept for the program's life, so callers may hold the reference. It
// runs 30 / 15 = 2 seconds, with exactly 1470 sound frames to a picture.
const mediaGenMovieSpec& mediaGenIntroSpec() {
    static const mediaGenMovieSpec plan = [] {
        mediaGenMovieSpec s;
        s.container = "avi";
        s.videoCodec = "mpeg4";
        s.audioCodec = "pcm_s16le";
        s.width = 320, s.height = 240, s.fps = 15, s.frames = 30;
        s.audioRate = 22050, s.channels = 1, s.toneHz = 440.0, s.toneAmplitude = 0.5;
        return s;
    }();
    return plan;
}

const mediaGenMovieSpec& mediaGenFrontendSpec() {
    static const mediaGenMovieSpec plan = [] {
        mediaGenMovieSpec s;
        s.container = "asf";
        s.videoCodec = "wmv2";
        s.audioCodec = "wmav2";
        s.width = 320, s.height = 240, s.fps = 15, s.frames = 15;
        s.audioRate = 22050, s.channels = 1, s.audioBitRate = 32000, s.toneHz = 660.0, s.toneAmplitude = 0.4;
        return s;
    }();
    return plan;
}

/// The publisher's and developer's stings: short, silent (their sounds come from the stings' banks).
const mediaGenMovieSpec& stingSpec(int which) {
    // `which` must be 0 or 1. The second plan draws pattern frames 5 to 24 where the first draws 0
    // to 19.
    static const mediaGenMovieSpec plans[2] = {[] {
                                                   mediaGenMovieSpec s;
                                                   s.width = 160, s.height = 120, s.fps = 15, s.frames = 20;
                                                   return s;
                                               }(),
                                               [] {
                                                   mediaGenMovieSpec s;
                                                   s.width = 160, s.height = 120, s.fps = 15, s.frames = 20, s.firstFrame = 5;
                                                   return s;
                                               }()};
    return plans[which];
}

// On failure `out` keeps the movies finished so far, so the result has to be checked before the
// list is used.
bool mediaGenMakeContent(std::vector<mediaGenFile>& out) {
    out.clear();
    const std::pair<const char*, const mediaGenMovieSpec*> movies[] = {{"pc/video/intro.avi", &mediaGenIntroSpec()},
                                                                       {"pc/video/frontend.wmv", &mediaGenFrontendSpec()},
                                                                       {"pc/video/publisher.avi", &stingSpec(0)},
                                                                       {"pc/video/developer.avi", &stingSpec(1)}};
    for (const auto& [path, plan] : movies) {
        mediaGenFile f;
        f.path = path;
        if (!mediaGenEncodeMovie(*plan, f.bytes)) return false;
        out.push_back(std::move(f));
    }
    // The bonus movies, front-end movies 4 to 26: one second each, silent, told apart by their first frame.
    for (int32_t m = 4; m < gaFrontendMovie::kMovieCount; ++m) {
        mediaGenMovieSpec plan;
        plan.width = 160, plan.height = 120, plan.fps = 15, plan.frames = 15, plan.firstFrame = m;
        std::string name = gaFrontendMovie::movieName(m);
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can hold.
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        mediaGenFile f;
        f.path = "pc/video/" + name + ".avi";
        if (!mediaGenEncodeMovie(plan, f.bytes)) return false;
        out.push_back(std::move(f));
    }
    return true;
}
