// gaBootAICar: the car's index and name, the race keys it fills without the front end, its part entities,
// the quality switches and its behaviour array.
#include "game/race/gaBootAICar.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/enShadowRequest.h"
#include "engine/render/enTyreTracks.h"
#include "engine/ui/aiArray.h"
#include "gaPhysicsManager/gaPhysicsSwitchManager.h"
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/world/gaColourModifierAI.h"
#include "game/world/gaPhysicsImpact.h"
#include "game/world/gaSFXBrakeLights.h"
#include "game/world/gaSFXCopLights.h"
#include "game/world/gaSFXReverseLights.h"
#include "game/world/gaSFXTyreTracks.h"
#include "game/world/gaVehicleParticleAI.h"

namespace {
// Boots a car in one pass of start(): the entity name gives the index, then the race table is
// either read (front end active) or filled from this object's properties. The resulting name,
// player type and quality switches decide which models, part entities, shadow and effects are
// made. Without the front end the cars share running counts in gaRaceData, so car 0 has to start
// first. The boot ends by replacing behaviour slots, one of which may hold this very object.
constexpr int32_t kLocalPlayer = 1;
constexpr int32_t kComputer = 2;
constexpr int32_t kTraffic = 5;
constexpr int32_t kPolice = 6;
constexpr int32_t kInputTypeAfterRead = 4;
constexpr int32_t kPartTickPriority = 2;
constexpr int32_t kArraySlot = 2;
constexpr int32_t kShadowFlags = 3;
constexpr float kShadowDistance = 5.0f;
constexpr size_t kModelPrefix = 9;  // "vehicles\"
constexpr size_t kModelSuffix = 4;  // "\car"

// The counts come from shared race data, so a negative or oversized one is brought into 0 to
// kMaxCars before it serves as a bound or a starting count.
int32_t boundedCount(int32_t n) { return std::clamp(n, 0, int32_t(gaRaceData::kMaxCars)); }

// A quality switch is on unless its key holds 0.
bool qualityOn(const char* key) {
    enBroker& broker = enBroker::instance();
    const enName name(key);
    // Existence is tested first, so a key nobody has set counts as on.
    return !broker.exists(name) || broker.getInt(name) != 0;
}

// Null is replaced before the string is built, because constructing std::string from null is
// undefined. The cast matters too: tolower is undefined for negative char values.
std::string lowered(const char* text) {
    std::string s = text ? text : "";
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A wheel, axle or spring entity, following its physics transform like the car.
void makePartEntity(const std::string& name, const std::string& model, bool tracks) {
    enEgg* part = new enEgg();
    part->setName(enName(name.c_str()));
    part->part3d()->setModel(enResourceRef::fromPath(model.c_str()));
    part->setBehaviour(0, new AISimulateeTransform());
    // The same priority that start() gives the car itself.
    part->tickPriority = kPartTickPriority;
    if (tracks) {
        enTyreTracks* t = enTyreTracks::create();
        t->producesTracks = true;
        part->part3d()->setTrackSettings(t);
    }
}
}  // namespace

gaBootAICar::gaBootAICar() : enAI("gaBootAICar") {}

// The key texts must match those in readProperties exactly; renaming one on one side only means
// the stored value is no longer found.
enXmlNode* gaBootAICar::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeBool("Car Active", carActive);
    p.writeInt("Race/Car/PlayerType", playerType);
    p.writeInt("Race/Car/InputType", inputType);
    p.writeBool("Casts a shadow?", castsShadow);
    p.writeInt("AI DriverID", driverId);
    p.writeNameText("Car Name", carName);
    p.writeBool("Produces tyre tracks?", producesTyreTracks);
    p.writeInt("AI Level", aiLevel);
    p.writeInt("Car Class", carClass);
    return e;
}

void gaBootAICar::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readBool("Car Active", carActive);
    p.readInt("Race/Car/PlayerType", playerType);
    p.readInt("Race/Car/InputType", inputType);
    p.readBool("Casts a shadow?", castsShadow);
    p.readInt("AI DriverID", driverId);
    p.readStringAsName("Car Name", carName);
    p.readBool("Produces tyre tracks?", producesTyreTracks);
    p.readInt("AI Level", aiLevel);
    p.readInt("Car Class", carClass);
    inputType = kInputTypeAfterRead;
}

bool gaBootAICar::carIndexOf(const char* name, int32_t& index) {
    // Set before the checks, so a rejected name leaves 0 and not the caller's old value.
    index = 0;
    if (!name || std::strncmp(name, "Car", 3) != 0) return false;
    const char* c = name + 3;
    while (*c == ' ' || (*c >= '\t' && *c <= '\r')) ++c;
    const bool negative = *c == '-';
    if (*c == '-' || *c == '+') ++c;
    // "Car12" goes 1, then 12. "Car" alone gives 0, and reading stops at the first character that
    // is not a digit, so "Car1/Wheel0" gives 1.
    long long value = 0;
    for (; *c >= '0' && *c <= '9'; ++c) {
        value = value * 10 + (*c - '0');
        // Stopping at the first value past INT_MAX keeps the wider type from overflowing on a long
        // run of digits; the value is rejected below.
        if (value > INT_MAX) break;
    }
    // "Car-0" passes as car 0, while "Car-3" is refused.
    if (negative && value != 0) {
        std::printf("gaBootAICar: %s is numbered below 0; the entity is left as it is\n", name);
        return false;
    }
    if (value > INT_MAX) {
        std::printf("gaBootAICar: %s is numbered past any car; the entity is left as it is\n", name);
        return false;
    }
    index = int32_t(value);
    return true;
}

// Cuts the name out by length, not by searching for separators, so the path has to begin with the
// nine-character prefix and end with the four-character suffix. "vehicles\jump\car" has 17
// characters, which leaves 17 - 9 - 4 = 4: "jump", then "Jump".
bool gaBootAICar::carNameFromModelPath(const char* path, enName& out) {
    const std::string p = lowered(path);
    if (p.find("car") == std::string::npos || p.find("vehicles") == std::string::npos) return false;
    // At least one character must remain between prefix and suffix; otherwise the unsigned
    // subtraction could wrap and name[0] would have nothing to change.
    if (p.size() <= kModelPrefix + kModelSuffix) return false;
    std::string name = p.substr(kModelPrefix, p.size() - kModelPrefix - kModelSuffix);
    name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    out = enName(name.c_str());
    return true;
}

void gaBootAICar::start(enEgg* egg) {
    if (!egg) return;
    const char* entityName = egg->name().text();
    if (!entityName || std::strncmp(entityName, "Car", 3) != 0) return;
    if (!carIndexOf(entityName, carIndex)) return;

    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    if (gaFrontendData::instance().getActive()) {
        // With a total of 6, Car0 to Car5 go on and Car6 is removed, so a scene can hold more
        // placeholders than the race uses.
        if (carIndex >= boundedCount(race.getTotalNumCars())) {
            egg->kill();
            return;
        }
        playerType = race.getCarPlayerType(carIndex);
        enString name;
        race.getCarName(carIndex, name);
        carName = enName::fromString(name);
    } else {
        // Tested before the index reaches the race table's setters below.
        if (carIndex >= gaRaceData::kMaxCars) {
            std::printf("gaBootAICar: %s is numbered past car %d of the race table; the entity is left as it is\n",
                        entityName, gaRaceData::kMaxCars - 1);
            return;
        }
        const int32_t traffic = boundedCount(race.getNumTrafficCars());
        int32_t cars = boundedCount(race.getNumCars());
        // The scene's cars start in index order: car 0 begins the counts.
        if (carIndex == 0) {
            race.setNumPlayers(0);
            cars = 0;
        }
        if (!carActive) {
            egg->kill();
            return;
        }
        // One key serves the whole race, so the last active car to start decides the level.
        broker.setInt(enName("Race/DifficultyLevel"), aiLevel);
        race.setCarEra(carIndex, carClass);
        // A placeholder's model wins over the "Car Name" property; the property stays in use when
        // there is no model or its path does not fit the pattern.
        if (const enResourceRef& model = egg->part3d()->model(); !model.isEmpty()) {
            const char* path = model.getName();
            enName fromPath;
            if (carNameFromModelPath(path, fromPath)) carName = fromPath;
        }
        // Players and computer cars go into one count and traffic into another; other types enter
        // neither. If the traffic count begins at 0, a player, a computer car and a traffic car
        // started in that order leave 2 cars, 1 traffic car and a total of 3.
        if (playerType == kLocalPlayer || playerType == kComputer) ++cars;
        if (playerType == kLocalPlayer) {
            race.setNumPlayers(race.getNumPlayers() + 1);
            race.setCarDeviceMap(carIndex, 2);
        } else if (playerType == kComputer) {
            race.setCarDeviceMap(carIndex, 0);
            race.setDriverID(carIndex, driverId);
        } else {
            race.setCarDeviceMap(carIndex, 0);
        }
        const char* name = carName.text() ? carName.text() : "";
        // Defaults come first and the named descriptor is applied over them; the result is then
        // stored under this car's index.
        gaVehicleParams params = gaVehicleParams::makeDefault(name);
        applyVehicleDescriptorByName(name, params);
        storeCarVehicleDescriptor(carIndex, params);
        race.setCarTransform(carIndex, &egg->part3d()->transform.m[0][0]);
        race.setCarPlayerType(carIndex, playerType);
        race.setCarName(carIndex, enString(name));
        race.setNumCars(cars);
        race.setNumTrafficCars(traffic + (playerType == kTraffic ? 1 : 0));
        // Derived last, from the two counts written just above.
        race.setTotalNumCars(race.getNumTrafficCars() + race.getNumCars());
    }

    // Both branches have settled carName by now. "Jump" gives "vehicles/jump/car" here and
    // "vehicles/jump/wheel" for the wheels.
    const std::string model = lowered(carName.text());
    egg->part3d()->setModel(enResourceRef::fromPath(("vehicles/" + model + "/car").c_str()));

    const bool tracks = qualityOn("DirectX/Options/TyretrackQuality");
    const bool shadows = qualityOn("DirectX/Options/ShadowQuality");
    const bool particles = qualityOn("DirectX/Options/ParticleQuality");

    enString wheelType;
    race.getWheelType(carIndex, wheelType);
    const std::string base = entityName;
    // Makes twelve entities, three per wheel, named after the car, such as "Car0/Wheel0". Wheels
    // use the car's own directory, axles and springs that of the wheel type.
    for (int32_t w = 0; w < 4; ++w) {
        const std::string n = std::to_string(w);
        const bool partTracks = tracks && producesTyreTracks;
        makePartEntity(base + "/Wheel" + n, "vehicles/" + model + "/wheel", partTracks);
        makePartEntity(base + "/Axe" + n, std::string(wheelType.c_str()) + "/axe", partTracks);
        makePartEntity(base + "/Spring" + n, std::string(wheelType.c_str()) + "/spring", partTracks);
    }
    // With shadows switched off the entity's shadow setting is not touched; with them on, a car
    // that casts none has it set to null.
    if (shadows)
        egg->part3d()->setShadow(castsShadow ? enShadowRequest::create(kShadowFlags, 0, egg, kShadowDistance) : nullptr);

    auto* effects = new aiArray();
    effects->add(new gaPhysicsImpact());
    // Traffic cars go without the particle and tyre track behaviours, whatever the quality
    // switches say.
    if (particles && playerType != kTraffic) effects->add(new gaVehicleParticleAI());
    if (tracks && playerType != kTraffic) effects->add(new gaSFXTyreTracks());
    effects->add(new gaSFXBrakeLights());
    effects->add(new gaSFXReverseLights());
    effects->add(new gaColourModifierAI());
    if (playerType == kPolice) effects->add(new gaSFXCopLights());
    if (playerType == kTraffic) {
        auto* switchable = new gaSwitchableLODVehicle();
        effects->add(switchable);
        // The class name is checked before the cast, since the entity is found by name alone.
        // Without a matching manager the behaviour still joins the array but is not registered for
        // switching.
        if (enEgg* manager = enEggManager::instance().findByName(enName("PhysicsSwitchManager")))
            if (manager->behaviour(0) && manager->behaviour(0)->className == enName("gaPhysicsSwitchManager"))
                static_cast<gaPhysicsSwitchManager*>(manager->behaviour(0))->add(egg, switchable);
    }
    egg->tickPriority = kPartTickPriority;

    // This behaviour may sit in slot 0 or 2 of the car; replacing that slot destroys it, so that slot is
    // replaced last and nothing of this object is used after it.
    const bool inZero = egg->behaviour(0) == this;
    if (inZero) {
        egg->setBehaviour(kArraySlot, effects);
        egg->setBehaviour(0, new AISimulateeTransform());
    } else {
        egg->setBehaviour(0, new AISimulateeTransform());
        egg->setBehaviour(kArraySlot, effects);
    }
}
