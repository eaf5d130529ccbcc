// gaProgressRaceXmlData: names are written as their text and read back as names.
#include "gaPhysicsManager/gaProgressRaceXmlData.h"

#include <cmath>
#include <cstdio>

#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "gaPhysicsManager/gaRecordReader.h"

namespace {
// Turns a race's records into an element of named properties and back. Writing and reading share
// the name constants below, so a name changed here no longer finds the values in records already
// saved. Times and names are read through the two helpers, which assign only after a good read and
// so keep the member's current value otherwise. The best position and the locked flag go through a
// gaRecordReader over the same element, which reports malformed ones.
constexpr const char* kRaceTime = "Race Record Time";
constexpr const char* kRacePlayer = "Race Record Player";
constexpr const char* kRaceCar = "Race Record Car";
constexpr const char* kLapTime = "Lap Record Time";
constexpr const char* kLapPlayer = "Lap Record Player";
constexpr const char* kLapCar = "Lap Record Car";
constexpr const char* kBestPosition = "Best Position";
constexpr const char* kLocked = "Locked";

// Walks the element's V children and compares their N attribute without regard to case. It looks
// at neither type nor value, so readTime can tell a property that is there but unreadable from one
// that is missing. A null element holds nothing and gives false.
bool present(const enXmlNode* element, const char* property) {
    const enName v("V"), n("N");
    for (const enXmlNode* e = element ? element->firstChildNode() : nullptr; e; e = e->nextSiblingNode()) {
        const char* text = e->name == v ? e->findAttribute(n) : nullptr;
        if (text && enTextEqualsNoCase(text, property)) return true;
    }
    return false;
}

// A time that is there but does not read as a finite number is named; a missing one keeps the default quietly.
void readTime(enPropertyList& list, const char* property, float& out) {
    float value = 0.0f;
    const bool read = list.readFloat(property, value);
    if (!read && !present(list.element(), property)) return;
    // Two cases end here: a text that does not read, and one that reads as an infinity or NaN.
    // Since value is a local, out still holds its old number, 600.0 in a fresh record.
    if (!read || !std::isfinite(value)) {
        std::printf("%s: property \"%s\" is not a finite number; it keeps %.1f\n", gaProgressRaceXmlData::kClassName,
                    property, double(out));
        return;
    }
    out = value;
}

// Reads into a local first, so a failed read cannot wipe the name already held.
void readName(enPropertyList& list, const char* property, enName& out) {
    enName value;
    if (list.readStringAsName(property, value)) out = value;
}
}  // namespace

gaProgressRaceXmlData::gaProgressRaceXmlData() : enXmlData(kClassName) {}

enXmlData* gaProgressRaceXmlData::create() const { return new gaProgressRaceXmlData(); }

// The copy constructor carries all fields over, while create starts from the defaults; in both
// cases the caller receives a newly allocated object.
enXmlData* gaProgressRaceXmlData::clone() const { return new gaProgressRaceXmlData(*this); }

enXmlNode* gaProgressRaceXmlData::writeFields() const {
    enXmlNode* node = new enXmlNode(enName(kClassName));
    enPropertyList list(node);
    list.writeFloat(kRaceTime, raceRecordTime);
    list.writeNameText(kRacePlayer, raceRecordPlayer);
    list.writeNameText(kRaceCar, raceRecordCar);
    list.writeFloat(kLapTime, lapRecordTime);
    list.writeNameText(kLapPlayer, lapRecordPlayer);
    list.writeNameText(kLapCar, lapRecordCar);
    list.writeInt(kBestPosition, bestPosition);
    list.writeBool(kLocked, locked);
    return node;
}

void gaProgressRaceXmlData::readFields(const enXmlNode* element) {
    // The property list wants a mutable node; the cast is only for its constructor, as nothing but
    // reads follow.
    enPropertyList list(const_cast<enXmlNode*>(element));
    readTime(list, kRaceTime, raceRecordTime);
    readName(list, kRacePlayer, raceRecordPlayer);
    readName(list, kRaceCar, raceRecordCar);
    readTime(list, kLapTime, lapRecordTime);
    readName(list, kLapPlayer, lapRecordPlayer);
    readName(list, kLapCar, lapRecordCar);
    gaRecordReader reader(kClassName, element);
    reader.readInt(kBestPosition, bestPosition);
    reader.readBool(kLocked, locked);
}
