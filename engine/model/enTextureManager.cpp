// enTextureManager: the table of entries, the lookup with its frame hops, loading and releases.
#include "engine/model/enTextureManager.h"

#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enAnimatedTexture.h"
#include "engine/model/enCubeTexture.h"
#include "engine/model/enRenderSurface.h"
#include "engine/model/enTexture.h"
#include "engine/model/enTextureAnimationClock.h"
#include "engine/model/enTextureStreamReader.h"

#include <algorithm>
#include <cstdio>

namespace {

// Keeps a table of entries indexed by resource id and answers texture lookups from it. A request
// runs from find through objectOf, which makes the entry if needed and calls load at most once for
// it; load opens a file and lets enTextureStreamReader build the object, and find then follows
// animated textures to a frame. Entries made by addTexture are marked created: they do not come
// from a file, so clear and releaseGroup keep them and only unload their objects, while loaded
// entries are dropped and can be loaded afresh. Where no object can be had, find hands out the
// shared fallback.
constexpr uint32_t kGreen = 0xFF00FF00u, kBlack = 0xFF000000u;
constexpr int32_t kFallbackSide = 64, kFallbackSquare = 8;

}  // namespace

enTextureManager::enTextureManager(enFile* log) : m_table(kInitialSlots), m_log(log) {}

enTextureManager::~enTextureManager() = default;

enTextureManager::Entry* enTextureManager::entry(int32_t id) const {
    if (id < 0 || size_t(id) >= m_table.size()) return nullptr;
    return m_table[size_t(id)].get();
}

enTextureManager::Entry& enTextureManager::makeEntry(const enResourceRef& ref, bool created) {
    const size_t id = size_t(ref.id());
    // Growth doubles the table or reaches just past the id, whichever is larger: with 1024 slots,
    // id 1024 gives 2048 slots and id 5000 gives 5001. The slots hold pointers, so an Entry keeps
    // its address when the table moves.
    if (id >= m_table.size()) m_table.resize(std::max(m_table.size() * 2, id + 1));
    auto e = std::make_unique<Entry>();
    e->created = created;
    e->reference = ref;
    m_table[id] = std::move(e);
    return *m_table[id];
}

enTexture* enTextureManager::fallbackTexture() {
    if (!m_fallback) {
        auto image = std::make_unique<enImage>(kFallbackSide, kFallbackSide);
        // The sum of the two square indices alternates in parity: pixel (8, 0) has 1 + 0, odd and
        // green, while (8, 8) has 1 + 1, even and black.
        for (int32_t y = 0; y < kFallbackSide; ++y)
            for (int32_t x = 0; x < kFallbackSide; ++x)
                image->setPixel(x, y, ((x / kFallbackSquare + y / kFallbackSquare) & 1) ? kGreen : kBlack);
        // Built the way it is drawn, so its rows are not flipped.
        std::unique_ptr<enTextureImage> source = makeTextureImage(std::move(image), 0, true);
        source->name = "fallback";
        m_fallback = std::make_unique<enTexture>();
        m_fallback->addImage(std::move(source));
    }
    return m_fallback.get();
}

enTextureObject* enTextureManager::objectOf(const enResourceRef& ref, Entry*& slot) {
    slot = nullptr;
    if (ref.id() <= 0) return nullptr;
    Entry* e = entry(ref.id());
    if (!e) e = &makeEntry(ref, false);
    slot = e;
    if (!e->object) {
        // An empty entry with a counted attempt is a failed load or a made entry without an
        // object. It is not tried again, so a missing file is not opened on every lookup.
        if (e->loadCount > 0) return nullptr;
        if (!e->created) e->object = load(ref);
        ++e->loadCount;
    }
    return e->object.get();
}

enTextureObject* enTextureManager::find(const enResourceRef& ref) {
    Entry* slot = nullptr;
    enTextureObject* object = objectOf(ref, slot);
    if (!object) return fallbackTexture();
    // Kept apart from slot, which each hop overwrites, so that a loop is reported once, under the
    // name first asked for. The pointer stays valid if the hops make the table grow.
    Entry* first = slot;
    // A frame may itself be animated; a stream whose frames name itself would never end.
    for (int hops = 0; enAnimatedTexture* animated = object->asAnimatedTexture(); ++hops) {
        // Hops 0 to 15 each follow one frame. If the object reached by the sixteenth is still
        // animated, the search ends here; a plain texture reached by it is returned.
        if (hops == kMaxFrameHops) {
            if (!first->loopReported) {
                std::printf("enTextureManager: animated texture %s still names an animated texture after %d frames; the fallback is drawn\n",
                            first->reference.getName(), kMaxFrameHops);
                first->loopReported = true;
            }
            return fallbackTexture();
        }
        const enResourceRef frame = animated->currentFrame();
        object = objectOf(frame, slot);
        if (!object) return fallbackTexture();
    }
    return object;
}

// The result of find is used unchecked because find answers the fallback where it has no object.
enTexture* enTextureManager::getTexture(const enResourceRef& ref) { return find(ref)->asTexture(); }
enDrawTexture* enTextureManager::heldTexture(const enResourceRef& ref) {
    enTextureObject* object = find(ref);
    return object == m_fallback.get() ? nullptr : object->asTexture();
}

// Looks only at what the table already holds: it loads nothing, follows no frames and gives null
// instead of the fallback.
gfxSurface* enTextureManager::renderSurface(const enResourceRef& ref) {
    Entry* e = ref.id() > 0 ? entry(ref.id()) : nullptr;
    if (!e || !e->object) return nullptr;
    if (enRenderSurface* surface = e->object->asSurface()) return surface->deviceSurface();
    enTexture* texture = e->object->asTexture();
    gfxTexture* device = texture ? texture->deviceTexture() : nullptr;
    gfxSurface* level = nullptr;
    if (!device || device->surfaceLevel(0, &level) != GFX_OK || !level) return nullptr;
    level->release();  // the texture keeps its level alive
    return level;
}

enRenderSurface* enTextureManager::getSurface(const enResourceRef& ref) { return find(ref)->asSurface(); }
enCubeTexture* enTextureManager::getCubeTexture(const enResourceRef& ref) { return find(ref)->asCubeTexture(); }

bool enTextureManager::contains(const enResourceRef& ref) const {
    const Entry* e = ref.id() != 0 ? entry(ref.id()) : nullptr;
    return e && e->object;
}

int32_t enTextureManager::loadCount(const enResourceRef& ref) const {
    const Entry* e = entry(ref.id());
    return e ? e->loadCount : -1;
}

bool enTextureManager::addTexture(const enResourceRef& ref, const enTextureDesc& desc) {
    // Any existing entry blocks the name, even the empty one left by a failed lookup, so a texture
    // has to be added before its name is first asked for, or after removeTexture.
    if (ref.id() <= 0 || entry(ref.id())) return false;
    Entry& e = makeEntry(ref, true);
    switch (desc.kind) {
    case enTextureDesc::kTexture: e.object = std::make_unique<enTexture>(desc); break;
    case enTextureDesc::kCubeTexture: e.object = std::make_unique<enCubeTexture>(desc); break;
    case enTextureDesc::kRenderSurface: e.object = std::make_unique<enRenderSurface>(desc); break;
    default: break;
    }
    return e.object && e.object->ensureLoaded();
}

void enTextureManager::removeTexture(const enResourceRef& ref) {
    if (entry(ref.id())) m_table[size_t(ref.id())].reset();
}

bool enTextureManager::keepsAfterRelease(Entry& e) {
    if (!e.created) return false;
    if (e.object) e.object->unload();
    return true;
}

void enTextureManager::clear() {
    // Dropping an entry also drops its load count, so a name whose file failed before is tried
    // again on its next request.
    for (auto& slot : m_table)
        if (slot && !keepsAfterRelease(*slot)) slot.reset();
    m_fallback.reset();
}

void enTextureManager::releaseDeviceObjects() {
    for (auto& slot : m_table)
        if (slot && slot->object) slot->object->releaseDeviceObject();
    if (m_fallback) m_fallback->releaseDeviceObject();
}

void enTextureManager::releaseGroup(enName group) {
    for (auto& slot : m_table) {
        if (!slot || slot->reference.group() != group) continue;
        const char* name = slot->reference.getName();
        if (name && name[0] == '$') continue;  // textures made by code ("$videowall()") outlive every group
        if (!keepsAfterRelease(*slot)) slot.reset();
    }
}

void enTextureManager::restartAnimationClock() { enTextureAnimationClock::instance().restart(); }

std::unique_ptr<enTextureObject> enTextureManager::load(const enResourceRef& ref) {
    const char* name = ref.getName();
    if (!name) return nullptr;
    enPathManager& paths = enPathManager::instance();
    const enString ddsPath = paths.resolveGraphics(name, "dds");
    const enString dxtPath = paths.resolveGraphics(name, "dxt");
    if (m_log) m_log->printf("Texture\t[%s]\n", name);
    enFile file;
    bool dds = true;
    if (!file.open(ddsPath.c_str(), false, true)) {
        dds = false;
        if (!file.open(dxtPath.c_str(), false, true)) return nullptr;
    }
    const char* path = dds ? ddsPath.c_str() : dxtPath.c_str();
    enTextureStreamReader reader(file, path);
    // A whole image file has no stream header, so none is read. A refused header gives kind 0,
    // which readTextureStream turns into null without a second message.
    const int32_t kind = dds ? 0 : reader.readHeader();
    std::unique_ptr<enTextureObject> object = reader.readTextureStream(kind, dds, name);
    file.close();
    return object;
}
