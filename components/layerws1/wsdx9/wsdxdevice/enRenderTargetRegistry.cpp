// enRenderTargetRegistry: adding, removing, finding and clearing target records.
#include "components/layerws1/wsdx9/wsdxdevice/enRenderTargetRegistry.h"

// Keeps target records in a map by key id while the derived class handles their textures:
// addTarget fills in a record before createTargets sees it, and removeTarget has the textures
// released before the record is erased.
bool enRenderTargetRegistry::addTarget(enName key, int32_t layerCount, int32_t width, int32_t height, int32_t flags) {
    if (m_records.count(key.id)) return false;
    Record& r = m_records[key.id];
    r.key = key;
    r.width = width;
    r.height = height;
    r.flags = flags;
    r.layers.resize(size_t(layerCount > 0 ? layerCount : 0));
    createTargets(r);
    return true;
}

bool enRenderTargetRegistry::removeTarget(enName key) {
    auto it = m_records.find(key.id);
    if (it == m_records.end()) return false;
    destroyTargets(it->second);
    m_records.erase(it);
    return true;
}

// The pointer stays good until its record is removed, since map entries do not move.
enRenderTargetRegistry::Record* enRenderTargetRegistry::findTarget(enName key) {
    auto it = m_records.find(key.id);
    return it == m_records.end() ? nullptr : &it->second;
}
