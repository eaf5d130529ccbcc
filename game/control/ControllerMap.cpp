// The pad maps' property elements, in file order.
#include "game/control/ControllerMap.h"

#include "engine/core/enControllerRecords.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

namespace {

// Both pad maps read and write the same way; only the set of fields differs.
template <typename Map> void writeCommon(enPropertyList& list, const Map& m, const char* exitName, int32_t exitValue) {
    list.writeInt("gearUpButton", m.gearUpButton);
    list.writeInt("gearDownButton", m.gearDownButton);
    list.writeInt("resetButton", m.resetButton);
    list.writeInt("rearViewButton", m.rearViewButton);
    list.writeInt("accelButton", m.accelButton);
    list.writeInt("brakeButton", m.brakeButton);
    list.writeInt("handBrakeButton", m.handBrakeButton);
    list.writeInt("reverseButton", m.reverseButton);
    list.writeInt("changeView", m.changeView);
    list.writeInt(exitName, exitValue);
    list.writeFloat("deadZone", m.deadZone);
    list.writeFloat("vibrationStrength", m.vibrationStrength);
}

template <typename Map> void readCommon(enPropertyList& list, Map& m, const char* exitName, int32_t& exitValue) {
    list.readInt("gearUpButton", m.gearUpButton);
    list.readInt("gearDownButton", m.gearDownButton);
    list.readInt("resetButton", m.resetButton);
    list.readInt("rearViewButton", m.rearViewButton);
    list.readInt("accelButton", m.accelButton);
    list.readInt("brakeButton", m.brakeButton);
    list.readInt("handBrakeButton", m.handBrakeButton);
    list.readInt("reverseButton", m.reverseButton);
    list.readInt("changeView", m.changeView);
    list.readInt(exitName, exitValue);
    list.readFloat("deadZone", m.deadZone);
    list.readFloat("vibrationStrength", m.vibrationStrength);
}

template <typename Map> void writeFlags(enPropertyList& list, const Map& m) {
    list.writeBool("useAnalogSteer", m.useAnalogSteer);
    list.writeBool("useAnalogBrake", m.useAnalogBrake);
    list.writeBool("useAnalogAccel", m.useAnalogAccel);
    list.writeBool("useDirectionGear", m.useDirectionGear);
    list.writeBool("useLeftHandedAxes", m.useLeftHandedAxes);
}

template <typename Map> void readFlags(enPropertyList& list, Map& m) {
    list.readBool("useAnalogSteer", m.useAnalogSteer);
    list.readBool("useAnalogBrake", m.useAnalogBrake);
    list.readBool("useAnalogAccel", m.useAnalogAccel);
    list.readBool("useDirectionGear", m.useDirectionGear);
    list.readBool("useLeftHandedAxes", m.useLeftHandedAxes);
}

}  // namespace

enXmlNode* ControllerMapXbox::writeFields() const {
    enXmlNode* node = new enXmlNode(typeName);
    enPropertyList list(node);
    writeFlags(list, *this);
    list.writeBool("useSameAxes", useSameAxes);
    writeCommon(list, *this, "enterExitVehicle", enterExitVehicle);
    return node;
}

void ControllerMapXbox::readFields(const enXmlNode* element) {
    enPropertyList list(const_cast<enXmlNode*>(element));
    readFlags(list, *this);
    list.readBool("useSameAxes", useSameAxes);
    readCommon(list, *this, "enterExitVehicle", enterExitVehicle);
}

enXmlNode* ControllerMapPS2::writeFields() const {
    enXmlNode* node = new enXmlNode(typeName);
    enPropertyList list(node);
    writeFlags(list, *this);
    writeCommon(list, *this, "exitVehicleButton", exitVehicleButton);
    return node;
}

void ControllerMapPS2::readFields(const enXmlNode* element) {
    const bool zeroOnMiss = enPropertyList::zeroOnMiss();
    enPropertyList::setZeroOnMiss(false);
    enPropertyList list(const_cast<enXmlNode*>(element));
    readFlags(list, *this);
    readCommon(list, *this, "exitVehicleButton", exitVehicleButton);
    enPropertyList::setZeroOnMiss(zeroOnMiss);
}

enXmlData* makeControllerMap() { return new ControllerMap(); }
enXmlData* makeControllerMapPS2() { return new ControllerMapPS2(); }
enXmlData* makeControllerMapXbox() { return new ControllerMapXbox(); }
