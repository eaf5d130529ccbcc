// gaTyreLibrary: thirteen sets of fourteen records, the nine tyre surfaces filled in from "Tyres/<set>/<surface>".
#include "gaPhysicsManager/gaTyreLibrary.h"

#include <cstdio>
#include <cstring>

#include "engine/physics/enSurfaceTypeParser.h"
#include "game/race/gaFrontendData.h"

namespace {
// Loads the tyre records for every class and variant once, on the first call to instance(), and
// keeps them until release(). The constructor reads the handling mode, turns each set index into a
// name and fetches that set's records into the slots given by the surface type parser. A later
// change of handling mode reaches the records only after release() and a new instance() call.
gaTyreLibrary* g_library = nullptr;

// The surfaces that carry tyre records, as the text between the parentheses of their type names.
constexpr const char* kTyreSurfaces[] = {"tarmac", "grass",          "gravel",        "harddirt", "harddirt2",
                                         "mud",    "shortcut_grass", "shortcut_dirt", "sands"};
// Class and variant of each set, in set order.
constexpr int32_t kSetClass[gaTyreLibrary::kSetCount] = {1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 6, 6};
constexpr int32_t kSetVariant[gaTyreLibrary::kSetCount] = {1, 2, 1, 2, 1, 2, 3, 1, 2, 1, 2, 1, 2};
}  // namespace

gaTyreLibrary& gaTyreLibrary::instance() {
    if (!g_library) g_library = new gaTyreLibrary();
    return *g_library;
}

// Ends the lifetime of every record in the library, so references taken from instance() must not
// be used afterwards.
void gaTyreLibrary::release() {
    delete g_library;
    g_library = nullptr;
}

int32_t gaTyreLibrary::currentHandlingMode() { return gaFrontendData::instance().getHandling(); }

// An era outside 1 to 6 gives set 0. Era 3 with number 2 picks variant 3; four sets have a lower
// class, so the result is 4 + 3 - 1 = 6.
int32_t gaTyreLibrary::setIndexFor(int32_t era, int32_t number) {
    if (era < 1 || era > 6) return 0;
    int32_t variant = 1;
    if (number == 1)
        variant = 2;
    else if (era == 3 && number == 2)
        variant = 3;
    int32_t first = 0;
    // Counting lower classes finds the era's first set only while kSetClass stays ascending and
    // variants run from 1 without gaps.
    for (int32_t i = 0; i < kSetCount; ++i)
        if (kSetClass[i] < era) ++first;
    return first + variant - 1;
}

void gaTyreLibrary::setName(int32_t setIndex, int32_t mode, char* out, size_t size) {
    if (setIndex < 0 || setIndex >= kSetCount) setIndex = 0;
    const int32_t cls = kSetClass[setIndex];
    const char variant = char('A' + kSetVariant[setIndex] - 1);
    // Class 6 names ignore the handling mode; set 6 in mode 0 becomes "C3C_Normal".
    if (cls == 6) {
        std::snprintf(out, size, "Race%c", variant);
        return;
    }
    const char* suffix = mode == 0 ? "Normal" : (mode == 3 ? "DriftSim" : "DriftGrip");
    std::snprintf(out, size, "C%d%c_%s", cls, variant, suffix);
}

gaTyreLibrary::gaTyreLibrary() : handlingMode(currentHandlingMode()) {
    const enSurfaceTypeParser* parser = getSurfaceTypeParser();
    sets.reserve(kSetCount);
    for (int32_t s = 0; s < kSetCount; ++s) {
        TyreSet set;
        // Slots that no surface fills stay zero.
        std::memset(set.data(), 0, sizeof set);
        char name[32];
        setName(s, handlingMode, name, sizeof name);
        if (parser) {
            for (const char* surface : kTyreSurfaces) {
                char typeName[64];
                std::snprintf(typeName, sizeof typeName, "$surfacetype(%s)", surface);
                const int32_t index = parser->findByTypeName(typeName);
                if (index < 0 || index >= kRecordsPerSet) continue;  // unknown types and indices past the set
                gaTyreDescriptorXml::fetch(name, surface, set[size_t(index)]);
            }
        } else {
            gaTyreDescriptorXml::fetch(name, "tarmac", set[0]);
        }
        sets.push_back(set);
    }
}
