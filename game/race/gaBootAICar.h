// The car boot: turns a race scene's placeholder entity "Car<n>" into a complete car (model, wheel, axle
// and spring entities, tyre tracks and shadow by the quality settings, its effect behaviours). Without
// the front end it also fills the race key table from its own properties.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class gaBootAICar : public enAI {
public:
    gaBootAICar();

    enAI* create() const override { return new gaBootAICar(); }
    enXmlNode* writeProperties() const override;
    /// Reading leaves the input type at 4, so a write after a read stores 4.
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// All the work; the car's own slots 0 and 2 are replaced last.
    void start(enEgg* egg) override;

    /// The car index of an entity name: the number after "Car" read like atoi (none gives 0); false
    /// (and one line) for a name not beginning with "Car" or a number outside 0 to INT_MAX.
    static bool carIndexOf(const char* name, int32_t& index);
    /// The car name a placeholder's model path gives ("vehicles\jump\car" gives "Jump"), or false.
    static bool carNameFromModelPath(const char* path, enName& out);

    bool carActive = true;
    int32_t driverId = 0;
    int32_t carIndex = 0;
    int32_t playerType = 1;
    int32_t inputType = 2;
    enName carName{"Jump"};
    bool castsShadow = true;
    bool producesTyreTracks = true;
    int32_t aiLevel = 0;
    int32_t carClass = 0;
};
