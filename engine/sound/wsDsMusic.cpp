// wsDsMusic: a fade runs twice per tick, so from full gain it lasts 15 / fadeRate ticks.
#include "engine/sound/wsDsMusic.h"

#include <cstdio>
#include <string>

#include "engine/data/enPathManager.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsDsGain.h"
#include "platform/media/mediaGraph.h"

namespace {
// Plays music by polling one shared request each tick and writing the outcome back into its
// command. update() handles stopping, fading, volume changes and graph events, and only at its end
// calls start(), which rebuilds the graph and renders the track from a path made here. The state,
// gain and fade rate of the current channel carry a fade from one tick to the next.
std::string trackPath(const char* track, const char* extension) {
    enString safe;
    enPathManager::makeSafeName(track, safe);
    std::string path = enPathManager::instance().audioPath();
    path += safe.c_str() ? safe.c_str() : "";
    path += extension;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}
}  // namespace

bool wsDsMusic::start(enMusicRequest& request) {
    state[channel] = 1;
    gain[channel] = lastVolume;
    // The rate is taken when a track starts, so changing it in the request later does not affect
    // that track's fade.
    fadeRate[channel] = request.fadeOutRate;
    channel = 0;  // the other channel is never used
    m_device.buildMusicChannel(0);
    mediaGraph* graph = m_device.musicChannel(0);
    if (!graph) {
        state[0] = 0;
        request.command = enMusicRequest::kStop;
        return false;
    }
    graph->setVolume(-10000);
    graph->stop();
    const char* track = request.track.text();
    if (!track || request.track.isNull()) return false;
    // The .wav file is tried only if the .mp3 cannot be rendered.
    if (!graph->renderFile(trackPath(track, ".mp3").c_str()) && !graph->renderFile(trackPath(track, ".wav").c_str()))
        return false;
    graph->setVolume(wsDsGainToAttenuation(request.volume));
    graph->run();
    state[0] = 2;
    // Remembered so that the next update() does not see this volume as a change and send it again.
    lastVolume = request.volume;
    return true;
}

void wsDsMusic::fadeStep() {
    mediaGraph* graph = m_device.musicChannel(channel);
    gain[channel] -= fadeRate[channel] / 30.0f;
    if (graph) graph->setVolume(wsDsGainToAttenuation(gain[channel]));
    // Written as a negation so that a NaN gain also ends the fade. From 0.5 at rate 1, each step
    // takes 1/30 and the fifteenth ends it.
    if (!(gain[channel] >= 0.01f)) {
        state[channel] = 0;
        if (graph) graph->stop();
    }
}

void wsDsMusic::update() {
    enMusicRequest& request = enMusicRequest::instance();
    const int32_t c = request.command;
    // Starts the fade from the last volume sent.
    if (previousCommand != 0 && c == enMusicRequest::kStop) {
        state[channel] = 1;
        gain[channel] = lastVolume;
    }
    previousCommand = c;
    mediaGraph* graph = m_device.musicChannel(channel);
    // Volume changes in the request are ignored during a fade, since fadeStep() controls the
    // volume then.
    if (state[channel] == 1) {
        fadeStep();
    } else if (request.volume != lastVolume) {
        if (graph) graph->setVolume(wsDsGainToAttenuation(request.volume));
        lastVolume = request.volume;
    }
    // The second step of the tick; the state is checked again because the first may have finished
    // the fade.
    if (state[channel] == 1) fadeStep();

    int32_t code = 0;
    while (graph && graph->getEvent(code)) {
        if (code != MEDIA_EVENT_COMPLETE) continue;
        if (request.looping) {
            if (!graph->rewind()) {
                std::printf("wsDsMusic: Failed to loop\n");
            } else {
                graph->stop();
                graph->run();
            }
            if (request.listener) request.listener->trackLooped();
        } else if (request.listener) {
            request.listener->trackEnded();
        }
    }
    // Comes last because start() replaces the graph, and the pointer used by the event loop above
    // would no longer be valid.
    if (c == enMusicRequest::kStart)
        request.command = start(request) ? enMusicRequest::kPlaying : enMusicRequest::kStop;
}
