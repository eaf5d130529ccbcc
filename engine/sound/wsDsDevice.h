// The sound layer: starts the sound device, owns the 3D listener, the sample cache, the music player and the
// voices, and once per tick turns the sound manager's state into device calls.
#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/sound/enSoundManager.h"

class enSoundEmitter;
class enEngineSound;
class mediaGraph;
class sndDevice;
class sndListener;
class wsDsCache;
class wsDsEngineVoice;
class wsDsMusic;
class wsDsOneShotPlayer;
class wsDsVoice;

class wsDsDevice {
public:
    static wsDsDevice& instance();

    /// False only when the device cannot be made (or the layer's objects not built); true also when
    /// sound is off ("Sound/NoSound" or "Sound/Enabled" false), having done nothing.
    bool start(uint32_t window);
    void update();
    /// Releases everything; safe when nothing was started.
    void shutdown();
    void drawRanges();
    /// Reads "enfxrevs.dat" of the audio folder into the sound manager's table.
    void loadEngineSounds();
    void loadBanks(enSoundManager& manager);
    /// (Re)builds a music channel's graph (0 or 1); the old one is silenced and stopped first.
    void buildMusicChannel(int32_t channel);
    mediaGraph* musicChannel(int32_t channel) const;

    bool running() const { return m_device != nullptr && !starting; }
    sndDevice* device() const { return m_device.get(); }
    std::shared_ptr<sndDevice> sharedDevice() const { return m_device; }
    wsDsCache* cache() const { return m_cache.get(); }
    wsDsMusic* music() const { return m_music.get(); }
    size_t emitterVoiceCount() const { return m_emitterVoices.size(); }
    size_t engineVoiceCount() const { return m_engineVoices.size(); }

    uint8_t starting = 0;
    uint8_t rangeDebug = 0;
    uint8_t noSound = 0;    // "Sound/NoSound" was seen true; never cleared
    uint8_t hardware3d = 1;
    int32_t comCount = 0;

private:
    class Backend : public enSoundBackend {
    public:
        void reset() override;
    };
    wsDsDevice();
    ~wsDsDevice();
    void makeVoices(enSoundManager& manager);

    uint32_t m_window = 0;
    std::shared_ptr<sndDevice> m_device;
    sndListener* m_listener = nullptr;
    std::unique_ptr<mediaGraph> m_musicChannels[2];
    std::unique_ptr<wsDsCache> m_cache;
    std::unique_ptr<wsDsMusic> m_music;
    std::unique_ptr<wsDsOneShotPlayer> m_oneShots;
    std::vector<std::pair<enSoundEmitter*, std::unique_ptr<wsDsVoice>>> m_emitterVoices;
    std::vector<std::pair<enEngineSound*, std::unique_ptr<wsDsEngineVoice>>> m_engineVoices;
    Backend m_backend;
    bool m_enabledSeen = false;
    bool m_enabledKnown = false;
};

/// Hands the sound device to the advertising client after sound was started again, through the
/// handler the client installs (none: nothing to do).
void setAdDevice(sndDevice* device);
void setAdDeviceHandler(void (*handler)(sndDevice* device));
