// enEggDescriptor: defaults, deep copies, the entity built from one; enEggListRegistry: slots by list name id.
#include "engine/core/enEggDescriptor.h"

#include <cstdio>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enAI.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enEgg.h"
#include "engine/core/enXmlNode.h"

// Registering hands ownership of this object to the first list, so it must come from new and the
// caller must not delete it. Without a list it stays with the caller.
enEggDescriptor::enEggDescriptor(bool registerInList) {
    reset();
    if (!registerInList) return;
    if (enEggDescriptorList* list = enEggListRegistry::instance().firstList()) list->emplace_back(this);
}

enEggDescriptor::~enEggDescriptor() = default;

// The list owns the descriptor. The returned pointer stays good when the list grows, since only
// the owning pointers move.
enEggDescriptor* enEggDescriptor::constructInList(enEggDescriptorList& list) {
    list.push_back(std::make_unique<enEggDescriptor>());
    return list.back().get();
}

void enEggDescriptor::reset() {
    for (enEggBehaviourEntry& b : behaviours) {
        b.className = enName();
        b.properties.reset();
    }
    name = enName();
    // Forgets the entity without killing it, so a later hatchAll won't replace that entity.
    hatched = enEggHandle();
    use2d = 0;
    model3d = enResourceRef();
    model2d = enResourceRef();
    fileType2d = 0;
    imageBankIndex = 0;
    entityFlags = EN_EGGD_FREEZABLE | EN_EGGD_HITABLE;
    flags3d = flags2d = EN_EGGD_INTERPOLATED | EN_EGGD_VISIBLE | EN_EGGD_ZBUFFERED;
    transform3d = enMatrix44::identity();
    transform2d = enMatrix44::identity();
    drawPriority = 3;
    tickPriority = 3;
    group = 0;
}

// Copying onto itself has to stop here, because reset would wipe the source first. The hatched
// handle is not copied: otherwise hatching the copy would kill the entity of the original.
void enEggDescriptor::assign(const enEggDescriptor& other) {
    if (&other == this) return;
    reset();
    for (int i = 0; i < 4; ++i) {
        behaviours[i].className = other.behaviours[i].className;
        // Cloned, so each descriptor owns its property tree and edits to one don't reach the
        // other.
        if (other.behaviours[i].properties) behaviours[i].properties.reset(other.behaviours[i].properties->clone());
    }
    name = other.name;
    use2d = other.use2d;
    model3d = other.model3d;
    model2d = other.model2d;
    fileType2d = other.fileType2d;
    imageBankIndex = other.imageBankIndex;
    entityFlags = other.entityFlags;
    flags2d = other.flags2d;
    flags3d = other.flags3d;
    transform3d = other.transform3d;
    transform2d = other.transform2d;
    drawPriority = other.drawPriority;
    tickPriority = other.tickPriority;
    group = other.group;
}

namespace {
// The part's visible, z-buffered and interpolated bits (0, 1, 2) from the descriptor's bits (3, 4, 2).
uint8_t partBits(uint8_t d) {
    // Visible and interpolated without z-buffering is 0x0C in the descriptor and 0x05 in the part.
    uint8_t bits = 0;
    if (d & EN_EGGD_VISIBLE) bits |= 0x01;
    if (d & EN_EGGD_ZBUFFERED) bits |= 0x02;
    if (d & EN_EGGD_INTERPOLATED) bits |= 0x04;
    return bits;
}
}  // namespace

// The new entity joins the manager in its constructor, so the caller must not delete the result.
// Parts, name and flags are set before the behaviours, whose start can then rely on them.
enEgg* createEggFromDescriptor(const enEggDescriptor& d) {
    enEgg* egg = new enEgg();
    egg->setDrawPriority(int8_t(d.drawPriority));
    // A negative group becomes 0.
    egg->group = d.group < 0 ? 0 : d.group;
    en3d* part3d = egg->part3d();
    part3d->setModel(d.model3d);
    egg->setName(d.name);
    egg->tickPriority = int8_t(d.tickPriority);
    part3d->transform = d.transform3d;
    // Hitable sets all 32 mask bits; otherwise the mask is empty.
    egg->collisionMask = (d.entityFlags & EN_EGGD_HITABLE) ? 0xFFFFFFFFu : 0u;
    if (d.entityFlags & EN_EGGD_FREEZABLE) egg->flags |= EN_EGG_FREEZABLE;
    else egg->flags &= uint8_t(~EN_EGG_FREEZABLE);

    part3d->draw2d = (d.flags3d & EN_EGGD_DRAW2D) ? 1 : 0;
    // Replaces the low three bits and keeps the other five as the part had them.
    part3d->flags3d = uint8_t((part3d->flags3d & ~0x07) | partBits(d.flags3d));

    if (d.use2d) {
        en2d* part2d = new en2d();
        part2d->setModel(d.model2d);
        // Indices are 16 bits: a value outside would be cut into another image (-1 into 65535).
        if (d.imageBankIndex >= 0 && d.imageBankIndex <= 0xFFFF) {
            part2d->appendIndex(uint16_t(d.imageBankIndex));
        } else {
            std::printf("enEggDescriptor: EGG %s has the image bank index %d, outside 0 to 65535; its 2D part shows no image\n",
                        d.name.text() ? d.name.text() : "", int(d.imageBankIndex));
        }
        part2d->transform = d.transform2d;
        part2d->flags2d = uint8_t((part2d->flags2d & ~0x07) | partBits(d.flags2d));
        // The global bit counts only together with the 2D drawing bit: neither or global alone
        // gives 0, drawing alone 1, both 2.
        if (!(d.flags2d & EN_EGGD_DRAW2D)) part2d->drawMode = 0;
        else part2d->drawMode = (d.flags2d & EN_EGGD_GLOBAL2D) ? 2 : 1;
        // The fields above are written directly, so the revision is raised by hand to mark the
        // change.
        ++part2d->settingsRevision;
        egg->set2d(part2d);
    }

    static const enName redundant("__Redundant_Slot");  // the editors' mark of an emptied slot, never a class
    // Slots are filled in rising order, and a behaviour starts before the one in the next slot is
    // created.
    for (int slot = 0; slot < 4; ++slot) {
        const enEggBehaviourEntry& entry = d.behaviours[slot];
        if (entry.className.isNull() || entry.className == redundant) continue;
        enAI* behaviour = enAIRegistry::instance().create(entry.className);
        if (!behaviour) continue;  // an unregistered class leaves its slot empty
        // Properties are read before setBehaviour because that call starts the behaviour. While
        // reading, the entity's slot is still empty.
        if (entry.properties) behaviour->readProperties(egg, entry.properties.get());
        egg->setBehaviour(slot, behaviour);
    }
    return egg;
}

enEggListRegistry& enEggListRegistry::instance() {
    static enEggListRegistry* registry = new enEggListRegistry();
    return *registry;
}

// Picks the first slot that has both a name and a list, null when there is none. The descriptor
// constructor registers into this list.
enEggDescriptorList* enEggListRegistry::firstList() const {
    for (const Slot& s : slots())
        if (!s.name.isNull() && s.list) return s.list.get();
    return nullptr;
}

// Creates entities by tick priority across the lists, not list by list. With priorities 3 and 6 in
// the first list and 6 in the second, the order is first list's 6, second list's 6, then the 3. A
// descriptor with a priority outside 0 to 6 is never hatched.
void enEggListRegistry::hatchAll() {
    for (int p = 6; p >= 0; --p) {
        // Indexed walks: a behaviour's start may add descriptors or lists.
        for (size_t s = 0; s < slots().size(); ++s) {
            enEggDescriptorList* list = slots()[s].list.get();
            if (!list) continue;
            // The size is read again on each step, so descriptors appended by a start are reached.
            // One with a priority above p has missed its pass and is not hatched in this call.
            for (size_t i = 0; i < list->size(); ++i) {
                enEggDescriptor* d = (*list)[i].get();
                if (d->tickPriority != p) continue;
                // Kill only queues the old entity, so it can exist beside its replacement for a
                // while. The handle reads null if the entity is already gone.
                if (enEgg* old = d->hatched.get()) old->kill();
                d->hatched = createEggFromDescriptor(*d)->handle();
            }
        }
    }
}

// Counts unnamed slots too, which firstList passes over.
size_t enEggListRegistry::descriptorCount() const {
    size_t n = 0;
    for (const Slot& s : slots())
        if (s.list) n += s.list->size();
    return n;
}
