// The camera set-up record: lists of follow-camera and fixed-camera set-ups kept as one property list.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enXmlData.h"

class gaCameraManagerParams : public enXmlData {
public:
    static constexpr const char* kClassName = "gaCameraManagerParams";
    static constexpr int32_t kMostCameras = 64;  // a larger count in a file is cut to this

    struct Follow {
        float distFront = 10.0f;
        float distBack = 4.0f;
        float distUp = 2.0f;
        float minRotDeg = 0.1f;
        float maxRotDeg = 2.0f;
        float pitchLimitDeg = 50.0f;
        bool usePitchSystem = false;
        float smoothMulti = 0.3f;
        float bodyDirMulti = 0.3f;
        float fov = 90.0f;
        bool accelerate = false;
    };
    struct Fixed {
        int32_t type = 0;
        float distForwardBack = 4.0f;
        float distUpDown = 0.5f;
        float distRightLeft = 0.0f;
        bool invertLook = false;
        bool flattenDir = false;
        float fov = 90.0f;
    };

    gaCameraManagerParams() : enXmlData(kClassName) {}

    enXmlData* create() const override { return new gaCameraManagerParams(); }
    enXmlData* clone() const override { return new gaCameraManagerParams(*this); }
    /// Both counts, then as many records of each as the counts say (defaults for those the vectors lack).
    enXmlNode* writeFields() const override;
    /// Missing properties read 0 or false; a count below 0 reads no records, above 64 is cut to 64.
    void readFields(const enXmlNode* element) override;

    int32_t followCount = 3;
    int32_t fixedCount = 2;
    std::vector<Follow> follow;
    std::vector<Fixed> fixed;
};
