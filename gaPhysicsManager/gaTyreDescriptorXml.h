// The data record of one tyre set's friction and stiffness values (37 floats), and the plain record wheels read.
#pragma once
#include <cstdint>

#include "engine/core/enXmlData.h"

/// The tyre values as the tyre library keeps them: the descriptor's order, except that
/// "HandbrakePeakMuReduction" comes before "DoughnutPeakMuReduction".
struct gaTyreParams {
    float FrontPeakMu, FrontSoftRating, FrontIceRating, FrontWetRating, FrontScaleFactor, FrontCorneringCoeff,
        FrontCorneringCoeffGradient, FrontPneumaticTrailCoeff, FrontCamberStiffness, FrontLongitudinalStiffness,
        FrontInflationStiffness, FrontInflationStiffnessDamping;
    float RearPeakMu, RearSoftRating, RearIceRating, RearWetRating, RearScaleFactor, RearCorneringCoeff,
        RearCorneringCoeffGradient, RearPneumaticTrailCoeff, RearCamberStiffness, RearLongitudinalStiffness,
        RearInflationStiffness, RearInflationStiffnessDamping;
    float DriftPeakMu, DriftScaleFactor, DriftCorneringCoeff, DriftCorneringCoeffGradient, DriftPneumaticTrailCoeff,
        DriftLongitudinalStiffness;
    float HandbrakePeakMuReduction, DoughnutPeakMuReduction, DoughnutCornerGradient, DoughnutMaxSpeed, CornerReduction,
        SurfaceVelocityRetardation, BurnoutForce;
};
static_assert(sizeof(gaTyreParams) == 37 * sizeof(float));

class gaTyreDescriptorXml : public enXmlData {
public:
    static constexpr int32_t kValueCount = 37;

    gaTyreDescriptorXml();

    enXmlData* create() const override;
    enXmlData* clone() const override;
    enXmlNode* writeFields() const override;
    /// Absent elements read 0; malformed or non-finite ones are reported and keep the record from being copied out.
    void readFields(const enXmlNode* element) override;

    /// Copies the values into a tyre parameter record; false (with a message) when the last read was rejected.
    bool copyTo(gaTyreParams& out) const;

    /// The record of type gaTyreDescriptorXml under "Tyres/" + group + "/" + name, copied into out.
    /// False, with out untouched, when there is none (or a record of another type, or a rejected one).
    static bool fetch(const char* group, const char* name, gaTyreParams& out);

    static const char* valueName(int32_t index);
    /// The value's index in the descriptor's order, or -1.
    static int32_t findValue(const char* name);
    float value(int32_t index) const { return index >= 0 && index < kValueCount ? m_values[index] : 0.0f; }
    void setValue(int32_t index, float v) {
        if (index >= 0 && index < kValueCount) m_values[index] = v;
    }
    bool rejected() const { return m_rejected; }

private:
    float m_values[kValueCount] = {};
    bool m_rejected = false;
};
