// The sample cache: every sample used, decoded once from its ".wav" and found again by name, with a pool of
// up to 16 buffers per sample for one-shots; banks (".bnd") and the scene's hint list (".aht") preload it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enName.h"
#include "engine/data/enSceneListener.h"
#include "engine/sound/wsWaveFile.h"
#include "platform/audio/sndDevice.h"

class enSoundManager;
class wsDsBuffer;

struct wsDsSample {
    uint8_t header[wsWaveHeader::kSize] = {};  // canonical, rebuilt from the file's chunks
    wsWaveHeader format;
    std::string name;  // as asked for
    std::vector<uint8_t> data;

    sndFormat bufferFormat() const;
};

class wsDsCache : public enSceneListener {
public:
    static constexpr size_t kPoolLimit = 16;  // a sample sounds at most 16 times at once

    explicit wsDsCache(sndDevice* device) : m_device(device) {}
    ~wsDsCache() override;

    /// The cached sample, loading it on first use; null for a null name, a missing or refused file.
    const wsDsSample* load(enName name);
    const wsDsSample* load(const char* name);
    /// The pool's first buffer, made from the sample on first use; null when it cannot be.
    wsDsBuffer* masterBuffer(enName name);
    /// A pooled buffer that is not playing, duplicating the master when all are busy; null when 16
    /// play already.
    wsDsBuffer* freeBuffer(enName name);
    void clear();
    void printStats() const;
    /// Loads every name of a ".bnd" or ".aht" list (tab, line feed or carriage return separated).
    void loadNameList(const char* text, size_t length);
    /// Opens audio folder + name + extension and loads its names; a missing file is skipped quietly.
    bool loadListFile(const char* name, const char* extension);
    void sceneLoaded() override;

    size_t sampleCount() const { return m_samples.size(); }

private:
    sndDevice* m_device;
    std::vector<std::unique_ptr<wsDsSample>> m_samples;
    std::vector<std::vector<std::shared_ptr<wsDsBuffer>>> m_pools;  // by the sample's name id
};
