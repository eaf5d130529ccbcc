// enEgg: construction joins the manager's new-entity list; only the manager destroys entities.
#include "engine/core/enEgg.h"

#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggManager.h"

namespace {
// Generation-checked slots behind enEggHandle: a slot's generation rises when its entity is destroyed,
// so handles made before read as empty even after the slot is reused.
struct HandleSlot {
    enEgg* egg = nullptr;
    uint32_t generation = 1;
};
// Never deleted, so handles can still be resolved during program exit.
std::vector<HandleSlot>& handleSlots() {
    static std::vector<HandleSlot>* slots = new std::vector<HandleSlot>();
    return *slots;
}
std::vector<int32_t>& freeSlots() {
    static std::vector<int32_t>* slots = new std::vector<int32_t>();
    return *slots;
}
}  // namespace

enEggHandle::enEggHandle(const enEgg* egg) {
    if (!egg || egg->handleSlot() < 0) return;
    m_slot = egg->handleSlot();
    m_generation = handleSlots()[size_t(m_slot)].generation;
}

// An entity in slot 2 with generation 1 is destroyed, which raises the slot to 2. A handle that
// kept 1 then reads null, even when a new entity sits in slot 2.
enEgg* enEggHandle::get() const {
    if (m_slot < 0 || size_t(m_slot) >= handleSlots().size()) return nullptr;
    const HandleSlot& s = handleSlots()[size_t(m_slot)];
    return s.generation == m_generation ? s.egg : nullptr;
}

// Takes the slot freed last, or appends one. The slot is filled before addNew, so the entity's
// handle already resolves when the manager receives it.
enEgg::enEgg() : m_part3d(std::make_unique<en3d>()) {
    if (!freeSlots().empty()) {
        m_handleSlot = freeSlots().back();
        freeSlots().pop_back();
    } else {
        m_handleSlot = int32_t(handleSlots().size());
        handleSlots().emplace_back();
    }
    handleSlots()[size_t(m_handleSlot)].egg = this;
    enEggManager::instance().addNew(this);
}

enEgg::~enEgg() {
    flags |= EN_EGG_DEAD;  // a behaviour's destructor that kills its entity must not queue it again
    enEggManager::instance().nameIndex().remove(this);
    // Behaviours go first, while the extension, the parts and the handle still work for their
    // destructors.
    for (auto& b : m_behaviours) b.reset();
    m_extension.reset();
    m_part2d.reset();
    m_part3d.reset();
    m_attachment.reset();
    enEggManager::instance().nameIndex().remove(this);  // a behaviour's destructor may have renamed it
    // Covers the four draw links and the tick link, so no list keeps a pointer to the freed
    // entity.
    for (int i = 0; i < 5; ++i) enEggUnlink(this, i);
    HandleSlot& s = handleSlots()[size_t(m_handleSlot)];
    s.egg = nullptr;
    // Must rise before the slot is offered for reuse, or old handles would reach the next entity.
    ++s.generation;
    freeSlots().push_back(m_handleSlot);
}

// The flag is set before queueing, so an entity is queued once. The object stays in memory until
// the manager destroys it.
void enEgg::kill() {
    if (isDead()) return;
    flags |= EN_EGG_DEAD;
    enEggManager::instance().addKilled(this);
}

// The entity owns the behaviour even when the slot is refused, hence the delete.
void enEgg::setBehaviour(int32_t slot, enAI* behaviour) {
    if (slot < 0 || slot > 3) {
        delete behaviour;
        return;
    }
    // The old behaviour is destroyed before the new one starts, and start already finds itself in
    // its slot. Null just empties the slot.
    m_behaviours[slot].reset(behaviour);
    if (behaviour) behaviour->start(this);
}

void enEgg::set3d(en3d* part) { m_part3d.reset(part ? part : new en3d()); }

void enEgg::setAnimation(enAnimationObject* object) {
    m_part3d->setAnimationObject(object);
    if (object) object->owner = m_part3d.get();
}

void enEgg::setName(enName name) {
    enEggNameIndex& index = enEggManager::instance().nameIndex();
    // Has to run while m_name still holds the old name; the insert then files the entity under the
    // new one.
    index.remove(this);
    m_name = name;
    index.insert(this);
}

// A value out of range is ignored, not clamped: the previous view stays.
void enEgg::setHiddenView(int32_t view) {
    if (view >= -1 && view <= 3) m_hiddenView = view;
}

en3d* enEgg::set3dPartFlag(bool visible) {
    m_part3d->flags3d = uint8_t((m_part3d->flags3d & ~EN3D_VISIBLE) | (visible ? EN3D_VISIBLE : 0));
    return m_part3d.get();
}

// Destroys the extension but keeps both parts, so their transforms and flags survive.
void enEgg::releaseRenderObjects() {
    m_extension.reset();
    if (m_part2d) m_part2d->setDrawObject(nullptr);
    m_part3d->setModelInstance(nullptr);
}

void enEgg::resetRenderObjects() {
    // Calls the object's own reset and keeps the object, unlike m_extension.reset(), which would
    // destroy it.
    if (m_extension) m_extension->reset();
    if (m_part2d && m_part2d->drawObject()) m_part2d->drawObject()->reset();
    if (m_part3d->modelInstance()) m_part3d->modelInstance()->reset();
}
