// gaFrontendData: interns its keys once and reads the broker at every call.
#include "game/race/gaFrontendData.h"

#include "engine/core/enBroker.h"

gaFrontendData& gaFrontendData::instance() {
    static gaFrontendData* table = new gaFrontendData();
    return *table;
}

gaFrontendData::gaFrontendData() : m_handling("Settings/Handling"), m_attractMode("Race/AttractMode") {}

int32_t gaFrontendData::getHandling() const {
    enBroker& broker = enBroker::instance();
    return broker.getBool(m_attractMode) ? 0 : broker.getInt(m_handling);
}
