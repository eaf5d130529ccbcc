// gaProgressRaceXmlData: names are written as their text and read back as names.
#include "gaPhysicsManager/gaProgressRaceXmlData.h"

#include <cmath>
#include <cstdio>

#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "gaPhysicsManager/gaRecordReader.h"

namespace {
constexpr const char* kRaceTime = "Race Record Time";
constexpr const char* kRacePlayer = "Race Record Player";
constexpr const char* kRaceCar = "Race Record Car";
constexpr const char* kLapTime = "Lap Record Time";
constexpr const char* kLapPlayer = "Lap Record Player";
constexpr const char* kLapCar = "Lap Record Car";
constexpr const char* kBestPosition = "Best Position";
constexpr const char* kLocked = "Locked";

void readTime(enPropertyList& list, const char* property, float& out) {
    float value = 0.0f;
    if (!list.readFloat(property, value)) return;
    if (!std::isfinite(value)) {
        std::printf("%s: property \"%s\" is not a finite number; it keeps %.1f\n", gaProgressRaceXmlData::kClassName,
                    property, double(out));
        return;
    }
    out = value;
}

void readName(enPropertyList& list, const char* property, enName& out) {
    enName value;
    if (list.readStringAsName(property, value)) out = value;
}
}  // namespace

gaProgressRaceXmlData::gaProgressRaceXmlData() : enXmlData(kClassName) {}

enXmlData* gaProgressRaceXmlData::create() const { return new gaProgressRaceXmlData(); }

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
