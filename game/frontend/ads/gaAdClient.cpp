// gaAdClient: the client's one state, the engine's slots, texture refresh, exposure and clicks.
#include "game/frontend/ads/gaAdClient.h"

#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/enAdvertDeviceReset.h"
#include "engine/core/enEgg.h"
#include "engine/core/en3d.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enView.h"
#include "engine/model/enImage.h"
#include "engine/model/enResourceManager.h"
#include "engine/model/enTexture.h"
#include "engine/model/enTextureManager.h"
#include "engine/render/enTextureDesc.h"
#include "engine/sound/wsDsDevice.h"
#include "game/frontend/ads/gaAdEngine.h"
#include "platform/gfx/gfxDevice.h"

// Keeps the adverts of one engine in a single shared state: it creates and destroys their slots,
// copies their images into textures, records how they are seen, and opens a target on a click. An
// engine has to be installed before createAdSlot can give a slot. The slot list owns its slots
// through plain pointers that destroyAdSlot deletes, while the playing list only refers to some of
// them. createAdSlot merely registers a texture of the right size; its pixels arrive through
// refreshAdTexture.
extern char** environ;

namespace {
// Beyond this distance an advert is not counted as seen at all.
constexpr float kExposureRange = 330.0f;
// Size falls to 0 at this distance, before the range ends, so between 300 and 330 an advert is
// still handled but with size 0.
constexpr float kExposureSizeStart = 300.0f;
constexpr float kFacingScale = 30.0f;

gaDesktopAdOpener& desktopOpener() {
    static gaDesktopAdOpener opener;
    return opener;
}

// An opener set in the state takes the place of the desktop one, for clicks and for the focus test
// alike.
gaAdOpener& opener() {
    gaAdClientState& s = adClientState();
    return s.opener ? *s.opener : desktopOpener();
}

// Null when the state names no manager and there is no current resource manager; callers have to
// check.
enTextureManager* textures() {
    gaAdClientState& s = adClientState();
    if (s.textures) return s.textures;
    enResourceManager* resources = enResourceManager::current();
    return resources ? &resources->textures() : nullptr;
}

gaAdSlot* findSlot(const char* slotName) {
    if (!slotName) return nullptr;
    for (gaAdSlot* slot : adClientState().slots)
        if (slot->slotName == slotName) return slot;
    return nullptr;
}

bool isWebAddress(const std::string& target) {
    return target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0;
}

void onSoundDevice(sndDevice* device) { (void)device; }  // the local engine plays no sound of its own
}  // namespace

gaAdClientState& adClientState() {
    static gaAdClientState state;
    return state;
}

void resetAdClient() {
    // Must come before the state is replaced: the slots are plain pointers, and overwriting the
    // list would lose them without deleting them.
    shutdownAdEngine();
    gaAdClientState& s = adClientState();
    s = gaAdClientState();
}

bool installAdEngine(std::unique_ptr<gaAdEngine> engine) {
    // The old engine goes first, whatever happens next. A null or failing new engine therefore
    // leaves none installed.
    shutdownAdEngine();
    if (!engine) return false;
    const std::string cache = gaAdCacheFolder();
    if (!engine->initialise(gaAdEngine::kVersion, cache, "ads")) return false;
    // Stored only after initialise succeeds, so the rest of the code never meets an engine that
    // did not start.
    adClientState().engine = std::move(engine);
    setAdDeviceHandler(onSoundDevice);
    return true;
}

bool createAdEngine(bool useNull) {
    if (useNull) return installAdEngine(std::make_unique<gaNullAdEngine>());
    return installAdEngine(std::make_unique<gaLocalAdEngine>());
}

void updateAdEngine(float tickSeconds) {
    gaAdClientState& s = adClientState();
    if (s.engine) s.engine->update(tickSeconds);
}

// Slots are destroyed before the engine that made them is shut down. destroyAdSlot removes the
// slot from the list, which is what ends the loop. Calling this with no engine is harmless, and
// installAdEngine relies on that.
void shutdownAdEngine() {
    gaAdClientState& s = adClientState();
    while (!s.slots.empty()) destroyAdSlot(s.slots.back());
    s.playing.clear();
    if (s.engine) s.engine->shutdown();
    s.engine.reset();
    setAdDeviceHandler(nullptr);
}

void enterAdZone(const char* zone) {
    gaAdClientState& s = adClientState();
    s.zone = zone ? zone : "";
    ++s.zoneChanges;
}

void leaveAdZone(const char* zone) {
    gaAdClientState& s = adClientState();
    // A null name stands for the current zone; if that is empty too, nothing changes and
    // zoneChanges stays as it is.
    const std::string name = zone ? zone : s.zone;
    if (name.empty()) return;
    s.zone.clear();
    ++s.zoneChanges;
    // The slots themselves live on in the slot list; they only stop counting as playing.
    s.playing.clear();
}

gaAdSlot* createAdSlot(const char* slotName) {
    gaAdClientState& s = adClientState();
    if (!s.engine || !slotName) return nullptr;
    std::unique_ptr<gaAdSlot> made = s.engine->createSlot(slotName);
    if (!made) return nullptr;
    // Ownership passes from the unique_ptr to the slot list here, and ends with the delete in
    // destroyAdSlot.
    gaAdSlot* slot = made.release();
    s.slots.push_back(slot);
    if (slot->isPlaying()) {
        s.playing.push_back(slot);
        slot->playing = true;
    }
    if (slot->isImage()) {
        if (enTextureManager* m = textures()) {
            enTextureDesc desc;
            desc.width = slot->levels[0]->width();
            desc.height = slot->levels[0]->height();
            desc.levels = int32_t(slot->levels.size());
            desc.qualityReduce = 0;  // the advert's levels are copied one for one
            desc.flags = enTextureDesc::kHasAlpha;
            const enResourceRef ref = enResourceRef::fromPath(slot->textureName.c_str());
            // Slots with the same texture name share one texture, so only the first of them adds
            // it.
            if (!m->contains(ref)) m->addTexture(ref, desc);
        }
    }
    return slot;
}

void destroyAdSlot(gaAdSlot* slot) {
    gaAdClientState& s = adClientState();
    // The search compares pointers without reading through them, so null or a slot no longer in
    // the list is ignored.
    auto it = std::find(s.slots.begin(), s.slots.end(), slot);
    if (it == s.slots.end()) return;
    s.slots.erase(it);
    std::erase(s.playing, slot);
    if (slot->isImage()) {
        // The slot has already left the list, so it does not count itself. The texture is removed
        // only when no remaining slot uses its name.
        const bool shared = std::any_of(s.slots.begin(), s.slots.end(), [slot](const gaAdSlot* o) { return o->textureName == slot->textureName; });
        if (enTextureManager* m = textures(); m && !shared) m->removeTexture(enResourceRef::fromPath(slot->textureName.c_str()));
    }
    delete slot;
}

bool copyAdLevel(const enImage& level, uint32_t width, uint32_t height, const gfxLockedRect& target) {
    if (uint32_t(level.width()) != width || uint32_t(level.height()) != height || !target.bits) return false;
    // Four bytes per pixel. A width of 64 gives rows of 256 bytes: with a pitch of 256 the level
    // is copied in one block, with 320 row by row, leaving the padding untouched, and with 200 it
    // is refused.
    const size_t rowBytes = size_t(width) * 4;
    if (target.pitch < 0 || size_t(target.pitch) < rowBytes) return false;
    const uint8_t* from = reinterpret_cast<const uint8_t*>(level.pixels());
    uint8_t* to = static_cast<uint8_t*>(target.bits);
    if (size_t(target.pitch) == rowBytes) {
        std::memcpy(to, from, rowBytes * height);
        return true;
    }
    for (uint32_t y = 0; y < height; ++y) std::memcpy(to + size_t(y) * size_t(target.pitch), from + y * rowBytes, rowBytes);
    return true;
}

void refreshAdTexture(gaAdSlot* slot, const enMatrix44& transform) {
    if (!slot) return;
    // The transform is stored on every call, even when the image needs no copying.
    slot->transform = transform;
    // A device reset calls for a new copy even though the advert's image has not changed.
    if (slot->isImage() && (slot->imageChanged || adDeviceReset())) {
        enTextureManager* m = textures();
        enTexture* texture = m ? m->getTexture(enResourceRef::fromPath(slot->textureName.c_str())) : nullptr;
        gfxTexture* device = texture ? texture->deviceTexture() : nullptr;
        if (device) {
            // The smaller count keeps the index within both the texture's levels and the slot's.
            const uint32_t levels = std::min<uint32_t>(device->levelCount(), uint32_t(slot->levels.size()));
            for (uint32_t i = 0; i < levels; ++i) {
                gfxSurfaceDesc desc;
                if (device->levelDesc(i, desc) != GFX_OK) break;
                const enImage& level = *slot->levels[i];
                if (uint32_t(level.width()) != desc.width || uint32_t(level.height()) != desc.height) {
                    std::printf("gaAdClient: level %u of \"%s\" is %dx%d, the texture's %ux%u; not copied\n", i, slot->slotName.c_str(), level.width(),
                                level.height(), desc.width, desc.height);
                    continue;
                }
                gfxLockedRect rect;
                if (device->lockRect(i, rect, nullptr, 0) != GFX_OK) continue;
                if (!copyAdLevel(level, desc.width, desc.height, rect))
                    std::printf("gaAdClient: level %u of \"%s\" has a short row pitch; not copied\n", i, slot->slotName.c_str());
                // Reached after a failed copy as well, since every successful lock needs its
                // unlock.
                device->unlockRect(i);
            }
            // Cleared only when a device texture was found; without one the flag stays set and a
            // later call tries again.
            slot->imageChanged = false;
            ++slot->refreshes;
        }
    }
}

void reportAdExposure(gaAdSlot* slot, const enVector3& advert, const enVector3& normal, const enVector3& viewer, const enVector3& viewDirection) {
    if (!slot) return;
    const float d = (advert - viewer).length();
    // Out of range, the slot keeps the size and facing last recorded.
    if (d > kExposureRange) return;
    // At distance 0 the size is 100, at 150 it is 50, and from 300 on the max holds it at 0.
    const float size = std::max(0.0f, (kExposureSizeStart - d) / 3.0f);
    const float lengths = normal.length() * viewDirection.length();
    // The cosine is divided by both lengths, so the vectors need not be normalised; a zero vector
    // gives 0 instead of a division by zero. Facing thus runs from about -30 to 30, and is
    // positive when the normal and the view direction point the same way.
    const float cosine = lengths > 0.0f ? enVector3::dot(normal, viewDirection) / lengths : 0.0f;
    const float facing = cosine * kFacingScale;
    bool sent = false;
    if (size != slot->exposureSize) {
        slot->exposureSize = size;
        sent = true;
    }
    if (facing != slot->exposureFacing) {
        slot->exposureFacing = facing;
        sent = true;
    }
    // Counts one report per call at most, and none when both values are unchanged, so a still
    // viewer adds nothing.
    if (sent) ++slot->exposureReports;
}

bool isAdSlotVisible(const enEgg* entity, const enView& view) {
    if (!entity || !entity->part3d()) return false;
    // The sphere is centred on row 3 of the part's transform and has a fixed radius, whatever the
    // entity's real size.
    return view.isSphereVisible(entity->part3d()->transform.row(3), kAdSlotRadius, false, 0.0f);
}

bool anyAdPlaying() {
    for (const gaAdSlot* slot : adClientState().playing)
        if (slot->playing && !slot->paused) return true;
    return false;
}

void setAdsPaused(bool paused) {
    gaAdClientState& s = adClientState();
    // While adverts are disabled, the pause state and the slots' flags stay as they were.
    if (!s.enabled) return;
    s.paused = paused;
    for (gaAdSlot* slot : s.playing) slot->paused = paused;
}

void setAdsEnabled(bool enabled) { adClientState().enabled = enabled; }

bool adHasTarget(const char* slotName) {
    const gaAdSlot* slot = findSlot(slotName);
    return slot && !slot->target.empty();
}

bool clickAd(const char* slotName) {
    gaAdSlot* slot = findSlot(slotName);
    if (!slot) return false;
    // Counted before the target is looked at, so clicks on adverts without a target are included.
    ++slot->clicks;
    if (slot->target.empty()) return false;
    // Other kinds of target, such as a file path, never reach the opener.
    if (!isWebAddress(slot->target)) {
        std::printf("gaAdClient: the target of \"%s\" is not an http:// or https:// address; not opened\n", slot->slotName.c_str());
        return false;
    }
    opener().minimiseWindow();
    if (!opener().open(slot->target.c_str())) {
        std::printf("gaAdClient: cannot open the target of \"%s\"\n", slot->slotName.c_str());
        return false;
    }
    // Set only once the opener reports success; adClickFocusLost answers false without it.
    adClientState().minimisedForClick = true;
    return true;
}

bool adClickFocusLost() {
    gaAdClientState& s = adClientState();
    return s.minimisedForClick && !opener().windowHasFocus();
}

void setAdClickPending(bool pending) {
    // Passing true does nothing, because only a successful clickAd sets the flag.
    if (!pending) adClientState().minimisedForClick = false;
}

void gaDesktopAdOpener::minimiseWindow() {
    // SDL returns null when none of the program's windows has the keyboard focus, and then nothing
    // is minimised.
    if (SDL_Window* window = SDL_GetKeyboardFocus()) SDL_MinimizeWindow(window);
}

bool gaDesktopAdOpener::windowHasFocus() { return SDL_GetKeyboardFocus() != nullptr; }

bool gaDesktopAdOpener::open(const char* target) {
    if (!target) return false;
    std::string program = "xdg-open";
    // argv needs writable characters, so the texts are copied into local strings. The address is a
    // single argument with no shell in between, so characters such as & arrive unchanged.
    std::string address = target;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns an error number rather than setting errno; anything but 0 means no
    // child was started.
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    waitpid(child, &status, 0);  // xdg-open hands over to the browser and returns at once
    // A child ended by a signal, or one that exits with a code other than 0, counts as not opened.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
