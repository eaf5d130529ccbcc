// The texture cache of the resource manager: texture objects by resource name, loaded from a
// ".dds" or ".dxt" file on first use or made from a description, with a green and black
// checkerboard handed out for an empty name or a failed load, and animated textures resolved to
// their current frame.
#pragma once
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"
#include "engine/model/enTexture.h"
#include "engine/render/enTextureDesc.h"
#include "engine/render/enTextureLookup.h"

#include <memory>
#include <vector>

class enFile;
class enTextureObject;
class enCubeTexture;
class enRenderSurface;

class enTextureManager : public enTextureLookup {
public:
    /// `log` is the resource log (not owned; never null while the manager lives).
    explicit enTextureManager(enFile* log);
    ~enTextureManager() override;
    enTextureManager(const enTextureManager&) = delete;
    enTextureManager& operator=(const enTextureManager&) = delete;

    /// `find`, then the kind-1 texture (null for a cube texture or a render surface).
    enTexture* getTexture(const enResourceRef& ref) override;
    /// `find` without the fallback: null when the name's own object is not a texture or cannot be had.
    enDrawTexture* heldTexture(const enResourceRef& ref) override;
    enRenderSurface* getSurface(const enResourceRef& ref);
    enCubeTexture* getCubeTexture(const enResourceRef& ref);
    /// The object of the name, loaded on its first request; the fallback for the null name, a
    /// failed load, or an animated texture without a usable frame. Animated textures answer their
    /// current frame's object, followed for at most 16 hops.
    enTextureObject* find(const enResourceRef& ref);
    /// True when the name id is not 0 and its entry holds an object.
    bool contains(const enResourceRef& ref) const override;
    /// A new object of the description's kind under a name never asked for; false when the name
    /// is empty or already has an entry, else the object's ensure loaded.
    bool addTexture(const enResourceRef& ref, const enTextureDesc& desc) override;
    /// Destroys the name's object and entry.
    void removeTexture(const enResourceRef& ref) override;
    /// Level 0 of the name's texture or its render surface, made again when its device object went.
    gfxSurface* renderSurface(const enResourceRef& ref) override;

    /// Made objects lose their device objects and images but stay; loaded ones are destroyed.
    void clear();
    void releaseDeviceObjects();
    /// As clear, for the entries of one group whose names do not begin with "$".
    void releaseGroup(enName group);
    void restartAnimationClock() override;

    /// Made on first need and kept until clear.
    enTexture* fallbackTexture();
    /// Slots in the table (1024 at first; grown for ids past the end).
    size_t tableSize() const { return m_table.size(); }
    /// Load attempts made for the name: 0 or 1 (-1 without an entry).
    int32_t loadCount(const enResourceRef& ref) const;

    static constexpr int kMaxFrameHops = 16;
    static constexpr size_t kInitialSlots = 1024;

protected:
    /// Reads the name's ".dds" file, else its ".dxt" stream; null when neither opens or reads.
    virtual std::unique_ptr<enTextureObject> load(const enResourceRef& ref);

private:
    struct Entry {
        std::unique_ptr<enTextureObject> object;
        bool created = false;
        enResourceRef reference;
        int32_t loadCount = 0;
        bool loopReported = false;
    };
    Entry* entry(int32_t id) const;
    Entry& makeEntry(const enResourceRef& ref, bool created);
    /// Steps 2 and 3 of a lookup: the entry's object, loading it on its first request; null when
    /// there is none.
    enTextureObject* objectOf(const enResourceRef& ref, Entry*& slot);
    /// Releases the entry's object as clear and group release do; false when the entry goes.
    bool keepsAfterRelease(Entry& e);

    std::vector<std::unique_ptr<Entry>> m_table;
    std::unique_ptr<enTexture> m_fallback;
    enFile* m_log;
};
