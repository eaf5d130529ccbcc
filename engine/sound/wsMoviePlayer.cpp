// wsMoviePlayer: the per-tick steps in their fixed order; the request state b is read once at the start.
#include "engine/sound/wsMoviePlayer.h"

#include <cstdio>

#include "engine/core/enString.h"
#include "engine/data/enPathManager.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsDsGain.h"
#include "engine/ui/enMovieRequest.h"
#include "platform/fs/fsFileSystem.h"
#include "platform/gfx/gfxTextureFit.h"
#include "platform/media/mediaMovieGraph.h"

// Plays the movie that the shared request names and hands its frames to the renderer as a texture.
// Everything hangs on update(): it builds and runs a graph for a new request, steps it, drains its
// events, fits the texture to the frame size, copies the newest frame, then loops, ends or goes
// on. The graph's decode side fills the two buffers in frames through m_renderer, and copyFrame()
// takes from them under the same lock and busy marks. release() is the shared teardown and leaves
// state to its callers. The instance is made on first use and is not deleted.
wsMoviePlayer& wsMoviePlayer::instance() {
    static wsMoviePlayer* player = new wsMoviePlayer();
    return *player;
}

// The renderer keeps a reference to frames, so frames must stay declared before m_renderer in the
// class.
wsMoviePlayer::wsMoviePlayer() : m_renderer(frames) {}

// Drops the graph while m_renderer still exists. Members die in reverse order of declaration, so
// without this call the renderer would go before the graph that was given its address.
wsMoviePlayer::~wsMoviePlayer() { release(); }

// The order of the list decides: with both intro.avi and intro.mpg on disk, "intro" gives the
// .avi. On false, out and windowsMedia keep their old values.
bool wsMoviePlayer::findMovieFile(const char* movie, std::string& out, bool& windowsMedia) {
    if (!movie || !*movie) return false;
    for (const char* extension : {".wmv", ".avi", ".mpg"}) {
        std::string candidate = enPathManager::instance().videoPath();
        candidate += movie;
        candidate += extension;
        std::string found;
        // A plain look on disk, never the data archive: the decoder opens files by their path.
        if (fsFindPath(candidate.c_str(), found) && fsIsFile(found.c_str())) {
            out = found;
            windowsMedia = extension[1] == 'w';
            return true;
        }
    }
    return false;
}

// May fail with m_graph already set; update() then calls release(), which clears it.
bool wsMoviePlayer::build(enMovieRequest& request) {
    const char* movie = request.movie.isNull() ? nullptr : request.movie.text();
    if (!findMovieFile(movie, path, windowsMedia)) {
        std::printf("wsMoviePlayer: no movie %s%s (.wmv, .avi or .mpg)\n", enPathManager::instance().videoPath(), movie ? movie : "");
        return false;
    }
    wsDsDevice& sound = wsDsDevice::instance();
    m_graph = mediaCreateMovieGraph(sound.running() ? sound.sharedDevice() : nullptr);
    if (!m_graph || !m_graph->renderFile(path.c_str(), &m_renderer, request.noAudio == 0)) return false;
    const int32_t w = m_graph->videoWidth(), h = m_graph->videoHeight();
    gfxTextureFit fit;
    // Asks only whether such a texture is possible. Without a device the question waits for
    // makeTexture(), which asks it again for each new size.
    if (m_device && !gfxFitTexture(m_device, uint32_t(w), uint32_t(h), 1, 0, GFX_FMT_A8R8G8B8, fit)) {
        std::printf("wsMoviePlayer: %s has frames of %d by %d, beyond the device's textures\n", path.c_str(), w, h);
        return false;
    }
    return true;
}

// May be called with nothing built: each part is tested first. The graph goes before the texture
// and the flags, so no late frame can set newFrame again once it is cleared.
void wsMoviePlayer::release() {
    playing = 0;
    if (m_graph) {
        m_graph->stop();
        m_graph.reset();  // its decode thread ends here: nothing fills the frame buffers after this
    }
    if (m_texture) {
        m_texture->release();
        m_texture = nullptr;
    }
    uScale = vScale = 0.0f;
    textureFormat = 0;
    frameWidth = frameHeight = 0;
    sourcePitch = 0;
    // A size or frame left over from this movie must not be taken for the next one's. The buffers
    // themselves stay until setMediaType() replaces them.
    std::lock_guard<std::mutex> hold(frames.lock);
    frames.sizeKnown = 0;
    frames.newFrame = 0;
}

void wsMoviePlayer::suspend() {
    // Read before state is reset below, since it decides whether the request is raised again.
    const bool wasPlaying = state == kPlaying;
    release();
    state = kIdle;
    if (wasPlaying) enMovieRequest::instance().state = enMovieRequest::kPlayRequested;
    m_device = nullptr;
}

void wsMoviePlayer::endMovie(enMovieRequest& request) {
    release();
    state = kIdle;
    // Cleared before the listener is told, so a new request that stopped() makes is not
    // overwritten here.
    request.state = enMovieRequest::kNone;
    if (request.listener) request.listener->stopped();
}

void wsMoviePlayer::update() {
    enMovieRequest& request = enMovieRequest::instance();
    const int32_t b = request.state;
    if (state == kPlaying && b == enMovieRequest::kPlayRequested) {
        release();  // a new request while playing: the new movie is built below in this same tick
        state = kIdle;
    }
    if (state == kIdle && b == enMovieRequest::kPlayRequested) {
        // run() is reached only after a successful build; a failure of either lands in the branch
        // that clears the request, so the next tick does not try again.
        if (build(request) && m_graph->run()) {
            state = kPlaying;
            if (request.listener) request.listener->started();
        } else {
            if (request.listener) request.listener->failed();
            request.state = enMovieRequest::kNone;
            release();
        }
    }
    if (state != kPlaying || !m_graph) return;

    m_graph->step();
    const mediaStateResult s = m_graph->getState(1);
    if (s == MEDIA_STATE_OK || s == MEDIA_STATE_INTERMEDIATE) {
        playing = 1;
    } else {
        endMovie(request);
        return;
    }
    bool ended = false;
    int32_t code = 0;
    intptr_t param = 0;
    // Takes all waiting events in one tick; once one of them has set ended, later ones cannot
    // clear it.
    while (m_graph->getEvent(code, param)) {
        switch (code) {
        case MEDIA_EC_COMPLETE:
        case MEDIA_EC_ERRORABORT:
        case MEDIA_EC_STREAM_ERROR_STOPPED:
        case MEDIA_EC_SHUTTING_DOWN:
        case MEDIA_EC_WINDOW_DESTROYED: ended = true; break;
        case MEDIA_EC_ACTIVATE: ended |= param == 0; break;
        default: break;
        }
    }
    // Must come before copyFrame(), which takes only frames of the size recorded here. Creating no
    // texture is not an end: the movie goes on without picture.
    if (!makeTexture()) ended = true;
    copyFrame();
    if (m_graph->hasAudio()) m_graph->setVolume(wsDsGainToAttenuation(request.volume));
    // A graph that cannot seek ends here even when the request asks for a loop.
    if (ended && request.loop && m_graph->canSeek()) {
        m_graph->setPositionToStart();
        if (request.listener) request.listener->looped();
        request.state = enMovieRequest::kPlaying;
    } else if (ended || b == enMovieRequest::kNone) {
        endMovie(request);
    } else {
        // Also acknowledges a start: were kPlayRequested left in place, the next tick would
        // release the movie and build it again.
        request.state = state;
    }
}

bool wsMoviePlayer::makeTexture() {
    int32_t w = 0, h = 0;
    size_t pitch = 0;
    {
        std::lock_guard<std::mutex> hold(frames.lock);
        // Without a device the flag stays: the texture is made on the first tick that has one.
        if (!frames.sizeKnown || !m_device) return true;
        // Taken together with the sizes under one lock, so a later change of size raises the flag
        // anew and is seen on the next tick.
        frames.sizeKnown = 0;
        w = frames.width, h = frames.height, pitch = frames.pitch;
    }
    if (m_texture) m_texture->release();
    m_texture = nullptr;
    uScale = vScale = 0.0f;
    textureFormat = 0;
    gfxTextureFit fit;
    if (!gfxFitTexture(m_device, uint32_t(w), uint32_t(h), 1, 0, GFX_FMT_A8R8G8B8, fit)) {
        std::printf("wsMoviePlayer: %s changes to frames of %d by %d, beyond the device's textures\n", path.c_str(), w, h);
        return false;
    }
    if (gfxCreateFittedTexture(m_device, uint32_t(w), uint32_t(h), 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &m_texture) != GFX_OK ||
        !m_texture) {
        std::printf("wsMoviePlayer: no texture for the frames of %d by %d of %s; it plays without picture\n", w, h, path.c_str());
        m_texture = nullptr;
        return true;
    }
    gfxSurfaceDesc desc;
    // The texture made may differ in size and format from the one asked for, so what follows
    // relies on the description and not on the request.
    m_texture->levelDesc(0, desc);
    textureFormat = desc.format;
    if ((desc.format != GFX_FMT_A8R8G8B8 && desc.format != GFX_FMT_A1R5G5B5) || desc.width < uint32_t(w) || desc.height < uint32_t(h)) {
        m_texture->release();  // a format the copy does not write: no picture
        m_texture = nullptr;
        return true;
    }
    // A frame of 640 by 480 in a texture of 1024 by 512 gives 0.625 and 0.9375, the part the
    // renderer has to draw.
    uScale = float(w) / float(desc.width);
    vScale = float(h) / float(desc.height);
    frameWidth = w;
    frameHeight = h;
    sourcePitch = pitch;
    return true;
}

void wsMoviePlayer::copyFrame() {
    int32_t i = 0, w = 0, h = 0;
    size_t pitch = 0;
    const uint8_t* source = nullptr;
    size_t have = 0;
    {
        std::lock_guard<std::mutex> hold(frames.lock);
        if (!frames.newFrame) return;
        frames.newFrame = 0;
        i = frames.newest;
        // The newest buffer is marked when the streaming side is refilling it because the other
        // one was being read. That other one is free by now and holds the last complete frame
        // before it.
        if (frames.busy[i]) i ^= 1;
        // The mark keeps doRenderSample() from writing this buffer and setMediaType() from freeing
        // it, so source stays valid during the copy without the lock.
        frames.busy[i] = 1;
        w = frames.width, h = frames.height, pitch = frames.pitch;
        source = frames.buffers[i].data();
        have = frames.buffers[i].size();
    }
    // The frame must be the one the texture was made for, and lie wholly inside the buffer and the level.
    if (m_texture && w == frameWidth && h == frameHeight && pitch == sourcePitch && pitch * size_t(h) <= have) {
        gfxSurfaceDesc desc;
        gfxLockedRect locked;
        const int32_t bytesPerPixel = textureFormat == GFX_FMT_A8R8G8B8 ? 4 : 2;
        if (m_texture->levelDesc(0, desc) == GFX_OK && desc.width >= uint32_t(w) && desc.height >= uint32_t(h) &&
            m_texture->lockRect(0, locked, nullptr, 0) == GFX_OK) {
            // The pitch must cover a whole converted row: 640 pixels need 2560 bytes in the 32-bit
            // format and 1280 in the 16-bit one.
            if (locked.bits && locked.pitch >= w * bytesPerPixel)
                wsConvertMovieRows(source, pitch, w, h, static_cast<uint8_t*>(locked.bits), locked.pitch, textureFormat);
            m_texture->unlockRect(0);
        }
    }
    {
        std::lock_guard<std::mutex> hold(frames.lock);
        // Reached on each path that set the mark, even when the frame was skipped; a mark left
        // behind would keep setMediaType() waiting for good.
        frames.busy[i] = 0;
    }
    frames.unmarked.notify_all();
}
