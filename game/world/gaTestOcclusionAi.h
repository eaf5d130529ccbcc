// A developer behaviour that clears the scene, shows a race track's course model as "landscape" and puts a
// purple marker on the centre-line marker that "TestMarkerPosition" picks.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"

class gaTestOcclusionAi : public enAI {
public:
    gaTestOcclusionAi() : enAI("gaTestOcclusionAi") {}

    enAI* create() const override { return new gaTestOcclusionAi(); }
    /// "Race Scene Name", "Course Model Name".
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Asks for the race scene (added to this one, hatched) and makes the marker entity, hidden.
    void start(enEgg* egg) override;
    /// Tick 2 kills every entity of group 0; tick 3 turns the own entity into the landscape; from tick 4 the
    /// marker stands on the chosen "CentreLine" marker while "TestMarkerPosition" exists.
    void update(enEgg* egg) override;

    /// The marker entity while it exists.
    enEgg* marker() const { return m_marker.get(); }
    /// The "CentreLine" index a key value picks: value modulo the list's size, made non-negative; -1 for a
    /// missing or empty list.
    static int32_t pick(int32_t value, int32_t listSize);

    enName raceSceneName = enName("race/city-oval_cf2");
    enName courseModelName = enName("course/city-oval_cf2/city-oval_cf2");
    int32_t ticks = 0;

private:
    void becomeLandscape(enEgg* egg) const;
    void placeMarker() const;

    enEggHandle m_marker;
};
