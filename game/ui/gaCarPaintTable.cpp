// gaCarPaintTable: the constant colour rows and the opponent colour order.
#include "game/ui/gaCarPaintTable.h"

#include "engine/core/enRandom.h"

namespace {

// Serves colours and paint names from a fixed table in which a colour is simply its row index.
// colourRgb and paintSetName check that index before reading a row, while the random functions
// hand out indexes that fit the table. The opponent order is a second table of row indexes, so a
// change to the rows has to be carried over to it.
struct ColourRow {
    const char* paintSet1;
    const char* paintSet2;
    float rgb[3];
    float unused[4];
};

// The names are the factory paints our car models' paint objects know.
const ColourRow kRows[gaCarPaintTable::kColourCount] = {
    {"Paint_Maroon", "", {0.23f, 0.0f, 0.0f}, {}},
    {"Paint_Red", "", {0.82f, 0.0f, 0.0f}, {}},
    {"Paint_Orange", "", {1.0f, 0.63f, 0.0f}, {}},
    {"Paint_Yellow", "", {1.0f, 0.96f, 0.0f}, {}},
    {"Paint_Green", "", {0.0f, 0.29f, 0.06f}, {}},
    {"Paint_Teal", "", {0.0f, 0.23f, 0.2f}, {}},
    {"Paint_SkyBlue", "", {0.11f, 0.57f, 1.0f}, {}},
    {"Paint_Navy", "", {0.09f, 0.23f, 0.4f}, {}},
    {"Paint_Purple", "", {0.13f, 0.01f, 0.24f}, {}},
    {"Paint_White", "", {1.0f, 1.0f, 1.0f}, {}},
    {"Paint_Cream", "", {0.99f, 0.88f, 0.67f}, {}},
    {"Paint_Black", "", {0.0f, 0.0f, 0.0f}, {}},
};

// Holds each row index from 0 to 11 once; a value outside that range would be refused by the
// lookups.
const int kOpponentOrder[gaCarPaintTable::kColourCount] = {10, 4, 3, 7, 5, 6, 0, 1, 2, 11, 8, 9};

}  // namespace

gaCarPaintTable& gaCarPaintTable::instance() {
    // Created on first use and never deleted, so references to it stay valid until the program
    // ends.
    static gaCarPaintTable* table = new gaCarPaintTable();
    return *table;
}

bool gaCarPaintTable::colourRgb(int index, float out[4]) const {
    if (index < 0 || index >= kColourCount) return false;
    out[0] = kRows[index].rgb[0];
    out[1] = kRows[index].rgb[1];
    out[2] = kRows[index].rgb[2];
    out[3] = 1.0f;
    return true;
}

bool gaCarPaintTable::paintSetName(int index, int set, enName& out) const {
    if (index < 0 || index >= kColourCount) {
        out.intern("");
        return false;
    }
    const char* name = set == 1 ? kRows[index].paintSet1 : kRows[index].paintSet2;
    // The substitute comes from row 0, not from the requested row, and the result is still true.
    if (!name || !*name) name = kRows[0].paintSet1;
    out.intern(name);
    return true;
}

bool gaCarPaintTable::randomOpponentColour(int& out, int carIndex) const {
    (void)carIndex;
    const int position = enRandom::instance().nextInt(0, kColourCount - 1);
    // The draw is a position in the order, not a colour: position 2 gives colour 3. A position
    // outside the table would fall back to the first entry, colour 10.
    out = kOpponentOrder[position >= 0 && position < kColourCount ? position : 0];
    return true;
}

int gaCarPaintTable::randomColour() const { return enRandom::instance().nextInt(0, kColourCount - 1); }

bool gaCarPaintTable::yearColours(int yearIndex, std::vector<int>& out) const {
    (void)yearIndex;
    (void)out;
    return false;
}
