// enRenderTargetRegistry: adding, removing, finding and clearing target records.
#include "components/layerws1/wsdx9/wsdxdevice/enRenderTargetRegistry.h"

bool enRenderTargetRegistry::addTarget(enName name, int32_t views, int32_t width, int32_t height, int32_t format) {
    if (m_records.count(name.id)) return false;
    Record& r = m_records[name.id];
    r.name = name;
    r.width = width;
    r.height = height;
    r.format = format;
    r.entities.resize(size_t(views > 0 ? views : 0));
    createTargets(r);
    return true;
}

bool enRenderTargetRegistry::removeTarget(enName name) {
    auto it = m_records.find(name.id);
    if (it == m_records.end()) return false;
    destroyTargets(it->second);
    m_records.erase(it);
    return true;
}

enRenderTargetRegistry::Record* enRenderTargetRegistry::findTarget(enName name) {
    auto it = m_records.find(name.id);
    return it == m_records.end() ? nullptr : &it->second;
}
