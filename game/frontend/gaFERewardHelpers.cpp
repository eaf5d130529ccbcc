// gaFERewardHelpers: the record lookups check the record's class before reading it; the upgrade keys are
// formed from the car's own name (the car key without its era folder).
#include "game/frontend/gaFERewardHelpers.h"

#include <cstdio>
#include <strings.h>

#include "engine/core/enBroker.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlData.h"
#include "engine/ui/gaLocal.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendCarXmlData.h"
#include "game/ui/gaFrontendTrackXmlData.h"

namespace gaFERewardHelpers {
namespace {
// Looks up what the reward and upgrade screens show: localised texts for the race's track and for
// a car, and the images and names of a car's upgrade parts. The two text lookups fetch a broker
// record and read it only after its class name matches. upgradeIndexOf turns a car key into the
// index that showLevel uses to form its "Upgrades/..." keys. Nothing is kept between calls;
// results go to the out parameters and to the screen's broker keys.
const enName kTrackClass("gaFrontendTrackXmlData");
const enName kCarClass("gaFrontendCarXmlData");
// The position is the kind number that also indexes keys and shown in showLevel, so the three must
// keep the same order.
const char* const kKinds[3] = {"Perf", "Susp", "Tyre"};
}  // namespace

std::string insertNumber(const std::string& text, int32_t number) {
    // Finds the first zero character, even inside a longer number: with 5, "Win 0 of 0" becomes
    // "Win 5 of 0" and "10" becomes "15".
    const size_t at = text.find('0');
    if (at == std::string::npos) return text;
    return text.substr(0, at) + std::to_string(number) + text.substr(at + 1);
}

bool raceTrackText(std::string& out) {
    enString name;
    gaRaceData::instance().getRaceName(name);
    if (!name.hasText()) return false;
    enXmlData* held = enBroker::instance().getObject(enName(name.c_str()), kTrackClass);
    // The cast below is valid only for this class, so a record of another class counts as missing
    // and out stays untouched.
    if (!held || held->typeName != kTrackClass) return false;
    out = gaLocal::instance().text(302, static_cast<const gaFrontendTrackXmlData*>(held)->trackId);
    return true;
}

bool carDisplayText(const char* carKey, std::string& out) {
    const std::string key = std::string("FrontendCars/") + (carKey ? carKey : "");
    enXmlData* held = enBroker::instance().getObject(enName(key.c_str()), kCarClass);
    if (!held || held->typeName != kCarClass) return false;
    out = gaLocal::instance().text(301, static_cast<const gaFrontendCarXmlData*>(held)->gaLocalId);
    return true;
}

int32_t upgradeIndexOf(const char* carKey) {
    // A key of three characters or fewer has no own name; it can then match only as a whole key.
    if (!carKey) return 0;
    // A car key is its two-character era folder, "/" and the car's own name.
    const char* own = std::char_traits<char>::length(carKey) > 3 ? carKey + 3 : "";
    static constexpr int32_t kOrder[8] = {0, 1, 2, 3, 4, 5, 7, 6};
    for (int32_t index : kOrder) {
        const char* name = gaFrontendData::upgradeCarName(index);
        if (name && (strcasecmp(name, own) == 0 || strcasecmp(name, carKey) == 0)) return index;
    }
    // 0 is also a real index, so a caller cannot tell a miss from a match on car 0.
    return 0;
}

int32_t upgradeIndexOfCar0() {
    enString name;
    gaRaceData::instance().getCarName(0, name);
    return upgradeIndexOf(name.c_str());
}

void showLevel(int32_t car, int32_t level, const KindKeys keys[3], bool shown[3]) {
    enBroker& b = enBroker::instance();
    const char* own = gaFrontendData::upgradeCarName(car);
    if (!own) own = gaFrontendData::upgradeCarName(0);
    for (int32_t kind = 0; kind < 3; ++kind) {
        char key[160];
        std::snprintf(key, sizeof key, "Upgrades/%s/Level%d/%s/Image", own, int(level), kKinds[kind]);
        const enName imageKey(key);
        const int32_t image = b.exists(imageKey) ? b.getInt(imageKey) : 0;
        shown[kind] = image > 0;
        // The screen keys of a part that is not shown keep their former values, so the caller has
        // to go by shown.
        if (!shown[kind]) continue;
        std::snprintf(key, sizeof key, "Upgrades/%s/Level%d/%s/GaLocalID", own, int(level), kKinds[kind]);
        const enName textKey(key);
        // The stored image number counts from 1 because 0 means no image: a stored 3 shows frame
        // 2.
        b.setInt(enName(keys[kind].imageKey), image - 1);
        b.setString(enName(keys[kind].textKey), gaLocal::instance().text(126, b.exists(textKey) ? b.getInt(textKey) : 0));
    }
}
}  // namespace gaFERewardHelpers
