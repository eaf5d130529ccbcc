// The advertising engines the client drives: none at all, or the adverts the data folder lists in
// "graphics\ads\ads.xml" (slot, image stream, optional target).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enMatrix44.h"

class enImage;

/// One advert the engine handed out: its image levels (largest first), its texture and its state.
struct gaAdSlot {
    std::string slotName;
    std::string textureName;  // "$dfengine$\" and the image's file name
    std::string target;       // empty: a click opens nothing
    std::vector<std::unique_ptr<enImage>> levels;
    bool imageChanged = true;  // the texture has not got the current pixels yet
    bool playing = false;
    bool paused = false;
    int32_t clicks = 0;
    int32_t refreshes = 0;
    float exposureSize = -1.0f;  // the last values sent; -1 before the first
    float exposureFacing = -1.0f;
    int32_t exposureReports = 0;
    enMatrix44 transform;

    gaAdSlot();
    ~gaAdSlot();
    bool isImage() const { return !levels.empty(); }
    /// Image adverts are the playing kind.
    bool isPlaying() const { return isImage(); }
};

class gaAdEngine {
public:
    static constexpr uint32_t kVersion = 0x03050000;

    virtual ~gaAdEngine() = default;
    /// False when the engine cannot run; nothing else is asked of it then.
    virtual bool initialise(uint32_t version, const std::string& cacheFolder, const char* adsFolder) = 0;
    virtual void update(float tickSeconds) { (void)tickSeconds; }
    /// The advert of the slot, owned by the caller; null when the slot has none.
    virtual std::unique_ptr<gaAdSlot> createSlot(const char* slotName) = 0;
    virtual void shutdown() {}
};

/// No advertising at all: it never initialises and has no slots.
class gaNullAdEngine : public gaAdEngine {
public:
    bool initialise(uint32_t, const std::string&, const char*) override { return false; }
    std::unique_ptr<gaAdSlot> createSlot(const char*) override { return nullptr; }
};

/// Adverts from the data folder: image streams only, listed one to a line.
class gaLocalAdEngine : public gaAdEngine {
public:
    struct Entry {
        std::string slot, image, target;
    };

    /// Makes the cache folder and reads the list; false when either fails.
    bool initialise(uint32_t version, const std::string& cacheFolder, const char* adsFolder) override;
    /// Reads the list's text: each line one `<Ad Slot=".." Image=".." Target=".."/>`; a line that is not
    /// one is skipped with a line naming the file and the line. False when no advert is left.
    bool readList(const char* text, size_t length, const char* path);
    /// The entry's image stream read through the texture reader; null when it is missing or not an image.
    std::unique_ptr<gaAdSlot> createSlot(const char* slotName) override;
    void shutdown() override { m_entries.clear(); }

    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    std::string m_folder;  // "graphics\ads" below the data folder, with a trailing "\"
};

/// The cache folder: "$XDG_CACHE_HOME/Sornfury", else "$HOME/.cache/Sornfury"; empty when neither is set.
std::string gaAdCacheFolder();
