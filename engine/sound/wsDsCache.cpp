// wsDsCache: samples by name (letter case ignored), buffer pools by name id, name-list preloads.
#include "engine/sound/wsDsCache.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "engine/core/enString.h"
#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"
#include "engine/sound/wsDsBuffer.h"

namespace {
constexpr uint32_t kMaxSampleFile = 64u << 20;  // far beyond any sample; a bigger file is refused as unallocatable
constexpr size_t kNameLimit = 254;              // a name this long ends a list

// Slashes are turned into backslashes over the whole path, the folder part included.
std::string audioFile(const char* name, const char* extension) {
    enString safe;
    enPathManager::makeSafeName(name, safe);  // names come from data: they stay inside the audio folder
    std::string path = enPathManager::instance().audioPath();
    path += safe.text() ? safe.text() : "";
    path += extension;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}
}  // namespace

sndFormat wsDsSample::bufferFormat() const {
    sndFormat f;
    f.formatTag = format.formatTag;
    f.channels = format.channels;
    f.samplesPerSec = format.sampleRate;
    f.avgBytesPerSec = format.bytesPerSecond;
    // Computed from the channels and sample width: 2 channels of 16 bits give 4 bytes.
    f.blockAlign = uint16_t(format.channels * format.bitsPerSample / 8);
    f.bitsPerSample = format.bitsPerSample;
    return f;
}

wsDsCache::~wsDsCache() { clear(); }

const wsDsSample* wsDsCache::load(enName name) { return name.isNull() ? nullptr : load(name.text()); }

// The returned pointer stays valid until clear(), because growing m_samples moves only the owning
// pointers. Failures are not remembered, so asking again for a missing file tries to open it
// again.
const wsDsSample* wsDsCache::load(const char* name) {
    if (!name) return nullptr;
    for (const auto& s : m_samples)
        if (strcasecmp(s->name.c_str(), name) == 0) return s.get();
    const std::string path = audioFile(name, ".wav");
    enFile file;
    if (!file.open(path.c_str(), false, true)) return nullptr;
    const uint32_t size = file.size();
    if (size < wsWaveHeader::kSize) return nullptr;
    if (size > kMaxSampleFile) {
        std::printf("wsDsCache:  Failed to allocate %d bytes for %s\n", int(size), name);
        return nullptr;
    }
    uint32_t length = 0;
    std::unique_ptr<char[]> bytes = file.readWhole(length);
    if (!bytes) return nullptr;
    auto sample = std::make_unique<wsDsSample>();
    size_t dataOffset = 0;
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(bytes.get());
    if (wsReadWave(raw, length, path.c_str(), sample->format, dataOffset) != wsWaveRead::kOk) return nullptr;
    sample->format.encode(sample->header);
    sample->name = name;
    // Copied out because bytes is freed when the function returns.
    sample->data.assign(raw + dataOffset, raw + dataOffset + sample->format.dataSize);
    m_samples.push_back(std::move(sample));
    return m_samples.back().get();
}

// The pool index is the name id, so id 12 on an empty table grows it to 13 entries. Ids of zero or
// below have no pool.
wsDsBuffer* wsDsCache::masterBuffer(enName name) {
    if (name.id <= 0) return nullptr;
    if (size_t(name.id) >= m_pools.size()) m_pools.resize(size_t(name.id) + 1);
    auto& pool = m_pools[size_t(name.id)];
    if (!pool.empty()) return pool.front().get();
    // load() does not touch m_pools, so the pool reference stays valid across it.
    const wsDsSample* sample = load(name);
    if (!sample) return nullptr;
    auto buffer = std::make_shared<wsDsBuffer>(m_device);
    // The buffer joins the pool only after both steps succeed; a failure leaves the pool empty and
    // the next call starts over.
    if (!buffer->create(sample->bufferFormat(), uint32_t(sample->data.size())) ||
        !buffer->fill(sample->data.data(), uint32_t(sample->data.size())))
        return nullptr;
    pool.push_back(buffer);
    return buffer.get();
}

// The buffer is not reserved: until the caller starts it, another call can return the same one.
wsDsBuffer* wsDsCache::freeBuffer(enName name) {
    wsDsBuffer* master = masterBuffer(name);
    if (!master) return nullptr;
    // masterBuffer() succeeded, so this index exists and the pool holds at least the master.
    auto& pool = m_pools[size_t(name.id)];
    for (const auto& b : pool) {
        uint32_t status = 0;
        // A buffer whose status cannot be read counts as busy.
        if (sndSucceeded(b->buffer()->getStatus(status)) && !(status & SND_STATUS_PLAYING)) return b.get();
    }
    // The master counts towards the limit, so there are at most 15 duplicates.
    if (pool.size() >= kPoolLimit) return nullptr;
    auto copy = std::make_shared<wsDsBuffer>(m_device);
    if (!copy->duplicate(*master)) return nullptr;
    pool.push_back(copy);
    return copy.get();
}

// Ends the life of every sample and buffer handed out as a raw pointer, so callers must have
// dropped theirs.
void wsDsCache::clear() {
    m_samples.clear();
    m_pools.clear();
}

void wsDsCache::printStats() const {
    std::printf("\n\nwsDsCache Stats:\n\n");
    if (m_samples.empty()) {
        std::printf("Cache empty.\n\n");
        return;
    }
    long total = 0;
    for (const auto& s : m_samples) {
        std::printf("%s (%d bytes, %s, %d bits, %d Hz)\n", s->name.c_str(), int(s->data.size()),
                    s->format.channels == 1 ? "Mono" : "Stereo", int(s->format.bitsPerSample), int(s->format.sampleRate));
        total += long(s->data.size());
    }
    std::printf("\nTotal raw sample memory: %d bytes (%d k)\n", int(total), int(total / 1024));
}

// Empty names are skipped, so a carriage return and line feed pair acts as one separator. Spaces
// belong to the name. A sample that fails to load does not stop the list.
void wsDsCache::loadNameList(const char* text, size_t length) {
    std::string name;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '\t' || c == '\n' || c == '\r') {
            if (!name.empty()) load(name.c_str());
            name.clear();
            continue;
        }
        name += c;
        // The overlong name itself is not loaded either, while names before it stay loaded.
        if (name.size() >= kNameLimit) return;  // the rest of the file is ignored
    }
    // The last name needs no separator after it.
    if (!name.empty()) load(name.c_str());
}

bool wsDsCache::loadListFile(const char* name, const char* extension) {
    const std::string path = audioFile(name, extension);
    enFile file;
    if (!file.open(path.c_str(), false, true)) return false;
    uint32_t length = 0;
    std::unique_ptr<char[]> text = file.readWhole(length);
    if (!text) return false;
    loadNameList(text.get(), length);
    return true;
}

// Derives the hint list from the scene's own path, not the audio folder: "Levels/a.xml" becomes
// "Levels\a.aht". A scene without ".xml" in its name preloads nothing.
void wsDsCache::sceneLoaded() {
    const char* scene = enSceneListeners::instance().loadedSceneName().text();
    if (!scene) return;
    std::string path(scene);
    for (char& c : path)
        if (c == '/') c = '\\';
    size_t at = std::string::npos;
    // The last match wins, in any letter case. Adding 4 to i, rather than subtracting it from the
    // unsigned size, keeps names shorter than four characters from wrapping around.
    for (size_t i = 0; i + 4 <= path.size(); ++i)
        if (strncasecmp(path.c_str() + i, ".xml", 4) == 0) at = i;
    if (at == std::string::npos) return;
    // Everything from the match to the end is replaced, including any text after ".xml".
    path.replace(at, std::string::npos, ".aht");
    enFile file;
    if (!file.open(path.c_str(), false, true)) return;
    uint32_t length = 0;
    std::unique_ptr<char[]> text = file.readWhole(length);
    if (text) loadNameList(text.get(), length);
}
