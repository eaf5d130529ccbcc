// The engine's prototype tables. A class is added at its place in the list when it is written; the
// camera, UI and controller classes of the lists arrive with their subsystems.
#include "engine/core/enEngineRegistration.h"

#include <vector>

#include "engine/core/aiTestCamera.h"
#include "engine/core/enAI.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enControllerRecords.h"
#include "engine/core/enXmlData.h"
#include "engine/core/enXmlDataRegistry.h"

namespace {
// Kept as arrays with a leading unused row so that an empty list is still a valid array.
const enPrototypeRow<enAI> kBehaviours[] = {
    {0, nullptr, nullptr},
    {4, "aiTestCamera", [] { return static_cast<enAI*>(new aiTestCamera()); }},
};
const enPrototypeRow<enXmlData> kXmlData[] = {
    {0, nullptr, nullptr},
    {1, "ControllerCarParams", makeControllerCarParams},
    {2, "ControllerCarBrokerAccess", makeControllerCarBrokerAccess},
    {3, "ControllerMap", makeControllerMap},
    {4, "ControllerMapPS2", makeControllerMapPS2},
    {5, "ControllerMapXbox", makeControllerMapXbox},
};

// The core's own rows and those installed from above, in list order.
std::vector<enPrototypeRow<enAI>>& behaviourRows() {
    static std::vector<enPrototypeRow<enAI>> rows(std::begin(kBehaviours) + 1, std::end(kBehaviours));
    return rows;
}
std::vector<enPrototypeRow<enXmlData>>& xmlDataRows() {
    static std::vector<enPrototypeRow<enXmlData>> rows(std::begin(kXmlData) + 1, std::end(kXmlData));
    return rows;
}

template <typename T> void installRow(std::vector<enPrototypeRow<T>>& rows, const enPrototypeRow<T>& row) {
    auto at = rows.begin();
    while (at != rows.end() && at->position < row.position) ++at;
    if (at != rows.end() && at->position == row.position) *at = row;
    else rows.insert(at, row);
}
}  // namespace

std::span<const enPrototypeRow<enAI>> engineBehaviourTable() { return behaviourRows(); }

std::span<const enPrototypeRow<enXmlData>> engineXmlDataTable() { return xmlDataRows(); }

void installEngineBehaviourRow(const enPrototypeRow<enAI>& row) { installRow(behaviourRows(), row); }

void installEngineXmlDataRow(const enPrototypeRow<enXmlData>& row) { installRow(xmlDataRows(), row); }

void registerBehaviourRows(std::span<const enPrototypeRow<enAI>> rows, const char* who) {
    enRegisterPrototypes<enAI>(
        rows, who, [](enAI* p) { enAIRegistry::instance().add(p); }, [](const enAI& a) { return a.className; });
}

void registerXmlDataRows(std::span<const enPrototypeRow<enXmlData>> rows, const char* who) {
    enRegisterPrototypes<enXmlData>(
        rows, who, [](enXmlData* p) { enXmlDataRegistry::instance().add(p); },
        [](const enXmlData& x) { return x.typeName; });
}

void registerEngineBehaviours() { registerBehaviourRows(engineBehaviourTable(), "enAIRegistry"); }

void registerEngineXmlData() { registerXmlDataRows(engineXmlDataTable(), "enXmlDataRegistry"); }
