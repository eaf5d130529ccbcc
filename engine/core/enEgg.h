// An entity of the world: name, priorities, flags, four behaviour slots, a 3D and a 2D part.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enEggList.h"
#include "engine/core/enName.h"

class enAI;

enum enEggFlags : uint8_t {
    EN_EGG_FREEZABLE = 1 << 0,  // behaviours pause while the game is frozen
    EN_EGG_DEAD = 1 << 1,
};

/// Constructed with plain `new`; joins the entity manager at once and is destroyed only by it: users
/// kill entities, they never delete them. References kept past a tick should be enEggHandle.
class alignas(64) enEgg {
public:
    enEgg();
    enEgg(const enEgg&) = delete;
    enEgg& operator=(const enEgg&) = delete;

    /// Marks the entity dead and queues it for destruction; a second kill does nothing.
    void kill();
    bool isDead() const { return flags & EN_EGG_DEAD; }
    bool isFreezable() const { return flags & EN_EGG_FREEZABLE; }

    /// The entity owns the behaviour from now on and starts it. A slot outside 0 to 3 destroys the
    /// behaviour and changes nothing else.
    void setBehaviour(int32_t slot, enAI* behaviour);
    enAI* behaviour(int32_t slot) const { return slot >= 0 && slot < 4 ? m_behaviours[slot].get() : nullptr; }

    void set2d(en2d* part) { m_part2d.reset(part); }
    /// Null installs a fresh empty part: the 3D part is never null.
    void set3d(en3d* part);
    en2d* part2d() const { return m_part2d.get(); }
    en3d* part3d() const { return m_part3d.get(); }
    void setAttachment(enPartObject* object) { m_attachment.reset(object); }
    enPartObject* attachment() const { return m_attachment.get(); }
    void setExtension(enEggObject* object) { m_extension.reset(object); }
    enEggObject* extension() const { return m_extension.get(); }
    void setUserRecord(enPartObject* record) { m_part3d->setDrawRecord(record); }
    void setAnimation(enAnimationObject* object);
    /// The draw order follows at the next full sort (see enDrawOrderManager::markDirty).
    void setDrawPriority(int8_t p) { drawPriority = p; }
    void setName(enName name);
    enName name() const { return m_name; }
    /// Only -1 (none) to 3 are kept.
    void setHiddenView(int32_t view);
    int32_t getHiddenView() const { return m_hiddenView; }
    en3d* set3dPartFlag(bool visible);
    void releaseRenderObjects();
    void resetRenderObjects();

    enEggHandle handle() const { return enEggHandle(this); }
    enEggLink& link(int i) { return i == enEggList::kTickLink ? m_tickLink : m_drawLinks[i]; }
    const enEggLink& link(int i) const { return i == enEggList::kTickLink ? m_tickLink : m_drawLinks[i]; }
    int32_t handleSlot() const { return m_handleSlot; }

    uint8_t flags = EN_EGG_FREEZABLE;
    int8_t drawPriority = 3;
    uint32_t collisionMask = 0;
    int8_t tickPriority = 3;   // 0 to 6; 6 is updated first
    int32_t deleteDelay = 0;   // extra world updates a killed entity survives
    int32_t group = 0;

private:
    friend class enEggManager;
    ~enEgg();

    // What every world update and draw-order pass reads sits in the first two cache lines: the flags and
    // priorities above, the tick link, the behaviours, the parts and the first view's draw link.
    enEggLink m_tickLink;
    std::unique_ptr<enAI> m_behaviours[4];
    std::unique_ptr<enEggObject> m_extension;
    std::unique_ptr<en2d> m_part2d;
    std::unique_ptr<en3d> m_part3d;
    enEggLink m_drawLinks[4];  // per view; the kill list reuses the first
    std::unique_ptr<enPartObject> m_attachment;
    enName m_name;
    int32_t m_hiddenView = -1;
    int32_t m_handleSlot = -1;
};
