// One EGG description read from a scene file, the registry of EGG lists that hold them, and the hatching.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enEggHandle.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enName.h"
#include "engine/core/enNameSlots.h"
#include "engine/core/enResourceRef.h"

class enEgg;
class enXmlNode;
class enEggDescriptor;

using enEggDescriptorList = std::vector<std::unique_ptr<enEggDescriptor>>;

// Bits of the descriptor's flag bytes, as the scene file names them.
enum enEggDescriptorBits : uint8_t {
    EN_EGGD_FREEZABLE = 0x02,
    EN_EGGD_HITABLE = 0x20,
    EN_EGGD_DRAW2D = 0x01,
    EN_EGGD_INTERPOLATED = 0x04,
    EN_EGGD_VISIBLE = 0x08,
    EN_EGGD_ZBUFFERED = 0x10,
    EN_EGGD_GLOBAL2D = 0x40,
};

/// One behaviour slot: the class name and the stored property tree (owned), or none.
struct enEggBehaviourEntry {
    enName className;
    std::unique_ptr<enXmlNode> properties;
};

class enEggDescriptor {
public:
    /// The defaults; with `registerInList` the descriptor joins the registry's first list (which owns it).
    explicit enEggDescriptor(bool registerInList = false);
    ~enEggDescriptor();
    enEggDescriptor(const enEggDescriptor&) = delete;
    enEggDescriptor& operator=(const enEggDescriptor&) = delete;

    /// A new descriptor with the defaults, appended to the list (which owns it).
    static enEggDescriptor* constructInList(enEggDescriptorList& list);
    void reset();
    /// Resets, then copies every field with deep copies of the property trees; the hatched entity is cleared.
    void assign(const enEggDescriptor& other);
    /// Clamped to 0..31 and 0..6; negative values give 0.
    void setDrawPriority(int32_t p) { drawPriority = uint8_t(p < 0 ? 0 : (p > 31 ? 31 : p)); }
    void setTickPriority(int32_t p) { tickPriority = uint8_t(p < 0 ? 0 : (p > 6 ? 6 : p)); }
    void setGroup(int32_t g) { group = g < 0 ? 0 : g; }

    enEggBehaviourEntry behaviours[4];
    enName name;
    enEggHandle hatched;  // the entity last hatched from here; empty once it was destroyed
    uint8_t use2d = 0;
    enResourceRef model3d;
    enResourceRef model2d;
    int32_t fileType2d = 0;
    int32_t imageBankIndex = 0;
    uint8_t entityFlags = 0;
    uint8_t flags2d = 0;
    uint8_t flags3d = 0;
    enMatrix44 transform3d;
    enMatrix44 transform2d;
    uint8_t drawPriority = 3;
    uint8_t tickPriority = 3;
    int32_t group = 0;
};

/// A new entity built from the descriptor, with its behaviours made, read and started. It waits on the
/// new-entity list until the next world update.
enEgg* createEggFromDescriptor(const enEggDescriptor& descriptor);

/// Slots indexed directly by EGG-list name id, each a name and an owned descriptor list.
class enEggListRegistry {
public:
    using Slot = enNameSlots<enEggDescriptorList>::Slot;

    static enEggListRegistry& instance();

    /// A new empty list under the name, replacing (and destroying) the one there.
    enEggDescriptorList* createList(enName listName) { return m_lists.create(listName); }
    /// Stores the list (owned from now on) under the name. Id 0 is refused and the list destroyed.
    void setList(enName listName, enEggDescriptorList* list) { m_lists.set(listName, list); }
    void deleteList(enName listName) { m_lists.remove(listName); }
    void clear() { m_lists.clear(); }
    /// The list stored under the name, or null.
    enEggDescriptorList* findList(enName listName) const { return m_lists.find(listName); }
    /// The first slot in id order with a name and a list, or null.
    enEggDescriptorList* firstList() const;
    /// Builds every descriptor's entity, tick priority 6 first; an entity still alive from an earlier
    /// hatch of the same descriptor is killed.
    void hatchAll();
    /// Descriptors over every list.
    size_t descriptorCount() const;
    const std::vector<Slot>& slots() const { return m_lists.slots(); }

private:
    enNameSlots<enEggDescriptorList> m_lists;
};
