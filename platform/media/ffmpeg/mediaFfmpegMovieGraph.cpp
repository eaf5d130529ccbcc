// mediaFfmpegMovieGraph: the pump shows what is due, keeps the sound a little ahead of the clock and the
// pictures a frame or two ahead, and posts the end once both have played out.
#include "platform/media/ffmpeg/mediaFfmpegMovieGraph.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/audio/sndDevice.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {
// Three bytes per pixel, rounded up to a multiple of 4: a width of 5 takes 15 bytes and gives a
// pitch of 16.
size_t rowPitch(int32_t width) { return (size_t(width) * 3 + 3) & ~size_t(3); }
}  // namespace

std::unique_ptr<mediaMovieGraph> mediaCreateMovieGraph(const std::shared_ptr<sndDevice>& device) {
    // Without a device the graph is not stepped: a thread pumps it and the wall clock times it.
    const bool stepped = device && !device->realtime();
    return std::make_unique<mediaFfmpegMovieGraph>(device, stepped);
}

mediaFfmpegMovieGraph::mediaFfmpegMovieGraph(std::shared_ptr<sndDevice> device, bool stepped)
    : m_device(std::move(device)), m_stepped(stepped) {}

mediaFfmpegMovieGraph::~mediaFfmpegMovieGraph() { releaseAll(); }

// The thread must be gone before the stream and the decoders are freed, since pump() uses them
// all. m_quit is cleared only after the join, or the thread could miss it and keep running.
void mediaFfmpegMovieGraph::releaseAll() {
    if (m_thread.joinable()) {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    m_quit = false;
    if (m_stream) m_stream->stop();
    m_stream.reset();
    closeStreams();
    m_built = false;
    m_sink = nullptr;
    m_width = m_height = 0;
    m_rows.clear();
}

// Works on a half-opened set too: the FFmpeg free functions accept null, and those given the
// address of a pointer also null it. That is why openStreams() can return at any step and leave
// the cleanup to its caller. The sound stream is not touched, so a reopening keeps the same voice.
void mediaFfmpegMovieGraph::closeStreams() {
    for (Frame& f : m_queue) av_frame_free(&f.frame);
    m_queue.clear();
    sws_freeContext(m_scaler);
    m_scaler = nullptr;
    swr_free(&m_resampler);
    avcodec_free_context(&m_video);
    avcodec_free_context(&m_audio);
    avformat_close_input(&m_format);
    av_packet_free(&m_packet);
    av_frame_free(&m_decoded);
    m_videoIndex = m_audioIndex = -1;
}

// Null when the file plays; otherwise what is wrong with it.
const char* mediaFfmpegMovieGraph::openStreams(const char* path) {
    av_log_set_level(AV_LOG_QUIET);  // failures are reported by the caller, in one line
    if (avformat_open_input(&m_format, path, nullptr, nullptr) < 0) return "not a media file";
    if (avformat_find_stream_info(m_format, nullptr) < 0) return "no stream information";
    const AVCodec* videoCodec = nullptr;
    m_videoIndex = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, &videoCodec, 0);
    if (m_videoIndex == AVERROR_DECODER_NOT_FOUND) return "no decoder for its video";
    if (m_videoIndex < 0 || !videoCodec) return "no video stream";
    const AVStream* vs = m_format->streams[m_videoIndex];
    if (vs->codecpar->width <= 0 || vs->codecpar->height <= 0) return "a frame size of 0";
    if (vs->codecpar->width > kLargestSide || vs->codecpar->height > kLargestSide) return "a frame size beyond any texture";
    if (!(m_video = avcodec_alloc_context3(videoCodec))) return "out of memory";
    if (avcodec_parameters_to_context(m_video, vs->codecpar) < 0) return "bad video parameters";
    m_video->thread_count = 1;
    m_video->err_recognition |= AV_EF_EXPLODE;  // a damaged frame is an error, not a concealed picture
    if (avcodec_open2(m_video, videoCodec, nullptr) < 0) return "its video decoder does not open";
    // Subtracted from each timestamp later, so that a stream whose stamps begin above zero still
    // shows its first picture at clock 0.
    m_videoStart = vs->start_time != AV_NOPTS_VALUE ? vs->start_time : 0;
    // The average rate is preferred, then the stream's base rate, then 25 frames per second.
    AVRational rate = vs->avg_frame_rate.num > 0 && vs->avg_frame_rate.den > 0 ? vs->avg_frame_rate : vs->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = AVRational{25, 1};
    // At 25 frames per second this is 1764 samples, at 30 it is 1470. The minimum of 1 keeps
    // m_nextDue moving forward even for absurdly high rates.
    m_frameSamples = std::max<int64_t>(1, av_rescale(kRate, rate.den, rate.num));

    if (m_wantAudio && m_device) {
        const AVCodec* audioCodec = nullptr;
        // Passing the video index makes FFmpeg prefer sound that belongs to the same program.
        // Finding none is no error: m_audio stays null and the movie plays silently.
        const int a = av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, m_videoIndex, &audioCodec, 0);
        if (a >= 0 && audioCodec) {
            m_audioIndex = a;
            if (!(m_audio = avcodec_alloc_context3(audioCodec))) return "out of memory";
            if (avcodec_parameters_to_context(m_audio, m_format->streams[a]->codecpar) < 0) return "bad audio parameters";
            m_audio->thread_count = 1;
            if (avcodec_open2(m_audio, audioCodec, nullptr) < 0) return "its audio decoder does not open";
            AVChannelLayout in{};
            // The resampler needs a definite layout, so one is derived from the channel count when
            // the decoder only knows how many channels there are.
            if (m_audio->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || m_audio->ch_layout.nb_channels <= 0)
                av_channel_layout_default(&in, std::max(1, m_audio->ch_layout.nb_channels));
            else
                av_channel_layout_copy(&in, &m_audio->ch_layout);
            // Mono sound is resampled as mono and doubled, so that it plays at its own level on both sides
            // (the resampler's own upmix would lower it by 3 dB).
            m_monoSource = in.nb_channels == 1;
            AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
            if (m_monoSource) out = AV_CHANNEL_LAYOUT_MONO;
            const bool ok = swr_alloc_set_opts2(&m_resampler, &out, AV_SAMPLE_FMT_S16, int(kRate), &in, m_audio->sample_fmt,
                                                m_audio->sample_rate, 0, nullptr) >= 0 &&
                            swr_init(m_resampler) >= 0;
            av_channel_layout_uninit(&in);
            if (!ok) return "no resampler for its sound";
        }
    }
    if (!(m_packet = av_packet_alloc()) || !(m_decoded = av_frame_alloc())) return "out of memory";
    return nullptr;
}

// Whatever was open is released first, so a failed call leaves the graph empty. Every refusal
// after the argument check ends in one reason, one printed line and the same cleanup.
bool mediaFfmpegMovieGraph::renderFile(const char* path, mediaVideoSink* sink, bool withAudio) {
    releaseAll();
    if (!path || !sink) return false;
    m_path = path;
    m_wantAudio = withAudio;
    const char* why = openStreams(path);
    mediaVideoType type;
    if (!why) {
        type.width = m_video->width;
        type.height = m_video->height;
        if (sink->checkMediaType(type) != MEDIA_OK) why = "the video renderer refuses its frames";
    }
    // m_audio is set only when there is a device, so m_device can be used here without a test.
    if (!why && m_audio && !sndSucceeded(m_device->createStream(m_stream))) why = "no streaming voice for its sound";
    if (why) {
        std::printf("mediaFfmpegMovieGraph: cannot play %s (%s)\n", path, why);
        m_stream.reset();
        closeStreams();
        return false;
    }
    m_sink = sink;
    m_width = type.width;
    m_height = type.height;
    m_pitch = rowPitch(m_width);
    m_rows.assign(m_pitch * size_t(m_height), 0);
    sink->setMediaType(type);  // the pin connects: the sink sizes its buffers before any frame
    resetPlayback();
    m_built = true;
    // Started after all the state is set, as the thread begins pumping at once. pump() does
    // nothing until m_running is set.
    if (!m_stepped) m_thread = std::thread([this] { produce(); });
    return true;
}

// Puts all playback state back to clock 0. The caller must hold m_lock or have no thread running.
// m_running is left alone, so a movie that was playing goes on playing after a return to the
// start.
void mediaFfmpegMovieGraph::resetPlayback() {
    for (Frame& f : m_queue) av_frame_free(&f.frame);
    m_queue.clear();
    m_pendingAudio.clear();
    m_pendingAt = 0;
    m_audioWritten = 0;
    m_nextDue = m_videoEnd = 0;
    m_inputEnded = m_videoDrained = m_failed = m_completePosted = false;
    // Without an audio decoder these begin as true, so clock() goes straight to the fallback and
    // no sound is waited for.
    m_audioDrained = m_audioEndMarked = m_audioClockDone = m_audio == nullptr;
    m_fallback = 0;
    m_wallMark = std::chrono::steady_clock::now();
    if (m_stream) m_stream->flush();
}

bool mediaFfmpegMovieGraph::run() {
    if (!m_built) return false;
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_running) {
        m_running = true;
        // Restarting the mark here keeps the time spent stopped out of the clock. A second run()
        // while running must not do so, or the time since the last mark would be lost.
        m_wallMark = std::chrono::steady_clock::now();
        if (m_stream) m_stream->play();
    }
    m_wake.notify_all();
    return true;
}

bool mediaFfmpegMovieGraph::stop() {
    if (!m_built) return true;
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_running) {
        // Read before m_running is cleared, because a stopped clock() returns m_fallback without
        // the elapsed time. With 44100 in m_fallback and half a second gone, 66150 is stored.
        m_fallback = clock();
        m_running = false;
        if (m_stream) m_stream->stop();
    }
    return true;
}

mediaStateResult mediaFfmpegMovieGraph::getState(int32_t timeoutMs) {
    (void)timeoutMs;  // the state changes at once here
    return m_built ? MEDIA_STATE_OK : MEDIA_STATE_FAIL;
}

bool mediaFfmpegMovieGraph::getEvent(int32_t& code, intptr_t& param1) {
    // Events have their own lock, so polling does not wait for a decoding pass that holds m_lock.
    // post() may be called with m_lock held; taking m_lock while holding m_eventLock would reverse
    // that order and risk a deadlock.
    std::lock_guard<std::mutex> hold(m_eventLock);
    if (m_events.empty()) return false;
    code = m_events.front().first;
    param1 = m_events.front().second;
    m_events.pop_front();
    return true;
}

void mediaFfmpegMovieGraph::post(int32_t code) {
    std::lock_guard<std::mutex> hold(m_eventLock);
    m_events.emplace_back(code, 0);
}

bool mediaFfmpegMovieGraph::setVolume(int32_t volume) {
    // Without a sound stream the value is refused and not remembered.
    if (!m_stream || volume < SND_VOLUME_MIN || volume > SND_VOLUME_MAX) return false;
    return sndSucceeded(m_stream->setVolume(volume));
}

bool mediaFfmpegMovieGraph::setPositionToStart() {
    if (!m_built) return false;
    std::lock_guard<std::mutex> hold(m_lock);
    const int64_t start = m_format->start_time != AV_NOPTS_VALUE ? m_format->start_time : 0;
    // With stream -1 the target is in AV_TIME_BASE units, the same as the container's start_time.
    // The backward flag accepts a key frame at or before it.
    if (av_seek_frame(m_format, -1, start, AVSEEK_FLAG_BACKWARD) >= 0) {
        // Drops pictures from the old position and also takes the decoder out of its drained
        // state; after an end of file it would otherwise accept no more packets.
        avcodec_flush_buffers(m_video);
        if (m_audio) {
            avcodec_flush_buffers(m_audio);
            // Closing and initialising again discards the samples still buffered in the resampler
            // but keeps its settings.
            swr_close(m_resampler);
            swr_init(m_resampler);
        }
    } else {
        // A file without an index: open it again from the start.
        closeStreams();
        if (const char* why = openStreams(m_path.c_str())) {
            std::printf("mediaFfmpegMovieGraph: cannot play %s again (%s)\n", m_path.c_str(), why);
            closeStreams();
            // closeStreams() left m_format null, so pump() has nothing to work on. The event is
            // posted directly because fail() stays silent when m_failed was already set.
            m_failed = true;
            post(MEDIA_EC_ERRORABORT);
            return false;
        }
    }
    resetPlayback();
    if (m_running) {
        m_wallMark = std::chrono::steady_clock::now();
        if (m_stream) m_stream->play();
    }
    m_wake.notify_all();
    return true;
}

void mediaFfmpegMovieGraph::step() {
    if (!m_stepped || !m_built) return;
    std::lock_guard<std::mutex> hold(m_lock);
    // The pass runs before the clock advances, so the first step sees time 0 and can show the
    // first picture. At 25 frames per second the second picture is due at 1764: the step at 1470
    // holds it back and the one at 2940 shows it.
    pump();
    if (m_running && (m_audioClockDone || !m_stream)) m_fallback += kTickSamples;
}

void mediaFfmpegMovieGraph::produce() {
    std::unique_lock<std::mutex> hold(m_lock);
    while (!m_quit) {
        pump();
        // The lock is released only during this wait, so callers get in between passes and not in
        // the middle of one.
        m_wake.wait_for(hold, std::chrono::milliseconds(4));
    }
}

// Time in samples at 44100 Hz. While there is sound it is the voice's played position; after that
// it is m_fallback, advanced by step() or by the wall clock. The call can itself switch from one
// to the other, so it needs m_lock.
int64_t mediaFfmpegMovieGraph::clock() {
    if (m_stream && !m_audioClockDone) {
        const int64_t played = int64_t(m_stream->framesPlayed());
        if (!m_audioEndMarked || !m_stream->complete()) return played;
        // The sound has played out: the clock goes on without it from where it ended.
        m_audioClockDone = true;
        m_fallback = played;
        m_wallMark = std::chrono::steady_clock::now();
    }
    if (m_stepped || !m_running) return m_fallback;
    const auto gone = std::chrono::steady_clock::now() - m_wallMark;
    // Multiplied before dividing to keep the precision: 500000 microseconds give 22050 samples.
    return m_fallback + std::chrono::duration_cast<std::chrono::microseconds>(gone).count() * kRate / 1000000;
}

// Posts the abort at most once per playback, so nested callers may each report the same failure.
// pump() then stays idle until resetPlayback() clears the flag.
void mediaFfmpegMovieGraph::fail() {
    if (m_failed) return;
    m_failed = true;
    post(MEDIA_EC_ERRORABORT);
}

// One pass: show what is due, decode until sound and pictures are far enough ahead, then see
// whether the end has been reached. The time is read once, so the whole pass judges by the same
// moment.
void mediaFfmpegMovieGraph::pump() {
    if (!m_running || m_failed || !m_format) return;
    const int64_t now = clock();
    while (!m_failed && !m_queue.empty() && m_queue.front().due <= now) deliverFront();
    // The limit bounds how long one pass can hold m_lock; what is left over is taken up by the
    // next pass.
    for (int guard = 0; guard < 512 && !m_failed; ++guard) {
        writePendingAudio();
        // More sound is decoded only when the stream has taken all that was converted. With 20000
        // frames written and 12000 played the lead is 8000, below 8820, so another packet is read.
        const bool audioWants = m_stream && !m_audioDrained && m_pendingAt >= m_pendingAudio.size() &&
                                m_audioWritten - int64_t(m_stream->framesPlayed()) < kAudioLead;
        const bool videoWants = !m_videoDrained && m_queue.size() < kVideoAhead;
        if (!audioWants && !videoWants) break;
        // Reached only when sound is wanted, since pictures stop asking at 2. Showing one frees a
        // place and keeps the queue from growing while packets are searched for sound.
        if (m_queue.size() >= kVideoMost) {  // sound and pictures far apart in the file: show one early
            deliverFront();
            continue;
        }
        if (!decodeOne()) break;
        while (!m_failed && !m_queue.empty() && m_queue.front().due <= now) deliverFront();
    }
    writePendingAudio();
    // The end is marked only after the stream has accepted the last converted sample; a full
    // stream leaves some pending, and the mark then waits for a later pass.
    if (m_stream && m_audioDrained && !m_audioEndMarked && m_pendingAt >= m_pendingAudio.size()) {
        m_stream->endOfStream();
        m_audioEndMarked = true;
    }
    // An empty queue is not enough: the last picture also keeps its own duration. One due at 44100
    // in a 25 frames per second movie holds completion back until 45864.
    if (!m_failed && !m_completePosted && m_videoDrained && m_queue.empty() && now >= m_videoEnd &&
        (!m_stream || (m_audioEndMarked && m_stream->complete()))) {
        m_completePosted = true;
        post(MEDIA_EC_COMPLETE);
    }
}

// Reads one packet and decodes what it gives; false when nothing more can be read or decoding failed.
bool mediaFfmpegMovieGraph::decodeOne() {
    if (m_inputEnded) return false;  // the decoders were drained when the input ended
    const int r = av_read_frame(m_format, m_packet);
    if (r < 0) {
        m_inputEnded = true;
        // Some demuxers report another error when the data runs out, so any error with the input
        // at its end counts as a normal end.
        if (r != AVERROR_EOF && !(m_format->pb && avio_feof(m_format->pb))) {
            fail();
            return false;
        }
        avcodec_send_packet(m_video, nullptr);  // drain: what the decoders still hold comes out now
        if (m_audio) avcodec_send_packet(m_audio, nullptr);
        if (!receiveVideo()) return false;
        if (m_audio && !receiveAudio()) return false;
        // Both flags are set whether or not there is sound, so pump() asks for nothing more.
        m_videoDrained = true;
        m_audioDrained = true;
        return true;
    }
    bool ok = true;
    if (m_packet->stream_index == m_videoIndex) {
        const int s = avcodec_send_packet(m_video, m_packet);
        if (s < 0 && s != AVERROR(EAGAIN)) ok = false;
        else ok = receiveVideo();
    } else if (m_audio && m_packet->stream_index == m_audioIndex) {
        const int s = avcodec_send_packet(m_audio, m_packet);
        if (s < 0 && s != AVERROR(EAGAIN)) ok = false;
        else ok = receiveAudio();
    }
    // Packets of other streams come straight here and count as progress. The unref is needed on
    // every path, as the same packet is filled by the next read.
    av_packet_unref(m_packet);
    if (!ok) fail();
    return ok;
}

bool mediaFfmpegMovieGraph::receiveVideo() {
    for (;;) {
        const int r = avcodec_receive_frame(m_video, m_decoded);
        // The decoder wants another packet, which is the usual way out of this loop.
        if (r == AVERROR(EAGAIN)) return true;
        if (r == AVERROR_EOF) {
            m_videoDrained = true;
            return true;
        }
        if (r < 0) {
            fail();
            return false;
        }
        int64_t due = m_nextDue;
        const int64_t stamp = m_decoded->best_effort_timestamp;
        // With a time base of 1/90000, a stamp 3600 past the start becomes 1764 clock samples.
        // Stamps before the start are clamped to 0.
        if (stamp != AV_NOPTS_VALUE)
            due = std::max<int64_t>(0, av_rescale_q(stamp - m_videoStart, m_format->streams[m_videoIndex]->time_base, AVRational{1, int(kRate)}));
        // A following frame without a timestamp takes this as its due time.
        m_nextDue = due + m_frameSamples;
        m_videoEnd = std::max(m_videoEnd, m_nextDue);
        Frame f;
        f.frame = av_frame_alloc();
        if (!f.frame) {
            fail();
            return false;
        }
        // Moves the picture's references without copying pixels and leaves m_decoded empty for the
        // next receive. The queue now owns the frame, which deliverFront(), resetPlayback() or
        // closeStreams() must free.
        av_frame_move_ref(f.frame, m_decoded);
        f.due = due;
        m_queue.push_back(f);
    }
}

bool mediaFfmpegMovieGraph::receiveAudio() {
    for (;;) {
        const int r = avcodec_receive_frame(m_audio, m_decoded);
        const bool end = r == AVERROR_EOF;
        if (r == AVERROR(EAGAIN)) return true;
        if (r < 0 && !end) {
            fail();
            return false;
        }
        // At the end a null input makes the resampler give up the samples it still holds.
        const AVFrame* in = end ? nullptr : m_decoded;
        // An upper bound that includes buffered samples, so the buffer is grown to it first and
        // cut to the real count after the conversion.
        const int room = swr_get_out_samples(m_resampler, in ? in->nb_samples : 0);
        if (room > 0) {
            // The buffer restarts only when everything in it was taken; otherwise new samples go
            // behind the unread ones.
            if (m_pendingAt >= m_pendingAudio.size()) {
                m_pendingAudio.clear();
                m_pendingAt = 0;
            }
            const size_t at = m_pendingAudio.size();
            m_pendingAudio.resize(at + size_t(room) * 2);
            uint8_t* out = reinterpret_cast<uint8_t*>(m_pendingAudio.data() + at);
            const int got = std::max(0, swr_convert(m_resampler, &out, room, in ? const_cast<const uint8_t**>(in->extended_data) : nullptr,
                                                    in ? in->nb_samples : 0));
            if (m_monoSource) {  // the mono samples fill the first half: spread them out from the back
                int16_t* p = m_pendingAudio.data() + at;
                // Samples a, b, c become a, a, b, b, c, c. Going forwards, the first step would
                // write a over b before b was read.
                for (int i = got - 1; i >= 0; --i) p[i * 2] = p[i * 2 + 1] = p[i];
            }
            m_pendingAudio.resize(at + size_t(got) * 2);
        }
        if (!end) av_frame_unref(m_decoded);
        if (end) {
            m_audioDrained = true;
            return true;
        }
    }
}

// The stream may take less than it is offered, and the rest stays for the next call. m_pendingAt
// counts single samples and m_audioWritten counts stereo frames, hence the factor of 2 on one
// only.
void mediaFfmpegMovieGraph::writePendingAudio() {
    if (!m_stream || m_pendingAt >= m_pendingAudio.size()) return;
    const size_t frames = (m_pendingAudio.size() - m_pendingAt) / 2;
    const size_t n = m_stream->write(m_pendingAudio.data() + m_pendingAt, frames);
    m_pendingAt += n * 2;
    m_audioWritten += int64_t(n);
}

// Takes the front frame out of the queue and owns it from then on, so every way out has to free
// it. The queue must not be empty.
void mediaFfmpegMovieGraph::deliverFront() {
    Frame f = m_queue.front();
    m_queue.pop_front();
    AVFrame* frame = f.frame;
    if (frame->width != m_width || frame->height != m_height) {
        // The stream changed its frame size: connect again at the new size, or end the movie.
        if (frame->width <= 0 || frame->height <= 0 || frame->width > kLargestSide || frame->height > kLargestSide) {
            std::printf("mediaFfmpegMovieGraph: %s changes to a frame size of %d by %d\n", m_path.c_str(), frame->width, frame->height);
            av_frame_free(&frame);
            fail();
            return;
        }
        mediaVideoType type;
        type.width = frame->width;
        type.height = frame->height;
        m_width = type.width;
        m_height = type.height;
        m_pitch = rowPitch(m_width);
        m_rows.assign(m_pitch * size_t(m_height), 0);
        m_sink->setMediaType(type);
    }
    // The context is reused while size and pixel format stay the same and rebuilt when a frame
    // differs. Source and destination sizes are equal, so only the pixel format is converted.
    m_scaler = sws_getCachedContext(m_scaler, m_width, m_height, AVPixelFormat(frame->format), m_width, m_height, AV_PIX_FMT_BGR24,
                                    SWS_POINT | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
    if (!m_scaler) {
        av_frame_free(&frame);
        fail();
        return;
    }
    // Bottom row first: the destination starts at the last row and walks up.
    uint8_t* planes[4] = {m_rows.data() + (size_t(m_height) - 1) * m_pitch, nullptr, nullptr, nullptr};
    // For 640 by 480 the pitch is 1920: writing starts at byte 919680, the last row, and each
    // further row lies 1920 bytes lower.
    const int strides[4] = {-int(m_pitch), 0, 0, 0};
    sws_scale(m_scaler, frame->data, frame->linesize, 0, m_height, planes, strides);
    av_frame_free(&frame);
    // The sink runs with m_lock held, so calling run(), stop() or setPositionToStart() from inside
    // it would deadlock. The next picture overwrites m_rows.
    m_sink->doRenderSample(m_rows.data(), m_rows.size());
}
