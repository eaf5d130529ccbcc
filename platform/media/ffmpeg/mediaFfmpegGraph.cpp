// mediaFfmpegGraph: the decoder thread keeps the stream's queue topped up; a rewind is done by the thread
// between two chunks while the caller waits.
#include "platform/media/ffmpeg/mediaFfmpegGraph.h"

#include <chrono>
#include <string>
#include <vector>

#include "platform/fs/fsFileSystem.h"
#include "platform/media/null/mediaNullGraph.h"

namespace {
// About 93 ms of sound at 44100 Hz. It is both the room the stream must have before a read and the
// length below which a read counts as the end of the file.
constexpr size_t kChunkFrames = 4096;
}

std::unique_ptr<mediaGraph> mediaCreateGraph(const std::shared_ptr<sndDevice>& device) {
    if (!device) return std::make_unique<mediaNullGraph>();
    return std::make_unique<mediaFfmpegGraph>(device);
}

mediaFfmpegGraph::~mediaFfmpegGraph() { release(); }

// The thread is joined before anything is reset, because produce() uses m_stream and m_decoder
// without checking them. Clearing m_quit afterwards lets the next thread enter its loop.
void mediaFfmpegGraph::release() {
    if (m_thread.joinable()) {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    if (m_stream) {
        m_stream->stop();
        m_stream->setSource(nullptr);
    }
    m_stream.reset();
    m_decoder.reset();
    m_quit = m_rewindAsked = m_ended = false;
}

bool mediaFfmpegGraph::renderFile(const char* path) {
    release();
    std::string found;
    if (!path || !fsFindPath(path, found) || !fsIsFile(found.c_str())) return false;
    auto decoder = std::make_unique<mediaAudioDecoder>();
    if (!decoder->open(found.c_str())) return false;
    if (!sndSucceeded(m_device->createStream(m_stream))) return false;
    m_decoder = std::move(decoder);
    m_stream->setVolume(m_volume);
    m_completeSent = false;
    // The thread starts last, once the decoder and the stream are both in place. Without real-time
    // playback no thread exists, and the stream calls pull() on this object instead.
    if (m_device->realtime()) m_thread = std::thread([this] { produce(); });
    else m_stream->setSource(this);
    return true;
}

size_t mediaFfmpegGraph::pull(int16_t* out, size_t frames) { return m_decoder ? m_decoder->read(out, frames) : 0; }

void mediaFfmpegGraph::produce() {
    std::vector<int16_t> chunk(kChunkFrames * 2);
    std::unique_lock<std::mutex> hold(m_lock);
    while (!m_quit) {
        // Tested before m_ended, so a rewind asked for after the end of the file starts the
        // decoding again.
        if (m_rewindAsked) {
            m_decoder->rewind();
            m_stream->flush();
            m_ended = m_rewindAsked = false;
            m_wake.notify_all();
            continue;
        }
        if (m_ended || m_stream->space() < kChunkFrames) {
            // The wait gives up m_lock, which lets rewind() and release() in. It is timed because
            // playback freeing room in the stream does not signal m_wake.
            m_wake.wait_for(hold, std::chrono::milliseconds(10));
            continue;
        }
        const size_t n = m_decoder->read(chunk.data(), kChunkFrames);
        m_stream->write(chunk.data(), n);
        // A file of 10000 frames gives 4096, 4096 and 1808, and the last read ends it; one of
        // exactly 8192 frames ends on a further read of 0.
        if (n < kChunkFrames) {
            m_stream->endOfStream();
            m_ended = true;
        }
    }
}

bool mediaFfmpegGraph::run() {
    if (!m_stream) return false;
    return sndSucceeded(m_stream->play());
}

bool mediaFfmpegGraph::stop() {
    if (!m_stream) return true;
    return sndSucceeded(m_stream->stop());
}

bool mediaFfmpegGraph::setVolume(int32_t volume) {
    if (volume < SND_VOLUME_MIN || volume > SND_VOLUME_MAX) return false;
    // Kept even without a stream, so that renderFile() can apply it to the next one.
    m_volume = volume;
    return !m_stream || sndSucceeded(m_stream->setVolume(volume));
}

bool mediaFfmpegGraph::rewind() {
    if (!m_stream) return false;
    m_completeSent = false;
    if (!m_thread.joinable()) {
        const bool ok = m_decoder->rewind();
        m_stream->flush();
        return ok;
    }
    std::unique_lock<std::mutex> hold(m_lock);
    m_rewindAsked = true;
    m_wake.notify_all();
    // Waiting releases m_lock, without which produce() could not take up the request.
    m_wake.wait(hold, [this] { return !m_rewindAsked; });
    return true;
}

bool mediaFfmpegGraph::getEvent(int32_t& code) {
    if (!m_stream || m_completeSent || !m_stream->complete()) return false;
    // Reports the end once per playback; renderFile() and rewind() arm it again.
    m_completeSent = true;
    code = MEDIA_EVENT_COMPLETE;
    return true;
}
