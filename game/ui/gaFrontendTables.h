// The front end's own seven cars and seven tracks, two per-player profile values, and the paint
// questions the front end asks of the car paint table.
#pragma once

#include "engine/core/enString.h"

class gaFrontendTables {
public:
    static constexpr int kCarCount = 7;
    static constexpr int kTrackCount = 7;

    static gaFrontendTables& instance();

    int carCount() const { return kCarCount; }
    // Row readers answer the empty text (or 0 for the factor) outside 0..6.
    enString carDisplayName(int i) const;
    /// The car's name in keys: "FrontendCars/<name>", "Vehicles/<name>".
    enString carName(int i) const;
    /// The first row whose internal name equals the text exactly (case counts), or -1; null reads as
    /// the empty text, which no row has.
    int carIndexByName(const char* name) const;
    enString trackDisplayName(int i) const;
    enString trackKey(int i) const;
    /// Scales the computer drivers' target speed on the track outside attract mode.
    float trackSpeedFactor(int i) const;
    int trackIndexByKey(const char* key) const;

    /// The ints under "Sorn/<player 1's name>/BonusScore" and ".../MaxRace" (0 when unset). Names of
    /// any length make their keys.
    int bonusScore() const;
    int maxRace() const;
    /// Set the key, keep it across scene changes (scope 0) and save it in the "options" group with
    /// the options file.
    void setBonusScore(int value);
    void setMaxRace(int value);

    // The car paint table's answers (the table is made on first use).
    int colourCount() const;
    bool colourRgb(int index, float out[4]) const;
    int randomColour() const;

private:
    gaFrontendTables() = default;
};
