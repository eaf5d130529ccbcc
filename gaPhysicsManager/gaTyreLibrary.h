// Every tyre set of the game for the handling mode of the race, each as one tyre parameter record per surface
// index, copied once from the tyre descriptors in the broker; wheels take their set by tyre era and number.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "gaPhysicsManager/gaTyreDescriptorXml.h"

class gaTyreLibrary {
public:
    static constexpr int32_t kSetCount = 13;
    static constexpr int32_t kRecordsPerSet = 14;
    using TyreSet = std::array<gaTyreParams, kRecordsPerSet>;

    /// The library, built on first use with the handling mode of that moment.
    static gaTyreLibrary& instance();
    /// Destroys the library, so that the next use builds it again (and reads the handling mode again).
    static void release();

    /// The set of a car with TyreEra era and TyreNo number.
    const TyreSet& setFor(int32_t era, int32_t number) const { return sets[size_t(setIndexFor(era, number))]; }
    /// Era 1 to 6 picks its class, number 1 the second variant, era 3 with number 2 the third, any other number
    /// the first; any other era gives set 0.
    static int32_t setIndexFor(int32_t era, int32_t number);
    /// The descriptor group of a set in a handling mode: "_Normal" in mode 0, "_DriftSim" in mode 3, "_DriftGrip"
    /// in any other (the race sets keep one name).
    static void setName(int32_t setIndex, int32_t mode, char* out, size_t size);
    /// 0 while "Race/AttractMode" is true, else "Settings/Handling".
    static int32_t currentHandlingMode();

    int32_t handlingMode = 0;
    std::vector<TyreSet> sets;
    std::vector<int32_t> variantCounts{0, 2, 2, 3, 2, 2, 2};
    int32_t classCount = 6;

private:
    gaTyreLibrary();
};
