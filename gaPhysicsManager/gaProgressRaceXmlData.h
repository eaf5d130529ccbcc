// The saved record of a race's best times: race and lap record (time, player, car), the best position and
// the locked flag. Kept in the broker under a "Progress/" key of the race and saved with the player's progress.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"
#include "engine/core/enXmlData.h"

class gaProgressRaceXmlData : public enXmlData {
public:
    static constexpr const char* kClassName = "gaProgressRaceXmlData";
    static constexpr float kDefaultTime = 600.0f;  // seconds: ten minutes, beaten by any finish

    gaProgressRaceXmlData();

    enXmlData* create() const override;
    enXmlData* clone() const override;
    /// The eight properties in their order.
    enXmlNode* writeFields() const override;
    /// Each property by name; a time that is not a finite number is reported with the property's name and
    /// the default stays, as it does for a property that is missing. The others still load.
    void readFields(const enXmlNode* element) override;

    float raceRecordTime = kDefaultTime;
    enName raceRecordPlayer;
    enName raceRecordCar;
    float lapRecordTime = kDefaultTime;
    enName lapRecordPlayer;
    enName lapRecordCar;
    int32_t bestPosition = 0;  // 1: won; 0: never finished
    bool locked = false;
};
