// The twelve car colours of the front end: swatches, paint-set names and the random choices.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enName.h"

class gaCarPaintTable {
public:
    static gaCarPaintTable& instance();

    int colourCount() const { return kColourCount; }
    /// Red, green, blue and alpha 1 for 0..11; false (out untouched) for any other index.
    bool colourRgb(int index, float out[4]) const;
    /// The paint-set name of a colour for set 1 (any other set number picks set 2). An empty name
    /// stands in for row 0's first name. An unknown index gives the empty name and false.
    bool paintSetName(int index, int set, enName& out) const;
    /// A colour from the opponent order drawn on the engine's generator; the order's last entry
    /// is never drawn (nextInt never answers its upper bound). The car index plays no part.
    bool randomOpponentColour(int& out, int carIndex) const;
    /// 0..10, on the engine's generator.
    int randomColour() const;
    /// No year has colours of its own: always false with the list left empty.
    bool yearColours(int yearIndex, std::vector<int>& out) const;

    static constexpr int kColourCount = 12;

private:
    gaCarPaintTable() = default;
};
