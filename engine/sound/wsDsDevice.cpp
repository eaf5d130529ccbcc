// wsDsDevice: start-up in its fixed order, the per-tick update and shutdown.
#include "engine/sound/wsDsDevice.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enDebugDraw.h"
#include "engine/core/enEgg.h"
#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"
#include "engine/sound/enSoundObjects.h"
#include "engine/sound/wsDsCache.h"
#include "engine/sound/wsDsEngineVoice.h"
#include "engine/sound/wsDsMusic.h"
#include "engine/sound/wsDsVoice.h"
#include "platform/audio/sndDeviceFactory.h"
#include "platform/media/mediaGraph.h"

namespace {
// Runs the sound layer from one shared object. start() opens the device, then builds the music
// channels, cache, music player and one-shot player, and clears the starting flag last, so a
// half-built layer counts as inactive. update() is the per-tick path: it drops voices of retired
// objects, reacts to the enabled setting, plays queued requests, creates missing voices and
// commits the listener and voice changes together. shutdown() releases the pieces in dependency
// order and keeps the window, so update() can start sound again later.
const enName kNoSound("Sound/NoSound");
const enName kEnabled("Sound/Enabled");

// Converts an engine vector to the device's frame by negating x. The listener and the 3D voices
// must use the same conversion, or left and right would no longer agree.
sndVector mirrored(const float* v) { return {-v[0], v[1], v[2]}; }
}  // namespace

namespace {
// Holds a single handler: installing another replaces it, and null turns the notification off.
void (*g_adDeviceHandler)(sndDevice*) = nullptr;
}

void setAdDeviceHandler(void (*handler)(sndDevice*)) { g_adDeviceHandler = handler; }
void setAdDevice(sndDevice* device) {
    if (g_adDeviceHandler) g_adDeviceHandler(device);
}

// The object is created on first use and never deleted, so its destructor does not run at exit;
// the device is released only through shutdown().
wsDsDevice& wsDsDevice::instance() {
    static wsDsDevice* device = new wsDsDevice();
    return *device;
}

wsDsDevice::wsDsDevice() = default;
wsDsDevice::~wsDsDevice() = default;

// Runs a full tick before emptying the cache, so voices of emitters that were already retired are
// dropped first.
void wsDsDevice::Backend::reset() {
    wsDsDevice& d = wsDsDevice::instance();
    d.update();
    if (d.m_cache) d.m_cache->clear();
}

bool wsDsDevice::start(uint32_t window) {
    m_window = window;
    enBroker& broker = enBroker::instance();
    m_enabledSeen = broker.getBool(kEnabled);  // the next update compares with the value at the start
    m_enabledKnown = true;
    if (broker.getBool(kNoSound)) noSound = 1;
    if (noSound || !broker.getBool(kEnabled)) return true;
    ++comCount;
    // Stays set until the last step of start(). While it is set, running() is false and update()
    // only discards requests.
    starting = 1;
    m_device = sndOpenDevice();
    if (!m_device) return false;  // stays starting: inactive until "Sound/Enabled" turns on again
    sndCaps caps;
    // 3D voices need more than two hardware 3D buffers: a device reporting 2 gets the software pan
    // and distance path, one reporting 3 gets the 3D path. A failed caps query also chooses
    // software.
    if (!sndSucceeded(m_device->getCaps(caps)) || caps.maxHw3dAllBuffers <= 2) hardware3d = 0;
    else hardware3d = 1;
    m_device->setCooperativeLevel(m_window, SND_COOP_PRIORITY);
    {
        sndBufferDesc desc;
        desc.flags = SND_CAPS_PRIMARY | SND_CAPS_CTRLVOLUME;
        std::unique_ptr<sndBuffer> primary;
        if (sndSucceeded(m_device->createBuffer(desc, primary)) && primary) {
            // The figures depend on each other and must change together: 2 channels of 16 bits
            // make 4 bytes a frame, and 44100 x 4 = 176400 bytes a second.
            primary->setFormat(sndFormat{1, 2, 44100, 176400, 4, 16});
            sndFormat readBack;
            primary->getFormat(readBack);
            primary->setVolume(0);
        }
    }
    // Both graphs share the device, so they are built after it is open and before the music player
    // that looks them up.
    buildMusicChannel(0);
    buildMusicChannel(1);
    m_cache = std::make_unique<wsDsCache>(m_device.get());
    m_music = std::make_unique<wsDsMusic>(*this);
    m_oneShots = std::make_unique<wsDsOneShotPlayer>();
    // Registered once the cache exists, because a reset coming through the backend runs update()
    // and clears that cache.
    enSoundManager::instance().setBackend(&m_backend);
    loadEngineSounds();
    {
        sndBufferDesc desc;
        desc.flags = SND_CAPS_PRIMARY | SND_CAPS_CTRL3D | SND_CAPS_CTRLVOLUME;
        std::unique_ptr<sndBuffer> primary;
        if (sndSucceeded(m_device->createBuffer(desc, primary)) && primary) {
            m_listener = primary->listener();
            // Deferred, like the later listener settings: it takes effect at the next commit in
            // update().
            if (m_listener) m_listener->setRolloffFactor(1.0f, SND_3D_DEFERRED);
            primary->setVolume(0);
        }
    }
    starting = 0;
    return true;
}

void wsDsDevice::buildMusicChannel(int32_t channel) {
    // The mask keeps any number inside the two-element array: 2 maps to channel 0 and 3 to channel
    // 1.
    std::unique_ptr<mediaGraph>& graph = m_musicChannels[channel & 1];
    if (graph) {
        graph->setVolume(-10000);
        graph->stop();
        graph.reset();
    }
    graph = mediaCreateGraph(m_device);
    // A new graph starts silent, and whoever starts a track raises the volume. Creation can fail,
    // so callers of musicChannel() must expect null.
    if (graph) graph->setVolume(-10000);
}

mediaGraph* wsDsDevice::musicChannel(int32_t channel) const { return m_musicChannels[channel & 1].get(); }

void wsDsDevice::loadEngineSounds() {
    std::string path = enPathManager::instance().audioPath();
    path += "enfxrevs.dat";
    enFile file;
    if (!file.open(path.c_str(), false, true)) return;  // no table: every engine sound stays without a voice
    enSoundManager::instance().engineSoundTable.read(file, path.c_str());
}

void wsDsDevice::loadBanks(enSoundManager& manager) {
    // Without a cache there is nowhere to load into, so the call does nothing.
    if (!m_cache) return;
    for (enName bank : manager.banks)
        if (const char* name = bank.text()) m_cache->loadListFile(name, ".bnd");
}

// Gives each emitter and engine sound that has none a voice. Successful voices are stored beside
// the raw object pointer, which update() later uses both to reach the object and to find the entry
// to erase.
void wsDsDevice::makeVoices(enSoundManager& manager) {
    for (enSoundEmitter* e : manager.emitters) {
        if (e->voiced) continue;
        // Set before the attempt, so a sound that fails is not tried again every tick. Turning
        // sound off clears the flag, which allows a new attempt after the next start.
        e->voiced = 1;
        auto voice = std::make_unique<wsDsVoice>(m_device.get(), uint8_t(e->flat) != 0);
        voice->create(e->sound, *m_cache, hardware3d != 0);
        if (voice->failed()) {
            e->failed = 1;
            // The failed voice is destroyed here as its unique_ptr leaves scope; only the flag on
            // the emitter remains.
            continue;
        }
        e->failed = 0;
        m_emitterVoices.emplace_back(e, std::move(voice));
    }
    for (enEngineSound* e : manager.engineSounds) {
        if (e->voiced) continue;
        e->voiced = 1;
        auto voice = std::make_unique<wsDsEngineVoice>(m_device.get());
        voice->create(*e, *m_cache, manager, hardware3d != 0);
        if (voice->failed()) {
            e->failed = 1;
            continue;
        }
        e->failed = 0;
        m_engineVoices.emplace_back(e, std::move(voice));
    }
}

void wsDsDevice::update() {
    enSoundManager& manager = enSoundManager::instance();
    // This must come before anything uses the stored pointers, since the voice loops below
    // dereference them. It must also precede makeVoices(): a new emitter allocated at a retired
    // one's address would otherwise lose its fresh voice.
    for (enSoundEmitter* gone : manager.retiredEmitters)  // the pointers are keys only: the objects are gone
        std::erase_if(m_emitterVoices, [gone](const auto& pair) { return pair.first == gone; });
    manager.retiredEmitters.clear();
    for (enEngineSound* gone : manager.retiredEngineSounds)
        std::erase_if(m_engineVoices, [gone](const auto& pair) { return pair.first == gone; });
    manager.retiredEngineSounds.clear();
    manager.retiredGroups.clear();

    const bool enabled = enBroker::instance().getBool(kEnabled);
    // Without an earlier start() there is no value to compare with, so the first one read is
    // adopted and does not count as a change.
    if (!m_enabledKnown) {
        m_enabledSeen = enabled;
        m_enabledKnown = true;
    }
    // Acts on the change only, not on the value, so a failed start is not repeated every tick; the
    // setting has to go off and on again.
    if (enabled != m_enabledSeen) {
        m_enabledSeen = enabled;
        if (enabled && !noSound) {
            shutdown();  // a failed start left its pieces behind
            start(m_window);
            setAdDevice(m_device.get());
        } else {
            // The voices are about to be destroyed, so the flags are cleared to let makeVoices()
            // build them again once sound is back.
            for (enSoundEmitter* e : manager.emitters) e->voiced = 0;
            for (enEngineSound* e : manager.engineSounds) e->voiced = 0;
            shutdown();
        }
    }
    if (!m_device || starting || noSound) {
        // Requests made while sound is inactive are dropped, so they do not pile up and play in
        // one burst later.
        manager.requests.clear();
        return;
    }
    // Banks are loaded before the one-shots and new voices below, which take their samples from
    // the cache.
    if (manager.banksChanged) {
        manager.banksChanged = 0;
        loadBanks(manager);
    }
    m_music->update();
    const int32_t views = manager.activeViews;
    while (!manager.requests.empty()) {
        m_oneShots->play(manager.requests.front(), *m_cache, manager, views);
        manager.requests.pop_front();
    }
    // New voices are created muted, so they are made before the update loops, which give them
    // their real volume in this same tick.
    makeVoices(manager);
    if (m_listener) {
        // The device has one listener, which follows view 0. With several views, wsDsPlaceForViews
        // moves the sources into that view's frame instead.
        m_listener->setOrientation(mirrored(manager.listenerFront[0]), mirrored(manager.listenerTop[0]), SND_3D_DEFERRED);
        m_listener->setPosition(mirrored(manager.listenerPosition[0]), SND_3D_DEFERRED);
        m_listener->setVelocity(mirrored(manager.listenerVelocity[0]), SND_3D_DEFERRED);
    }
    for (auto& [emitter, voice] : m_emitterVoices) voice->update(*emitter, manager, views);
    for (auto& [sound, voice] : m_engineVoices) voice->update(*sound, manager, views);
    // Applies the deferred listener and voice settings in one go, so no source is heard against a
    // listener that has moved without it.
    if (m_listener) m_listener->commitDeferredSettings();
    if (rangeDebug) drawRanges();
    m_device->update();
}

void wsDsDevice::shutdown() {
    // Voices and music go first because they use the device and its buffers; the device itself is
    // closed last. The checks and resets make a second call harmless.
    m_emitterVoices.clear();
    m_engineVoices.clear();
    m_music.reset();
    if (m_cache) m_cache->clear();
    m_cache.reset();
    m_oneShots.reset();
    for (auto& channel : m_musicChannels) {
        if (!channel) continue;
        channel->stop();
        channel.reset();
    }
    m_listener = nullptr;
    if (m_device) m_device->close();
    m_device.reset();
    comCount = 0;
    starting = 0;
}

void wsDsDevice::drawRanges() {
    enDebugDraw& draw = enDebugDraw::instance();
    for (const enSoundEmitter* e : enSoundManager::instance().emitters) {
        enVector3 at{e->position[0], e->position[1], e->position[2]};
        // An emitter attached to an object with a 3D part is drawn at that part's position, taken
        // from row 3 of its transform, instead of at its own.
        if (enEgg* egg = e->attached.get(); egg && egg->part3d()) at = egg->part3d()->transform.row(3);
        // An emitter with the default minimum distance gets just a green line whose height shows
        // its volume: 0.5 rises 2.5 units.
        if (e->minDistance == enSoundEmitter::kDefaultMinDistance) {
            const float colour[4] = {0.0f, 1.0f, 0.0f, 0.2f};
            draw.addLine(at, at + enVector3{0.5f, 5.0f * e->volume, 0.5f}, colour, nullptr);
            continue;
        }
        const float far[4] = {1.0f, 0.0f, 0.0f, 0.2f}, near[4] = {1.0f, 1.0f, 0.0f, 0.2f};
        const enVector3 axes[3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
        for (const enVector3& a : axes) {
            // The red line to the maximum is drawn first and the yellow one to the minimum runs
            // over its start, so the red remainder shows the fade band.
            draw.addLine(at, at + a * e->maxDistance, far, nullptr);
            draw.addLine(at, at + a * e->minDistance, near, nullptr);
        }
        const float inner[4] = {1.0f, 0.3f, 0.2f, 1.0f}, outer[4] = {1.0f, 0.7f, 0.3f, 1.0f};
        draw.addSphere(at, e->minDistance, inner, 8, 8);
        draw.addSphere(at, e->maxDistance, outer, 11, 11);
    }
}
