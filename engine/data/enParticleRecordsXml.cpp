// enParticleRecordsXml: the eleven groups and their 73 properties, kept in one table in written order.
#include "engine/data/enParticleRecordsXml.h"

#include <cstring>

#include "engine/core/enBroker.h"
#include "engine/core/enPropertyCodec.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/enParticleRecords.h"

namespace {
using R = enParticleRecord;

// Carries particle records between a profile's XML elements and the shared record table. A single
// list of groups and fields drives both directions: each field pairs a property name with a
// pointer to the record member that holds it, and its kind picks the conversion. Reading first
// puts a record's properties into a temporary broker under their names, then goes through the list
// and fetches each field from there. Writing goes through the same list and creates one element
// per field, so a property added to the list is both read and written.
enum Kind { RESOURCE, NAME, BOOL, BOOL_INT, INT, FLOAT, VEC3 };

// Only the member pointer that fits the kind is set; the others stay null and must not be used on
// a record. INT and BOOL_INT both use integer, and differ only in how the value looks in the file.
struct Field {
    const char* name;
    Kind kind;
    enResourceRef R::*resource = nullptr;
    enName R::*nameField = nullptr;
    uint8_t R::*flag = nullptr;
    int32_t R::*integer = nullptr;
    float R::*number = nullptr;
    // Points to a whole float[3] member, not to a single float, so the array's length is part of
    // the type.
    float (R::*vector)[3] = nullptr;
};

// The overloads take the kind from the member's declared type: an int32_t member becomes INT, a
// uint8_t member BOOL. Changing a member's type in the record therefore also changes the form its
// property has in the file.
Field field(const char* n, enResourceRef R::*m) { Field f{n, RESOURCE}; f.resource = m; return f; }
Field field(const char* n, enName R::*m) { Field f{n, NAME}; f.nameField = m; return f; }
Field field(const char* n, uint8_t R::*m) { Field f{n, BOOL}; f.flag = m; return f; }
Field field(const char* n, int32_t R::*m) { Field f{n, INT}; f.integer = m; return f; }
Field field(const char* n, float R::*m) { Field f{n, FLOAT}; f.number = m; return f; }
Field field(const char* n, float (R::*m)[3]) { Field f{n, VEC3}; f.vector = m; return f; }
// For a truth value kept in an int32_t. It needs a name of its own because field() would choose
// INT for that type and write a number.
Field flagField(const char* n, int32_t R::*m) { Field f{n, BOOL_INT}; f.integer = m; return f; }

// The name is used only for writing; the reader does not look at what a group element is called.
struct Group {
    const char* name;
    std::vector<Field> fields;
};

// Groups and fields are written in the order given here. Property names must differ across all
// groups, not just within one, because reading puts them into one broker by name; hence "Intensity
// Scale", "Rotation Scale" and "Size Scale" rather than three times "Scale".
const std::vector<Group>& groups() {
    // Built on the first call and never freed, so the returned reference stays valid until the
    // program ends.
    static const std::vector<Group>* table = new std::vector<Group>{
        {"Model",
         {field("Model Name", &R::modelName), field("Texture Name", &R::textureName), field("Visual Type", &R::visualType),
          field("Render Mode", &R::renderMode), field("Face Camera", &R::faceCamera)}},
        {"PhysicalProperties",
         {field("Local Gravity", &R::localGravity), field("Mass", &R::mass), field("Friction", &R::friction)}},
        {"Intensity",
         {field("Intensity Initial", &R::intensityInitial), field("Intensity Inherit", &R::intensityInherit),
          field("Intensity Initial Turb", &R::intensityInitialTurb), field("Intensity Inherit Turb", &R::intensityInheritTurb),
          field("Intensity Clamp", &R::intensityClamp), field("Intensity Scale", &R::intensityScale),
          field("Intensity Base", &R::intensityBase), field("Intensity Order", &R::intensityOrder),
          field("Intensity Entropy", &R::intensityEntropy)}},
        {"Rotation",
         {field("Rotation Enabled", &R::rotationEnabled), field("Rotation Initial", &R::rotationInitial),
          field("Rotation Inherit", &R::rotationInherit), field("Rotation Initial Turb", &R::rotationInitialTurb),
          field("Rotation Inherit Turb", &R::rotationInheritTurb), field("Rotation Offset", &R::rotationOffset),
          field("Rotation Offset Turb", &R::rotationOffsetTurb), field("Rotation Scale", &R::rotationScale),
          field("Rotation Decay", &R::rotationDecay)}},
        {"Size",
         {field("Size Initial", &R::sizeInitial), field("Size Inherit", &R::sizeInherit),
          field("Size Initial Turb", &R::sizeInitialTurb), field("Size Inherit Turb", &R::sizeInheritTurb),
          field("Size Clamp", &R::sizeClamp), field("Size Scale", &R::sizeScale), field("Size Base", &R::sizeBase),
          field("Size Order", &R::sizeOrder), field("Size Entropy", &R::sizeEntropy)}},
        {"Speed",
         {field("Speed Initial", &R::speedInitial), field("Speed Inherit", &R::speedInherit),
          field("Speed Initial Turb", &R::speedInitialTurb), field("Speed Inherit Turb", &R::speedInheritTurb)}},
        {"Direction",
         {field("Direction Initial", &R::directionInitial), field("Direction Inherit", &R::directionInherit),
          field("Direction Initial Turb", &R::directionInitialTurb), field("Direction Inherit Turb", &R::directionInheritTurb),
          field("Direction Turb", &R::directionTurb), field("Direction Noise P", &R::directionNoiseP),
          field("Direction Noise", &R::directionNoise)}},
        {"Spawn",
         {field("Spawn Distribute", &R::spawnDistribute), field("Spawn Offset", &R::spawnOffset),
          field("Spawn Offset Dir Inherit", &R::spawnOffsetDirInherit), field("Spawn Offset Turb", &R::spawnOffsetTurb),
          field("Spawn Offset Dir Turb", &R::spawnOffsetDirTurb), field("Spawn Sleep Min", &R::spawnSleepMin),
          field("Spawn Sleep Max", &R::spawnSleepMax), field("Spawn Sleep Turb", &R::spawnSleepTurb),
          field("Spawn Sleep Decay", &R::spawnSleepDecay)}},
        {"Vortex",
         {field("Vortex Enable", &R::vortexEnable), field("Vortex Pull", &R::vortexPull), field("Vortex Ratt", &R::vortexRatt),
          field("Vortex Latt", &R::vortexLatt), field("Vortex Axis", &R::vortexAxis)}},
        {"ImpactPlane",
         {flagField("Impact Plane Enable", &R::impactPlaneEnable), field("Impact Plane Normal", &R::impactPlaneNormal),
          field("Impact Plane Distance", &R::impactPlaneDistance)}},
        {"Birth",
         {field("Birth Decay P", &R::birthDecayP), field("Birth Size Death P", &R::birthSizeDeathP),
          field("Birth Intensity Death P", &R::birthIntensityDeathP), field("Birth Spawn Death P", &R::birthSpawnDeathP),
          field("Birth Spawn Random P", &R::birthSpawnRandomP), field("Birth Spawn Min", &R::birthSpawnMin),
          field("Birth Spawn Max", &R::birthSpawnMax), field("Birth Spawn Ratio", &R::birthSpawnRatio),
          field("Birth Spawn Class Name 1", &R::birthSpawnClassName1),
          field("Birth Spawn Class Name 2", &R::birthSpawnClassName2)}},
    };
    return *table;
}

const enName kParticleRecords("ParticleRecords");
const enName kParticleRecord("ParticleRecord");
const enName kName("Name");

// Empty text and "Null" both mean no name.
enName nameOf(const enString* text) {
    // The order of the tests matters: the pointer is checked before it is used, and the first
    // character is read only once the string is known to have text.
    if (!text || !text->hasText() || !*text->c_str()) return enName();
    return enName(text->c_str());
}
}  // namespace

bool enParticleRecordsXml::read(const enXmlNode* element, const enXmlNode** stoppedAt) {
    if (!element || element->name != kParticleRecords) {
        // The element itself may be null here, so a caller must test stoppedAt before using it, as
        // makeGame() does.
        if (stoppedAt) *stoppedAt = element;
        return false;
    }
    for (const enXmlNode* c = element->firstChildNode(); c; c = c->nextSiblingNode()) {
        // A record enters the table only when it was read completely, so stopping at a bad one
        // leaves whole records behind.
        if (readRecord(c)) continue;
        if (stoppedAt) *stoppedAt = c;
        return false;
    }
    return true;
}

// Accepts fewer forms than enBrokerXml::readValue(): file names, string lists, two- and four-part
// vectors and objects are refused, and one such property fails its whole record. Flags, scope and
// group are not set because the broker lives only as long as readRecord().
bool enParticleRecordsXml::readValue(const enXmlNode* e, enBroker& broker) {
    enPropertyCodec codec;
    enName key;
    bool b;
    // The matrix has its own array because it needs 16 floats, while v holds just the three of a
    // vector.
    float f, v[3], m[16];
    int32_t i;
    enName n;
    enString s;
    if (codec.parseBool(e, key, b)) broker.setBool(key, b);
    else if (codec.parseFloat(e, key, f)) broker.setFloat(key, f);
    else if (codec.parseInt(e, key, i)) broker.setInt(key, i);
    else if (codec.parseName(e, key, n)) broker.setName(key, &n);
    else if (codec.parseMatrix(e, key, m)) broker.setMatrix(key, m);
    else if (codec.parseString(e, key, s)) broker.setStringFrom(key, s);
    else if (codec.parseVec3(e, key, v)) broker.setVec3(key, v);
    else return false;
    return true;
}

bool enParticleRecordsXml::readRecord(const enXmlNode* element) {
    // "Name" has to be the first attribute; a record that has it in a later place is refused.
    // writeRecord() adds it first to match.
    const enXmlNode::Attribute* first = element ? element->attribute(0) : nullptr;
    if (!element || element->name != kParticleRecord || !first || first->name != kName) return false;
    enParticleRecord record;
    record.name = enName(first->text.c_str());
    // A new broker for each record, so a property missing here cannot pick up the value of the
    // record before.
    enBroker values;
    // Two levels are read, groups and their properties, but only the property names count: a
    // property under another group is still found. One that the list does not know must still
    // parse, and is then ignored.
    for (const enXmlNode* group = element->firstChildNode(); group; group = group->nextSiblingNode())
        for (const enXmlNode* p = group->firstChildNode(); p; p = p->nextSiblingNode())
            if (!readValue(p, values)) return false;
    // A property the file lacks reads as the empty value, not as the record default.
    for (const Group& g : groups()) {
        for (const Field& f : g.fields) {
            const enName key(f.name);
            switch (f.kind) {
                case RESOURCE: {
                    // The pointer may be null when there is no such string; the resource is then
                    // made from an empty path.
                    const enString* text = values.getString(key);
                    record.*f.resource = enResourceRef::fromPath(text ? text->c_str() : "");
                    break;
                }
                case NAME: record.*f.nameField = nameOf(values.getString(key)); break;
                // Stored as exactly 1 or 0, whatever number stood in the member before it was
                // saved.
                case BOOL: record.*f.flag = values.getBool(key) ? 1 : 0; break;
                // An Impact Plane Enable of 5 is written as true, because it is not 0, and comes
                // back as 1.
                case BOOL_INT: record.*f.integer = values.getBool(key) ? 1 : 0; break;
                case INT: record.*f.integer = values.getInt(key); break;
                case FLOAT: record.*f.number = values.getFloat(key); break;
                // An array cannot be assigned, so the three floats are copied as bytes.
                case VEC3: std::memcpy(record.*f.vector, values.getVec3(key), sizeof(float) * 3); break;
            }
        }
    }
    // The last step, so a property that fails to parse leaves the table, and any older record of
    // this name, unchanged.
    enParticleRecords::instance().addOrReplace(record);
    return true;
}

// The caller owns the new element. Each listed property is written even when it is zero or empty,
// since the reader does not fall back on the record's default for one that is missing.
enXmlNode* enParticleRecordsXml::writeRecord(const enParticleRecord& record) {
    enPropertyCodec codec;
    enXmlNode* e = new enXmlNode(kParticleRecord);
    e->addAttribute(kName, record.name.text());
    for (const Group& g : groups()) {
        // appendChild() returns the added node, so the group is already part of the record while
        // its properties are filled in.
        enXmlNode* group = e->appendChild(new enXmlNode(enName(g.name)));
        for (const Field& f : g.fields) {
            const enName key(f.name);
            enXmlNode* p = nullptr;
            switch (f.kind) {
                case RESOURCE: {
                    const char* text = (record.*f.resource).getName();
                    // An empty reference or one without a name becomes empty text, which the
                    // reader passes to fromPath() as an empty path.
                    p = codec.makeString(key, (record.*f.resource).isEmpty() || !text ? "" : text);
                    break;
                }
                case NAME: {
                    const enName value = record.*f.nameField;
                    // Names are written as strings because readRecord() fetches them with
                    // getString(). A null name becomes empty text, which nameOf() turns back into
                    // a null name.
                    p = codec.makeString(key, value.isNull() || !value.text() ? "" : value.text());
                    break;
                }
                // BOOL and BOOL_INT give the same kind of element; only the type of the member
                // they are read from differs.
                case BOOL: p = codec.makeBool(key, record.*f.flag != 0); break;
                case BOOL_INT: p = codec.makeBool(key, record.*f.integer != 0); break;
                case INT: p = codec.makeInt(key, record.*f.integer); break;
                case FLOAT: p = codec.makeFloat(key, record.*f.number); break;
                case VEC3: p = codec.makeVec3(key, record.*f.vector); break;
            }
            group->appendChild(p);
        }
    }
    return e;
}

enXmlNode* enParticleRecordsXml::write() {
    enParticleRecords& table = enParticleRecords::instance();
    // Null lets makeTree() and saveParticleRecords() leave the element out instead of adding an
    // empty one.
    if (table.size() == 0) return nullptr;
    enXmlNode* e = new enXmlNode(kParticleRecords);
    for (const enParticleRecord& r : table.records()) e->appendChild(writeRecord(r));
    return e;
}
