// enSceneXml, enEggListXml, enMarkerListXml: reading and writing the two lists of a scene file.
#include "engine/data/enSceneXml.h"

#include <cstdio>

#include "engine/core/enAI.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enPropertySet.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"

namespace {
// Turns a scene's XML tree into the EGG and marker registries and back. apply() walks the root's
// children and hands each to the list reader that matches its name; the readers descend from lists
// to single EGGs or markers and fill the registries as they go. makeTree() takes the reverse path,
// building new nodes from the registries' slots. Both directions share the element names held here
// and the same order of attributes and children, since the readers find some parts by position; a
// change in a writer needs the matching change in its reader.
struct Names {
    enName scene{"Scene"}, eggLists{"EggLists_Version4"}, markerLists{"MarkerLists"}, list{"List"}, egg{"Egg"},
        name{"Name"}, aiList{"AI_List"}, ai{"AI"}, no{"No"}, v{"V"}, n{"N"}, m{"M"}, aiName{"AI Name"},
        redundant{"__Redundant_Slot"}, null{"Null"}, broker{"Broker"}, viewCopy{"MarkerViewCopyBufferName"},
        centreNormals{"CentreLineNormals"};
};
// Built at the first call and never deleted, so the names can still be used while other statics
// are being destroyed.
const Names& names() {
    static const Names* n = new Names();
    return *n;
}

// The element's first attribute when it is "Name", else null.
const char* firstNameAttribute(const enXmlNode* e) {
    const enXmlNode::Attribute* a = e ? e->attribute(0) : nullptr;
    return a && a->name == names().name ? a->text.c_str() : nullptr;
}

// Touches one bit and keeps the rest: flags 5 with bit 4 off gives 1, with bit 2 on gives 7. The
// casts bring the operators' int result back to eight bits.
void setBit(uint8_t& flags, uint8_t bit, bool on) { flags = on ? uint8_t(flags | bit) : uint8_t(flags & ~bit); }

const char* textOr(const char* text, const char* fallback) { return text ? text : fallback; }
}  // namespace

bool enSceneXml::apply(const enXmlNode* tree, const char* fileName) {
    const Names& k = names();
    if (!tree || tree->name != k.scene) return false;
    for (const enXmlNode* c = tree->firstChildNode(); c; c = c->nextSiblingNode()) {
        // A broken list keeps what was read before the fault, and the load goes on; it is named once.
        const enXmlNode* stoppedAt = nullptr;
        bool whole = true;
        if (c->name == k.eggLists) whole = enEggListXml::read(c, &stoppedAt);
        else if (c->name == k.markerLists) whole = enMarkerListXml::read(c, &stoppedAt);
        else return false;
        if (!whole)
            std::printf("enSceneXml: %s stops at %s; what comes before it is loaded\n", textOr(fileName, "the scene"),
                        (stoppedAt ? stoppedAt : c)->tagText().c_str());
    }
    return true;
}

enXmlNode* enSceneXml::makeTree() {
    enXmlNode* root = new enXmlNode(names().scene);
    if (enXmlNode* eggs = enEggListXml::write()) root->appendChild(eggs);
    if (enXmlNode* markers = enMarkerListXml::write()) root->appendChild(markers);
    return root;
}

namespace {
// Records the element and answers false in one expression. The reader that meets the fault calls
// it and the outer readers just pass the false on, so the innermost record survives.
bool stopAt(const enXmlNode* e, const enXmlNode** stoppedAt) {
    if (stoppedAt) *stoppedAt = e;
    return false;
}
}  // namespace

bool enEggListXml::read(const enXmlNode* element, const enXmlNode** stoppedAt) {
    if (!element || element->name != names().eggLists) return stopAt(element, stoppedAt);
    for (const enXmlNode* c = element->firstChildNode(); c; c = c->nextSiblingNode())
        if (!readList(c, stoppedAt)) return false;
    return true;
}

bool enEggListXml::readList(const enXmlNode* element, const enXmlNode** stoppedAt) {
    if (!element || element->name != names().list) return stopAt(element, stoppedAt);
    const char* listName = firstNameAttribute(element);
    if (!listName) return stopAt(element, stoppedAt);
    // The list is created before its EGGs are read, so a bad first EGG still leaves the list in
    // the registry.
    enEggDescriptorList* list = enEggListRegistry::instance().createList(enName(listName));
    if (!list) return stopAt(element, stoppedAt);
    for (const enXmlNode* c = element->firstChildNode(); c; c = c->nextSiblingNode())
        if (!readEgg(c, *list)) return stopAt(c, stoppedAt);
    return true;
}

bool enEggListXml::readEgg(const enXmlNode* element, enEggDescriptorList& list) {
    const Names& k = names();
    enEggDescriptor& d = *enEggDescriptor::constructInList(list);
    if (!element || element->name != k.egg) return false;
    const char* eggName = firstNameAttribute(element);
    if (!eggName) return false;
    d.name = enName(eggName);

    enPropertyList p(const_cast<enXmlNode*>(element));
    bool b;
    int32_t i;
    enString s;
    // Reads into the shared b first and changes the flag byte only on success, so a missing
    // property leaves the descriptor's default bit. readEgg() then gives up on the EGG.
    auto flag = [&](const char* name, uint8_t& flags, uint8_t bit) {
        if (!p.readBool(name, b)) return false;
        setBit(flags, bit, b);
        return true;
    };
    if (!p.readBool("Use en2d", b)) return false;
    d.use2d = b ? 1 : 0;
    if (!flag("Freezable", d.entityFlags, EN_EGGD_FREEZABLE)) return false;
    if (!flag("Hitable", d.entityFlags, EN_EGGD_HITABLE)) return false;
    if (!p.readInt("Draw Priority", i)) return false;
    d.setDrawPriority(i);
    if (!p.readInt("Tick Priority", i)) return false;
    d.setTickPriority(i);
    if (!p.readInt("Egg Group", i)) return false;
    d.setGroup(i);
    if (!p.readString("en3d Model Name", s)) return false;
    d.model3d = enResourceRef::fromPath(s.c_str());
    if (!p.readMatrix("en3dM", &d.transform3d.m[0][0])) return false;
    if (!flag("en3d Draw 2D", d.flags3d, EN_EGGD_DRAW2D)) return false;
    if (!flag("en3d Interpolated", d.flags3d, EN_EGGD_INTERPOLATED)) return false;
    if (!flag("en3d Visible", d.flags3d, EN_EGGD_VISIBLE)) return false;
    if (!flag("en3d ZBuffered", d.flags3d, EN_EGGD_ZBUFFERED)) return false;
    if (!p.readString("en2d Model Name", s)) return false;
    d.model2d = enResourceRef::fromPath(s.c_str());
    if (!p.readMatrix("en2dM", &d.transform2d.m[0][0])) return false;
    if (!p.readInt("en2d FileType", d.fileType2d)) return false;
    if (!p.readInt("en2d Image Bank Index", d.imageBankIndex)) return false;
    if (!flag("en2d Draw 2D", d.flags2d, EN_EGGD_DRAW2D)) return false;
    if (!flag("en2d Interpolated", d.flags2d, EN_EGGD_INTERPOLATED)) return false;
    if (!flag("en2d Visible", d.flags2d, EN_EGGD_VISIBLE)) return false;
    if (!flag("en2d ZBuffered", d.flags2d, EN_EGGD_ZBUFFERED)) return false;
    if (!flag("en2d 2dGlobal", d.flags2d, EN_EGGD_GLOBAL2D)) return false;

    // The behaviours must be the last child, which is why writeEgg() appends them after the
    // properties.
    const enXmlNode* aiList = static_cast<const enXmlNode*>(element->lastChild());
    if (!aiList || aiList->name != k.aiList) return false;
    int slot = 0;
    for (const enXmlNode* ai = aiList->firstChildNode(); ai; ai = ai->nextSiblingNode()) {
        if (ai->name != k.ai) return false;
        const enXmlNode* v = ai->firstChildNode();
        const enXmlNode::Attribute* n = v ? v->attribute(0) : nullptr;
        const enXmlNode::Attribute* value = v ? v->attribute(2) : nullptr;
        // Expects the first child to be V, with N as attribute 0 holding "AI Name" in any case,
        // and V as attribute 2 holding the class name. Attribute 1 is not looked at.
        if (!v || v->name != k.v || !n || n->name != k.n || !n->text.equalsNoCase("AI Name") || !value ||
            value->name != k.v)
            return false;
        // Slots are counted by position, and the "No" number is not read. The shape test above
        // runs first, so a malformed fifth entry still fails the EGG.
        if (slot >= 4) continue;  // an EGG has four slots; later entries are ignored
        enEggBehaviourEntry& entry = d.behaviours[slot++];
        entry.className = enName(value->text.c_str());
        // The slot is already used up here, so an empty first entry still leaves the second
        // behaviour in slot 1.
        if (entry.className == k.redundant || entry.className == k.null) continue;
        const enXmlNode* block = v->nextSiblingNode();
        const enAI* prototype = enAIRegistry::instance().findPrototype(entry.className);
        if (!block || !prototype) continue;  // the behaviour then starts with its class defaults
        std::unique_ptr<enXmlNode> defaults(prototype->writeProperties());
        if (!defaults) continue;
        // merge() gets the saved block first and the class defaults second; the entry owns the
        // result, and the defaults are freed at the end of this pass.
        entry.properties.reset(enPropertySet::merge(block, defaults.get()));
        // In memory the block is called "Broker"; writeBehaviour() gives its copy the class name
        // for the file.
        if (entry.properties) entry.properties->name = k.broker;
    }
    return true;
}

enXmlNode* enEggListXml::write() {
    enXmlNode* e = nullptr;
    for (const enEggListRegistry::Slot& s : enEggListRegistry::instance().slots()) {
        if (s.name.isNull() || !s.list) continue;
        // Made only when the first usable slot turns up, so a registry without named lists yields
        // null instead of an empty element.
        if (!e) e = new enXmlNode(names().eggLists);
        e->appendChild(writeList(s.name, *s.list));
    }
    return e;
}

enXmlNode* enEggListXml::writeList(enName name, const enEggDescriptorList& list) {
    enXmlNode* e = new enXmlNode(names().list);
    // Has to be the first attribute, since firstNameAttribute() looks only at attribute 0.
    e->addAttribute(names().name, textOr(name.text(), ""));
    for (const auto& d : list) e->appendChild(writeEgg(*d));
    return e;
}

enXmlNode* enEggListXml::writeEgg(const enEggDescriptor& d) {
    enXmlNode* e = new enXmlNode(names().egg);
    e->addAttribute(names().name, textOr(d.name.text(), ""));
    // readEgg() requires each property written below under the same name; one left out here would
    // make it reject the EGG on the next load.
    enPropertyList p(e);
    p.writeBool("Use en2d", d.use2d != 0);
    p.writeBool("Freezable", d.entityFlags & EN_EGGD_FREEZABLE);
    p.writeBool("Hitable", d.entityFlags & EN_EGGD_HITABLE);
    p.writeInt("Draw Priority", d.drawPriority);
    p.writeInt("Tick Priority", d.tickPriority);
    p.writeInt("Egg Group", d.group);
    p.writeText("en3d Model Name", textOr(d.model3d.getName(), ""));
    p.writeMatrix("en3dM", &d.transform3d.m[0][0]);
    p.writeBool("en3d Draw 2D", d.flags3d & EN_EGGD_DRAW2D);
    p.writeBool("en3d Interpolated", d.flags3d & EN_EGGD_INTERPOLATED);
    p.writeBool("en3d Visible", d.flags3d & EN_EGGD_VISIBLE);
    p.writeBool("en3d ZBuffered", d.flags3d & EN_EGGD_ZBUFFERED);
    p.writeText("en2d Model Name", textOr(d.model2d.getName(), ""));
    p.writeMatrix("en2dM", &d.transform2d.m[0][0]);
    p.writeInt("en2d FileType", d.fileType2d);
    p.writeInt("en2d Image Bank Index", d.imageBankIndex);
    p.writeBool("en2d Draw 2D", d.flags2d & EN_EGGD_DRAW2D);
    p.writeBool("en2d Interpolated", d.flags2d & EN_EGGD_INTERPOLATED);
    p.writeBool("en2d Visible", d.flags2d & EN_EGGD_VISIBLE);
    p.writeBool("en2d ZBuffered", d.flags2d & EN_EGGD_ZBUFFERED);
    p.writeBool("en2d 2dGlobal", d.flags2d & EN_EGGD_GLOBAL2D);
    e->appendChild(writeBehaviourList(d));
    return e;
}

enXmlNode* enEggListXml::writeBehaviourList(const enEggDescriptor& d) {
    enXmlNode* e = new enXmlNode(names().aiList);
    // Writes all four entries even when some are empty, since readEgg() assigns slots by position:
    // a skipped slot 1 would move slot 2's behaviour down.
    for (int slot = 0; slot < 4; ++slot) e->appendChild(writeBehaviour(d.behaviours[slot], slot));
    return e;
}

enXmlNode* enEggListXml::writeBehaviour(const enEggBehaviourEntry& entry, int slot) {
    enXmlNode* e = new enXmlNode(names().ai);
    char number[12];
    std::snprintf(number, sizeof number, "%d", slot);
    e->addAttribute(names().no, number);
    enPropertyList p(e);
    // A class name without text becomes "Null", which readEgg() takes as an empty slot.
    p.writeText("AI Name", textOr(entry.className.text(), "Null"));
    enXmlNode* block = nullptr;
    if (entry.properties) {
        // The block is renamed below and goes into the new tree, so the entry's own one must be
        // cloned. Without stored properties the prototype writes out its properties instead; a
        // class without a prototype gets no block.
        block = entry.properties->clone();
    } else if (!entry.className.isNull()) {
        if (const enAI* prototype = enAIRegistry::instance().findPrototype(entry.className))
            block = prototype->writeProperties();
    }
    if (block) {
        block->name = entry.className;
        // Has to come after "AI Name": readEgg() takes the first child as the class name and the
        // next sibling as the block.
        e->appendChild(block);
    }
    return e;
}

bool enMarkerListXml::read(const enXmlNode* element, const enXmlNode** stoppedAt) {
    if (!element || element->name != names().markerLists) return stopAt(element, stoppedAt);
    for (const enXmlNode* c = element->firstChildNode(); c; c = c->nextSiblingNode())
        if (!readList(c, stoppedAt)) return false;
    return true;
}

bool enMarkerListXml::readList(const enXmlNode* element, const enXmlNode** stoppedAt) {
    if (!element || element->name != names().list) return stopAt(element, stoppedAt);
    const char* listName = firstNameAttribute(element);
    if (!listName) return stopAt(element, stoppedAt);
    enMarkerList* list = enMarkerListRegistry::instance().create(enName(listName));
    if (!list) return stopAt(element, stoppedAt);
    for (const enXmlNode* c = element->firstChildNode(); c; c = c->nextSiblingNode())
        if (!readMarker(c, *list)) return stopAt(c, stoppedAt);
    return true;
}

bool enMarkerListXml::readMarker(const enXmlNode* element, enMarkerList& list) {
    if (!element) return false;
    enPropertyList p(const_cast<enXmlNode*>(element));
    float position[3], direction[3] = {0, 0, 0};
    // MP is the one required part; neither the element's name nor its N number is checked. Failing
    // before append() means a bad marker leaves nothing in the list, unlike a bad EGG.
    if (!p.readVec3("MP", position)) return false;
    // A marker without a direction gets 0, 0, 0; writing the zeros again clears whatever a failed
    // read may have left in part of the array.
    if (!p.readVec3("MD", direction)) direction[0] = direction[1] = direction[2] = 0.0f;
    list.append(enMarker{position[0], position[1], position[2], direction[0], direction[1], direction[2]});
    return true;
}

enXmlNode* enMarkerListXml::write() {
    const Names& k = names();
    enXmlNode* e = nullptr;
    for (const enMarkerListRegistry::Slot& s : enMarkerListRegistry::instance().slots()) {
        if (s.name.isNull() || !s.list) continue;
        // Made before the scratch test, so a registry holding nothing but scratch lists yields an
        // empty "MarkerLists" element rather than null, and read() accepts that.
        if (!e) e = new enXmlNode(k.markerLists);
        // Editor scratch lists, rebuilt at run time.
        if (s.name == k.viewCopy || s.name == k.centreNormals) continue;
        e->appendChild(writeList(s.name, *s.list));
    }
    return e;
}

enXmlNode* enMarkerListXml::writeList(enName name, const enMarkerList& list) {
    enXmlNode* e = new enXmlNode(names().list);
    e->addAttribute(names().name, textOr(name.text(), ""));
    for (size_t i = 0; i < list.size(); ++i) {
        const enMarker& m = list.markers[i];
        const float position[3] = {m.x, m.y, m.z}, direction[3] = {m.dx, m.dy, m.dz};
        e->appendChild(writeMarker(int(i), position, direction));
    }
    return e;
}

enXmlNode* enMarkerListXml::writeMarker(int index, const float* position, const float* direction) {
    enXmlNode* e = new enXmlNode(names().m);
    char number[12];
    std::snprintf(number, sizeof number, "%d", index);
    // The number is the marker's position in the list, from 0. readMarker() ignores it and relies
    // on the order of the elements instead.
    e->addAttribute(names().n, number);
    enPropertyList p(e);
    p.writeVec3("MP", position);
    p.writeVec3("MD", direction);
    return e;
}
