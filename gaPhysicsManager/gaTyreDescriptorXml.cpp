// gaTyreDescriptorXml: 37 "FL" elements in a fixed order, fetched by group and tyre name from the broker.
#include "gaPhysicsManager/gaTyreDescriptorXml.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/enBroker.h"
#include "engine/core/enName.h"
#include "gaPhysicsManager/gaFloatElements.h"

namespace {
// This name is both the type given to the base class constructor and the type fetch asks the
// broker for, so the two have to stay the same string.
constexpr const char* kClassName = "gaTyreDescriptorXml";

// A name's position here is the index of its value in m_values and of its entry in kParamIndex, so
// inserting or moving a name means changing that table and gaTyreParams too.
constexpr const char* kNames[gaTyreDescriptorXml::kValueCount] = {
    "FrontPeakMu", "FrontSoftRating", "FrontIceRating", "FrontWetRating", "FrontScaleFactor", "FrontCorneringCoeff",
    "FrontCorneringCoeffGradient", "FrontPneumaticTrailCoeff", "FrontCamberStiffness", "FrontLongitudinalStiffness",
    "FrontInflationStiffness", "FrontInflationStiffnessDamping",
    "RearPeakMu", "RearSoftRating", "RearIceRating", "RearWetRating", "RearScaleFactor", "RearCorneringCoeff",
    "RearCorneringCoeffGradient", "RearPneumaticTrailCoeff", "RearCamberStiffness", "RearLongitudinalStiffness",
    "RearInflationStiffness", "RearInflationStiffnessDamping",
    "DriftPeakMu", "DriftScaleFactor", "DriftCorneringCoeff", "DriftCorneringCoeffGradient", "DriftPneumaticTrailCoeff",
    "DriftLongitudinalStiffness",
    "DoughnutPeakMuReduction", "HandbrakePeakMuReduction", "DoughnutCornerGradient", "DoughnutMaxSpeed",
    "CornerReduction", "SurfaceVelocityRetardation", "BurnoutForce",
};
// Where each descriptor value lands in the tyre parameter record: the two reductions trade places.
constexpr int32_t kParamIndex[gaTyreDescriptorXml::kValueCount] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
    19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 30, 32, 33, 34, 35, 36,
};
constexpr gaFloatElements kElements{kClassName, kNames, gaTyreDescriptorXml::kValueCount};
}  // namespace

gaTyreDescriptorXml::gaTyreDescriptorXml() : enXmlData(kClassName) {}

enXmlData* gaTyreDescriptorXml::create() const { return new gaTyreDescriptorXml(); }
// The copy carries the rejected flag along with the values, so a clone of a rejected record is
// refused by copyTo as well.
enXmlData* gaTyreDescriptorXml::clone() const { return new gaTyreDescriptorXml(*this); }

const char* gaTyreDescriptorXml::valueName(int32_t index) { return kElements.name(index); }

int32_t gaTyreDescriptorXml::findValue(const char* name) { return kElements.find(name); }

enXmlNode* gaTyreDescriptorXml::writeFields() const { return kElements.write(m_values); }

// The flag reflects the latest read only: a good read after a bad one makes the record usable
// again.
void gaTyreDescriptorXml::readFields(const enXmlNode* element) { m_rejected = !kElements.read(element, m_values); }

bool gaTyreDescriptorXml::copyTo(gaTyreParams& out) const {
    if (m_rejected) {
        std::printf("%s: not used: its last read met a malformed element\n", kClassName);
        return false;
    }
    // setValue stores whatever it is given and leaves the flag alone, so finiteness is checked
    // here too, before anything is written to out.
    for (int32_t i = 0; i < kValueCount; ++i) {
        if (!std::isfinite(m_values[i])) {
            std::printf("%s: not used: element \"%s\" is not finite\n", kClassName, kNames[i]);
            return false;
        }
    }
    float values[kValueCount];
    // For example, DoughnutPeakMuReduction at index 30 goes to slot 31 and
    // HandbrakePeakMuReduction at 31 goes to slot 30; the other values keep their index.
    for (int32_t i = 0; i < kValueCount; ++i) values[kParamIndex[i]] = m_values[i];
    // The raw copy relies on gaTyreParams being exactly 37 packed floats in slot order, of which
    // the header's static_assert checks only the size.
    std::memcpy(&out, values, sizeof out);
    return true;
}

bool gaTyreDescriptorXml::fetch(const char* group, const char* name, gaTyreParams& out) {
    char key[256];
    std::snprintf(key, sizeof key, "Tyres/%s/%s", group ? group : "", name ? name : "");
    const enName type(kClassName);
    enXmlData* record = enBroker::instance().getObject(enName(key), type);
    // The type is compared before the downcast below, which does no check of its own.
    if (!record || record->typeName != type) return false;
    return static_cast<const gaTyreDescriptorXml*>(record)->copyTo(out);
}
