// gaVehicleDescriptorXml: one table drives writing, reading and both conversions, so no element can be missed.
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "gaPhysicsManager/gaRecordReader.h"
#include "gaPhysicsManager/gaVehicleParams.h"

namespace {
constexpr const char* kClassName = "gaVehicleDescriptorXml";
constexpr int32_t kMaxList = gaVehicleParams::kMaxListEntries;

// Says how fillFrom and applyTo move an element's value: FIELD goes through the field pointer, the
// axle roles through kAxleFields, the list roles by listIndex into an engine list, and the two
// counts stand for list lengths. DRIVER_POS is moved by neither.
enum Role : int32_t { FIELD, DRIVER_POS, TORQUE_X, TORQUE_Y, GEAR_RATIO, CHANGE_UP, CHANGE_DOWN, TORQUE_COUNT, GEAR_COUNT,
                     FRONT_AXLE, REAR_AXLE };

// One row of the table. Its position there is also the index of its value in m_slots, so no slot
// index is stored. listIndex is the list entry for list roles and the kAxleFields entry for axle
// roles.
struct Element {
    char name[40];
    gaVehicleDescriptorXml::Type type;
    Role role;
    int32_t listIndex;
    // Null for the other roles; fillFrom and applyTo call it without a test, so a FIELD row must
    // have one.
    void* (*field)(gaVehicleParams&);  // for FIELD
};

// Makes a captureless lambda, which converts to the plain function pointer in Element. The address
// loses its type as void* and is cast back by the row's Type, so FLOAT must go with a float, INT
// with an int32_t, BOOL with a bool and VEC3 with three floats in a row.
#define GA_F(expr) [](gaVehicleParams& p) -> void* { return &(expr); }

void add(std::vector<Element>& t, const char* name, gaVehicleDescriptorXml::Type type, void* (*field)(gaVehicleParams&),
         Role role = FIELD, int32_t listIndex = 0) {
    Element e{};
    // The name is copied because addList and addAxle pass a local buffer that is gone after the
    // call; text past 39 characters would be cut.
    std::snprintf(e.name, sizeof e.name, "%s", name);
    e.type = type;
    e.role = role;
    e.listIndex = listIndex;
    e.field = field;
    t.push_back(e);
}

// Adds a FLOAT row for each possible entry, used or not, so the table's size does not depend on
// the car: the stem "GearRatio" gives "GearRatio0" to "GearRatio15".
void addList(std::vector<Element>& t, const char* stem, Role role) {
    for (int32_t i = 0; i < kMaxList; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "%s%d", stem, i);
        add(t, name, gaVehicleDescriptorXml::FLOAT, nullptr, role, i);
    }
}

struct AxleField {
    const char* name;
    float gaAxleParams::* member;
};

// Each axle element is "Front" or "Rear" and one of these; its list index picks the entry.
constexpr AxleField kAxleFields[] = {
    {"UnsprungMass", &gaAxleParams::UnsprungMass},
    {"WheelMOI", &gaAxleParams::WheelMOI},
    {"AntiDiveCoeff", &gaAxleParams::AntiDiveCoeff},
    {"MaxBounce", &gaAxleParams::MaxBounce},
    {"MaxDroop", &gaAxleParams::MaxDroop},
    {"BounceClamp", &gaAxleParams::BounceClamp},
    {"DroopClamp", &gaAxleParams::DroopClamp},
    {"SpringArmRatio", &gaAxleParams::SpringArmRatio},
    {"DamperArmRatio", &gaAxleParams::DamperArmRatio},
    {"ToeVsLong", &gaAxleParams::ToeVsLong},
    {"SteerVsLat", &gaAxleParams::SteerVsLat},
    {"SteerVsMoment", &gaAxleParams::SteerVsMoment},
    {"ToeVsBounce", &gaAxleParams::ToeVsBounce},
    {"CamberVsJounce", &gaAxleParams::CamberVsJounce},
    {"RideHeight", &gaAxleParams::RideHeight},
    {"SpringRate", &gaAxleParams::SpringRate},
    {"DamperRate", &gaAxleParams::DamperRate},
    {"RollStiffness", &gaAxleParams::RollStiffness},
    {"ToeIn", &gaAxleParams::ToeIn},
    {"Camber", &gaAxleParams::Camber},
    {"WheelDamping", &gaAxleParams::WheelDamping},
    {"WaterDamping", &gaAxleParams::WaterDamping},
    {"SuspAppPointOffSetLat", &gaAxleParams::SuspAppPointOffSetLat},
    {"SuspAppPointOffSetLong", &gaAxleParams::SuspAppPointOffSetLong},
    {"SuspAppPointOffSetVert", &gaAxleParams::SuspAppPointOffSetVert},
};

// Keeps the position in kAxleFields as the list index, which axleField uses to find the member
// again. Entry 0 gives "FrontUnsprungMass" or "RearUnsprungMass".
void addAxle(std::vector<Element>& t, bool front) {
    for (int32_t i = 0; i < int32_t(std::size(kAxleFields)); ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "%s%s", front ? "Front" : "Rear", kAxleFields[i].name);
        add(t, name, gaVehicleDescriptorXml::FLOAT, nullptr, front ? FRONT_AXLE : REAR_AXLE, i);
    }
}

// Built once, on the first call, and not changed afterwards, so row numbers and name pointers stay
// valid. The rows must number exactly kElementCount, as loops run to the table's size while
// indexing m_slots: 65 single rows, 5 lists of 16 and 2 axles of 25 make 195.
const std::vector<Element>& table() {
    static const std::vector<Element> t = [] {
        using T = gaVehicleDescriptorXml::Type;
        std::vector<Element> t;
        add(t, "Bonnet Cam", T::VEC3, GA_F(p.BonnetCam));
        // Has no field pointer: the value is read, written and reachable by name, but fillFrom and
        // applyTo pass it over.
        add(t, "Driver Pos", T::VEC3, nullptr, DRIVER_POS);
        add(t, "Pipe Pos 1", T::VEC3, GA_F(p.PipePos1));
        add(t, "Pipe Pos 2", T::VEC3, GA_F(p.PipePos2));
        add(t, "Length", T::FLOAT, GA_F(p.Length));
        add(t, "Width", T::FLOAT, GA_F(p.Width));
        add(t, "Height", T::FLOAT, GA_F(p.Height));
        add(t, "WheelBase", T::FLOAT, GA_F(p.WheelBase));
        add(t, "TrackWidthFront", T::FLOAT, GA_F(p.TrackWidthFront));
        add(t, "TrackWidthRear", T::FLOAT, GA_F(p.TrackWidthRear));
        add(t, "WheelBaseOffset", T::FLOAT, GA_F(p.WheelBaseOffset));
        add(t, "TrackWidthFrontOffset", T::FLOAT, GA_F(p.TrackWidthFrontOffset));
        add(t, "TrackWidthRearOffset", T::FLOAT, GA_F(p.TrackWidthRearOffset));
        add(t, "WheelRadiusFront", T::FLOAT, GA_F(p.WheelRadiusFront));
        add(t, "WheelRadiusRear", T::FLOAT, GA_F(p.WheelRadiusRear));
        add(t, "TotalMass", T::FLOAT, GA_F(p.TotalMass));
        add(t, "RgyrX", T::FLOAT, GA_F(p.RgyrX));
        add(t, "RgyrY", T::FLOAT, GA_F(p.RgyrY));
        add(t, "RgyrZ", T::FLOAT, GA_F(p.RgyrZ));
        add(t, "UseCuboidMOI", T::BOOL, GA_F(p.UseCuboidMOI));
        add(t, "COGOffSetX", T::FLOAT, GA_F(p.COGOffSetX));
        add(t, "COGOffsetY", T::FLOAT, GA_F(p.COGOffsetY));
        add(t, "COGOffsetZ", T::FLOAT, GA_F(p.COGOffsetZ));
        add(t, "HandBrakeTorque", T::FLOAT, GA_F(p.HandBrakeTorque));
        add(t, "BrakeTorqueFront", T::FLOAT, GA_F(p.BrakeTorqueFront));
        add(t, "BrakeTorqueRear", T::FLOAT, GA_F(p.BrakeTorqueRear));
        add(t, "HasABS", T::BOOL, GA_F(p.HasABS));
        add(t, "ABSOnset", T::FLOAT, GA_F(p.ABSOnset));
        add(t, "RollingDrag", T::FLOAT, GA_F(p.RollingDrag));
        add(t, "DragCoeff", T::FLOAT, GA_F(p.DragCoeff));
        add(t, "AerodynamicDragCoeff", T::FLOAT, GA_F(p.AerodynamicDragCoeff));
        add(t, "MinAerodynamicDownForceSpeed", T::FLOAT, GA_F(p.MinAerodynamicDownForceSpeed));
        add(t, "MaxAerodynamicDownForceSpeed", T::FLOAT, GA_F(p.MaxAerodynamicDownForceSpeed));
        add(t, "AerodynamicDownForceCoeff", T::FLOAT, GA_F(p.AerodynamicDownForceCoeff));
        add(t, "Restitution", T::FLOAT, GA_F(p.Restitution));
        add(t, "SlidingFriction", T::FLOAT, GA_F(p.SlidingFriction));
        add(t, "Gravity", T::FLOAT, GA_F(p.Gravity));
        add(t, "MinSpeed", T::FLOAT, GA_F(p.MinSpeed));
        add(t, "MaxSpeed", T::FLOAT, GA_F(p.MaxSpeed));
        add(t, "SteerScale", T::FLOAT, GA_F(p.SteerScale));
        add(t, "MaxSteer", T::FLOAT, GA_F(p.MaxSteer));
        add(t, "SteerOffset", T::FLOAT, GA_F(p.SteerOffset));
        add(t, "DriveShaftInertia", T::FLOAT, GA_F(p.engine.DriveShaftInertia));
        add(t, "EngineInertia", T::FLOAT, GA_F(p.engine.EngineInertia));
        add(t, "RevLimit", T::FLOAT, GA_F(p.engine.RevLimit));
        add(t, "IdleRevs", T::FLOAT, GA_F(p.engine.IdleRevs));
        add(t, "GearRatioDiff", T::FLOAT, GA_F(p.engine.GearRatioDiff));
        add(t, "PeakTorque", T::FLOAT, GA_F(p.engine.PeakTorque));
        add(t, "CentreLSDBias", T::FLOAT, GA_F(p.engine.CentreLSDBias));
        add(t, "FrontLSDBias", T::FLOAT, GA_F(p.engine.FrontLSDBias));
        add(t, "RearLSDBias", T::FLOAT, GA_F(p.engine.RearLSDBias));
        add(t, "BrakeBias", T::FLOAT, GA_F(p.engine.BrakeBias));
        add(t, "DriveType", T::INT, GA_F(p.engine.DriveType));
        add(t, "TyreEra", T::INT, GA_F(p.TyreEra));
        add(t, "TyreNo", T::INT, GA_F(p.TyreNo));
        add(t, "TorqueEntries", T::INT, nullptr, TORQUE_COUNT);
        // The stem "TorqueValue" carries the curve's x and "TorqueEntry" its y, so entry k of both
        // together makes one point.
        addList(t, "TorqueValue", TORQUE_X);
        addList(t, "TorqueEntry", TORQUE_Y);
        add(t, "Gears", T::INT, nullptr, GEAR_COUNT);
        addList(t, "GearRatio", GEAR_RATIO);
        add(t, "AutoGears", T::BOOL, GA_F(p.engine.AutoGears));
        addList(t, "ChangeUpRevs", CHANGE_UP);
        addList(t, "ChangeDownRevs", CHANGE_DOWN);
        add(t, "EngineDamping", T::FLOAT, GA_F(p.engine.EngineDamping));
        add(t, "LiftOffEngineDamping", T::FLOAT, GA_F(p.engine.LiftOffEngineDamping));
        add(t, "MaxClutchTorque", T::FLOAT, GA_F(p.engine.MaxClutchTorque));
        add(t, "ClutchSwitchTime", T::INT, GA_F(p.engine.ClutchSwitchTime));
        add(t, "HasTACS", T::BOOL, GA_F(p.engine.HasTACS));
        add(t, "TractionControlPowerReduction", T::FLOAT, GA_F(p.engine.TractionControlPowerReduction));
        add(t, "TractionControlOnset", T::FLOAT, GA_F(p.engine.TractionControlOnset));
        addAxle(t, true);
        addAxle(t, false);
        return t;
    }();
    return t;
}

// Returns a reference into the set, so fillFrom reads and applyTo writes through the same lookup.
// Any role but REAR_AXLE picks the front axle, so call it for the two axle roles only.
float& axleField(gaVehicleParams& p, const Element& e) {
    gaAxleParams& axle = e.role == REAR_AXLE ? p.rearAxle : p.frontAxle;
    return axle.*kAxleFields[e.listIndex].member;
}

// Only 16 entries of each list exist: a count outside 0..16 would index past them.
int32_t clampedCount(const char* element, int32_t count) {
    // A count in range passes silently; 20 becomes 16 and -3 becomes 0, each with a message naming
    // the element.
    if (count >= 0 && count <= kMaxList) return count;
    const int32_t clamped = std::clamp(count, 0, kMaxList);
    std::printf("%s: element \"%s\" is %d, outside 0..%d; using %d\n", kClassName, element, count, kMaxList, clamped);
    return clamped;
}
}  // namespace

gaVehicleDescriptorXml::gaVehicleDescriptorXml() : enXmlData(kClassName) {
    // Slots start as zero, so a new record differs from an all-zero one in this element alone. The
    // index is used without a test, so the name must stay in the table.
    m_slots[findElement("TyreEra")].i = 5;
}

enXmlData* gaVehicleDescriptorXml::create() const { return new gaVehicleDescriptorXml(); }

enXmlData* gaVehicleDescriptorXml::clone() const { return new gaVehicleDescriptorXml(*this); }

const char* gaVehicleDescriptorXml::elementName(int32_t index) {
    return index >= 0 && index < kElementCount ? table()[size_t(index)].name : nullptr;
}

gaVehicleDescriptorXml::Type gaVehicleDescriptorXml::elementType(int32_t index) {
    return index >= 0 && index < kElementCount ? table()[size_t(index)].type : FLOAT;
}

// Compares row by row without regard to case, and the first match wins. Loops over the whole
// record go by row number instead and avoid this search.
int32_t gaVehicleDescriptorXml::findElement(const char* name) {
    if (!name) return -1;
    const std::vector<Element>& t = table();
    for (size_t i = 0; i < t.size(); ++i)
        if (enTextEqualsNoCase(t[i].name, name)) return int32_t(i);
    return -1;
}

// The single gate of the named getters and setters: a known name asked for with the wrong type
// gives null just like an unknown one, so "Gears" through getFloat reads 0 even when the count is
// 5.
gaVehicleDescriptorXml::Slot* gaVehicleDescriptorXml::slot(const char* element, Type type) {
    const int32_t i = findElement(element);
    return i >= 0 && table()[size_t(i)].type == type ? &m_slots[i] : nullptr;
}

const gaVehicleDescriptorXml::Slot* gaVehicleDescriptorXml::slot(const char* element, Type type) const {
    return const_cast<gaVehicleDescriptorXml*>(this)->slot(element, type);
}

float gaVehicleDescriptorXml::getFloat(const char* element) const {
    const Slot* s = slot(element, FLOAT);
    return s ? s->v[0] : 0.0f;
}
int32_t gaVehicleDescriptorXml::getInt(const char* element) const {
    const Slot* s = slot(element, INT);
    return s ? s->i : 0;
}
bool gaVehicleDescriptorXml::getBool(const char* element) const {
    const Slot* s = slot(element, BOOL);
    return s && s->b;
}
// Returns a pointer into the record, valid while the record lives and showing later changes, or
// one to a shared zero vector when the lookup fails. No copy is made.
const float* gaVehicleDescriptorXml::getVec3(const char* element) const {
    static const float zero[3] = {0, 0, 0};
    const Slot* s = slot(element, VEC3);
    return s ? s->v : zero;
}
void gaVehicleDescriptorXml::setFloat(const char* element, float value) {
    if (Slot* s = slot(element, FLOAT)) s->v[0] = value;
}
void gaVehicleDescriptorXml::setInt(const char* element, int32_t value) {
    if (Slot* s = slot(element, INT)) s->i = value;
}
void gaVehicleDescriptorXml::setBool(const char* element, bool value) {
    if (Slot* s = slot(element, BOOL)) s->b = value;
}
void gaVehicleDescriptorXml::setVec3(const char* element, const float* value) {
    if (Slot* s = slot(element, VEC3))
        for (int k = 0; k < 3; ++k) s->v[k] = value[k];
}

// Walks the table and m_slots side by side and returns a new node to the caller. List entries past
// the counts are written too, so the set of elements is the same for every car.
enXmlNode* gaVehicleDescriptorXml::writeFields() const {
    enXmlNode* node = new enXmlNode(enName(kClassName));
    enPropertyList list(node);
    const std::vector<Element>& t = table();
    for (size_t i = 0; i < t.size(); ++i) {
        const Slot& s = m_slots[i];
        switch (t[i].type) {
            case VEC3: list.writeVec3(t[i].name, s.v); break;
            case FLOAT: list.writeFloat(t[i].name, s.v[0]); break;
            case INT: list.writeInt(t[i].name, s.i); break;
            case BOOL: list.writeBool(t[i].name, s.b); break;
        }
    }
    return node;
}

void gaVehicleDescriptorXml::readFields(const enXmlNode* element) {
    gaRecordReader reader(kClassName, element);
    const std::vector<Element>& t = table();
    for (size_t i = 0; i < t.size(); ++i) {
        Slot& s = m_slots[i];
        switch (t[i].type) {
            case VEC3: reader.readVec3(t[i].name, s.v); break;
            case FLOAT: reader.readFloat(t[i].name, s.v[0]); break;
            case INT:
                reader.readInt(t[i].name, s.i);
                // Clamped while reading, so getInt already gives a count that fits the lists;
                // other INT elements are kept as read.
                if (t[i].role == TORQUE_COUNT || t[i].role == GEAR_COUNT) s.i = clampedCount(t[i].name, s.i);
                break;
            case BOOL: reader.readBool(t[i].name, s.b); break;
        }
    }
    // A good read clears the mark left by an earlier bad one. applyTo tests this text for null, so
    // a null here lets the record past its first check.
    m_rejected.assign(reader.ok() ? nullptr : reader.firstBad());
}

void gaVehicleDescriptorXml::fillFrom(const gaVehicleParams& source) {
    gaVehicleParams& p = const_cast<gaVehicleParams&>(source);  // the field table answers non-const pointers; only read here
    const std::vector<Element>& t = table();
    const gaEngineParams& e = p.engine;
    // Both counts come from the real list lengths, not from the set's TorqueEntries and Gears
    // fields, so the indexing below stays inside the lists even if those fields disagree.
    const int32_t points = e.torqueCurve.count();
    const int32_t gears = int32_t(e.GearRatio.size());
    for (size_t i = 0; i < t.size(); ++i) {
        const Element& el = t[i];
        Slot& s = m_slots[i];
        const int32_t k = el.listIndex;
        switch (el.role) {
            case FRONT_AXLE:
            case REAR_AXLE: s.v[0] = axleField(p, el); break;
            case FIELD:
                if (el.type == VEC3) std::copy_n(static_cast<const float*>(el.field(p)), 3, s.v);
                else if (el.type == FLOAT) s.v[0] = *static_cast<const float*>(el.field(p));
                else if (el.type == INT) s.i = *static_cast<const int32_t*>(el.field(p));
                else s.b = *static_cast<const bool*>(el.field(p));
                break;
            case DRIVER_POS: break;
            case TORQUE_COUNT: s.i = points; break;
            case GEAR_COUNT: s.i = gears; break;
            case TORQUE_X: if (k < points) s.v[0] = e.torqueCurve.points[size_t(k)].x; break;
            case TORQUE_Y: if (k < points) s.v[0] = e.torqueCurve.points[size_t(k)].y; break;
            // An entry beyond the list is left alone: refilling a six-gear record from a five-gear
            // set leaves "GearRatio5" as it was, and applyTo skips it because the count is now 5.
            case GEAR_RATIO: if (k < gears) s.v[0] = e.GearRatio[size_t(k)]; break;
            // The gear count is the length of GearRatio, and the shift lists may be shorter, hence
            // the second test. An entry they lack keeps the slot's earlier value, which is 0 in a
            // new record.
            case CHANGE_UP: if (k < gears && k < int32_t(e.ChangeUpRevs.size())) s.v[0] = e.ChangeUpRevs[size_t(k)]; break;
            case CHANGE_DOWN: if (k < gears && k < int32_t(e.ChangeDownRevs.size())) s.v[0] = e.ChangeDownRevs[size_t(k)]; break;
        }
    }
}

// Works in two passes, first the refusals and then the writing. Both returns of false must stay
// ahead of the first change to p, or a refused record would leave the set half changed.
bool gaVehicleDescriptorXml::applyTo(gaVehicleParams& p) const {
    if (m_rejected.text()) {
        std::printf("%s: not applied: element \"%s\" was malformed\n", kClassName, m_rejected.c_str());
        return false;
    }
    const std::vector<Element>& t = table();
    for (size_t i = 0; i < t.size(); ++i) {
        const Slot& s = m_slots[i];
        // Worked out for each row but counted only for VEC3 and FLOAT. Entries past the counts are
        // tested too, so a NaN in "GearRatio15" refuses even a five-gear record.
        const bool finite = t[i].type == VEC3 ? std::isfinite(s.v[0]) && std::isfinite(s.v[1]) && std::isfinite(s.v[2])
                                              : std::isfinite(s.v[0]);
        if ((t[i].type == VEC3 || t[i].type == FLOAT) && !finite) {
            std::printf("%s: not applied: element \"%s\" is not a finite number\n", kClassName, t[i].name);
            return false;
        }
    }
    gaEngineParams& e = p.engine;
    // Clamped again here because setInt and fillFrom store a count as it comes; a larger one would
    // make the lists longer than the sixteen elements that fill them.
    const int32_t points = clampedCount("TorqueEntries", getInt("TorqueEntries"));
    const int32_t gears = clampedCount("Gears", getInt("Gears"));
    // The lists are sized and zeroed before the loop, so its indexed writes have a place to go and
    // nothing of the set's earlier lists remains. TorqueEntries and Gears are set along with them
    // to keep counts and lengths equal.
    e.torqueCurve.points.assign(size_t(points), gaLinearCurve::Point{0.0f, 0.0f});
    e.TorqueEntries = points;
    e.GearRatio.assign(size_t(gears), 0.0f);
    e.ChangeUpRevs.assign(size_t(gears), 0.0f);
    e.ChangeDownRevs.assign(size_t(gears), 0.0f);
    e.Gears = gears;
    for (size_t i = 0; i < t.size(); ++i) {
        const Element& el = t[i];
        const Slot& s = m_slots[i];
        const int32_t k = el.listIndex;
        switch (el.role) {
            case FRONT_AXLE:
            case REAR_AXLE: axleField(p, el) = s.v[0]; break;
            case FIELD:
                if (el.type == VEC3) std::copy_n(s.v, 3, static_cast<float*>(el.field(p)));
                else if (el.type == FLOAT) *static_cast<float*>(el.field(p)) = s.v[0];
                else if (el.type == INT) *static_cast<int32_t*>(el.field(p)) = s.i;
                else *static_cast<bool*>(el.field(p)) = s.b;
                break;
            // The counts were dealt with before the loop, and the driver position is left out as
            // in fillFrom.
            case DRIVER_POS:
            case TORQUE_COUNT:
            case GEAR_COUNT: break;
            // With three points only entries 0 to 2 reach the curve; the later elements are passed
            // over without a message.
            case TORQUE_X: if (k < points) e.torqueCurve.points[size_t(k)].x = s.v[0]; break;
            case TORQUE_Y: if (k < points) e.torqueCurve.points[size_t(k)].y = s.v[0]; break;
            case GEAR_RATIO: if (k < gears) e.GearRatio[size_t(k)] = s.v[0]; break;
            case CHANGE_UP: if (k < gears) e.ChangeUpRevs[size_t(k)] = s.v[0]; break;
            case CHANGE_DOWN: if (k < gears) e.ChangeDownRevs[size_t(k)] = s.v[0]; break;
        }
    }
    return true;
}
