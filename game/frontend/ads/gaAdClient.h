// The advertising client: free operations on one program-wide state over the advertising engine,
// called by the game interface, the race flow, the menus and the ad surface behaviours.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enMatrix44.h"
#include "engine/core/enVector3.h"

class enEgg;
class enView;
class enTextureManager;
class gaAdEngine;
struct gaAdSlot;
struct gfxLockedRect;
class enImage;

/// What a click on an advert does outside the game: the window and the opening of a target.
class gaAdOpener {
public:
    virtual ~gaAdOpener() = default;
    virtual void minimiseWindow() = 0;
    virtual bool windowHasFocus() = 0;
    /// Opens a checked http:// or https:// address; false when nothing could be started.
    virtual bool open(const char* target) = 0;
};

/// The desktop's opener: SDL's window, and "xdg-open" started with an argument vector (no shell).
class gaDesktopAdOpener : public gaAdOpener {
public:
    void minimiseWindow() override;
    bool windowHasFocus() override;
    bool open(const char* target) override;
};

struct gaAdClientState {
    std::unique_ptr<gaAdEngine> engine;  // null when no engine runs
    std::string zone;                    // the zone entered last; empty after leaving it
    int32_t zoneChanges = 0;
    std::vector<gaAdSlot*> playing;      // adverts of the playing kind, not owned
    std::vector<gaAdSlot*> slots;        // every advert handed out, not owned
    bool enabled = false;                // pause handling on
    bool paused = false;
    bool minimisedForClick = false;
    gaAdOpener* opener = nullptr;        // null: the desktop's
    enTextureManager* textures = nullptr; // null: the current resource manager's
};

gaAdClientState& adClientState();
/// Back to the state at program start (the engine shut down); for tests and shutdown.
void resetAdClient();

/// Makes the engine of the build (the local one; the null one when `useNull`): false on any failure,
/// and then no engine runs.
bool createAdEngine(bool useNull = false);
/// Installs an engine already made (tests); false, and none runs, when it does not initialise.
bool installAdEngine(std::unique_ptr<gaAdEngine> engine);
void updateAdEngine(float tickSeconds);
void shutdownAdEngine();

void enterAdZone(const char* zone);
/// Leaves the named zone, or the current one for null; nothing for the empty name.
void leaveAdZone(const char* zone = nullptr);

/// The advert of the slot (owned by the client until destroyAdSlot); null without an engine or advert.
gaAdSlot* createAdSlot(const char* slotName);
void destroyAdSlot(gaAdSlot* slot);
/// Takes the transform; copies the levels into the texture when the image changed or after a device reset.
void refreshAdTexture(gaAdSlot* slot, const enMatrix44& transform);
/// Distance d from the viewer: nothing beyond 330; size (300 - d) / 3 (0 below), facing the cosine
/// between the advert's normal and the view direction times 30, each kept only when it changed.
void reportAdExposure(gaAdSlot* slot, const enVector3& advert, const enVector3& normal, const enVector3& viewer, const enVector3& viewDirection);
/// The entity's bounding sphere in the view.
bool isAdSlotVisible(const enEgg* entity, const enView& view);
bool anyAdPlaying();
/// Only while enabled: false restarts the playing adverts, true pauses them.
void setAdsPaused(bool paused);
void setAdsEnabled(bool enabled);
/// Notifies the advert; with an http:// or https:// target minimises the window and opens it.
/// Any other target gets one line and nothing more. True when the target was opened.
bool clickAd(const char* slotName);
bool adHasTarget(const char* slotName);
/// True while the window lacks the focus after a click.
bool adClickFocusLost();
/// False forgets the click's minimising.
void setAdClickPending(bool pending);

/// One level's pixels into a locked texture level of `width` x `height`; false (nothing copied) when
/// the sizes differ or the pitch is too short.
bool copyAdLevel(const enImage& level, uint32_t width, uint32_t height, const gfxLockedRect& target);

/// The radius the visibility test gives an advert entity.
constexpr float kAdSlotRadius = 10.0f;
