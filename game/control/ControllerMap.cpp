// The pad maps' property elements, in file order.
#include "game/control/ControllerMap.h"

#include "engine/core/enControllerRecords.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

namespace {

// One walk over the fields serves both directions; only the set of fields differs between the maps.
struct Writer {
    // Held by reference, so the list must outlive the writer; the callers below build both within
    // one function.
    enPropertyList& list;
    void operator()(const char* name, bool value) { list.writeBool(name, value); }
    void operator()(const char* name, int32_t value) { list.writeInt(name, value); }
    void operator()(const char* name, float value) { list.writeFloat(name, value); }
};

// The outputs are non-const references, so a field binds only to the overload of its exact type; a
// field of another type fails to compile instead of being converted.
struct Reader {
    enPropertyList& list;
    void operator()(const char* name, bool& out) { list.readBool(name, out); }
    void operator()(const char* name, int32_t& out) { list.readInt(name, out); }
    void operator()(const char* name, float& out) { list.readFloat(name, out); }
};

// Map is deduced as const when writing and non-const when reading, which lets one body serve both.
// The order of the calls is the order of the elements in the file.
template <typename Io, typename Map> void flags(Io&& io, Map& m) {
    io("useAnalogSteer", m.useAnalogSteer);
    io("useAnalogBrake", m.useAnalogBrake);
    io("useAnalogAccel", m.useAnalogAccel);
    io("useDirectionGear", m.useDirectionGear);
    io("useLeftHandedAxes", m.useLeftHandedAxes);
}

// The exit button comes in as a name and a value because the two maps call it differently, while
// its place before deadZone is the same.
template <typename Io, typename Map, typename Exit> void buttons(Io&& io, Map& m, const char* exitName, Exit& exitValue) {
    io("gearUpButton", m.gearUpButton);
    io("gearDownButton", m.gearDownButton);
    io("resetButton", m.resetButton);
    io("rearViewButton", m.rearViewButton);
    io("accelButton", m.accelButton);
    io("brakeButton", m.brakeButton);
    io("handBrakeButton", m.handBrakeButton);
    io("reverseButton", m.reverseButton);
    io("changeView", m.changeView);
    io(exitName, exitValue);
    io("deadZone", m.deadZone);
    io("vibrationStrength", m.vibrationStrength);
}

template <typename Io, typename Map> void xboxFields(Io&& io, Map& m) {
    flags(io, m);
    // This flag exists in the Xbox map alone and sits between the shared flags and the buttons.
    io("useSameAxes", m.useSameAxes);
    buttons(io, m, "enterExitVehicle", m.enterExitVehicle);
}

template <typename Io, typename Map> void ps2Fields(Io&& io, Map& m) {
    flags(io, m);
    buttons(io, m, "exitVehicleButton", m.exitVehicleButton);
}

}  // namespace

enXmlNode* ControllerMapXbox::writeFields() const {
    enXmlNode* node = new enXmlNode(typeName);
    enPropertyList list(node);
    xboxFields(Writer{list}, *this);
    return node;
}

// A missing button therefore ends up as 0, not as its default of -1, unlike in the PS2 map.
void ControllerMapXbox::readFields(const enXmlNode* element) {
    enPropertyList list(const_cast<enXmlNode*>(element));
    xboxFields(Reader{list}, *this);
}

enXmlNode* ControllerMapPS2::writeFields() const {
    enXmlNode* node = new enXmlNode(typeName);
    enPropertyList list(node);
    ps2Fields(Writer{list}, *this);
    return node;
}

void ControllerMapPS2::readFields(const enXmlNode* element) {
    // The switch is shared by all property lists, so its previous state is saved here and put back
    // after the read; otherwise later reads of other records would also keep old values. With it
    // off, a new map that lacks "gearUpButton" still holds -1.
    const bool zeroOnMiss = enPropertyList::zeroOnMiss();
    enPropertyList::setZeroOnMiss(false);
    enPropertyList list(const_cast<enXmlNode*>(element));
    ps2Fields(Reader{list}, *this);
    enPropertyList::setZeroOnMiss(zeroOnMiss);
}

// The three factories return a new record with its default values through the base type.
enXmlData* makeControllerMap() { return new ControllerMap(); }
enXmlData* makeControllerMapPS2() { return new ControllerMapPS2(); }
enXmlData* makeControllerMapXbox() { return new ControllerMapXbox(); }
