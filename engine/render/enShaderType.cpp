// Shader types: their passes, name, slot mask and device objects.
#include "engine/render/enShaderType.h"

#include "engine/render/enShaderParams.h"

// Deletes through the base pointer, so each pass must come from new and belong to one type.
enShaderType::~enShaderType() {
    for (enPassBase* p : passes) delete p;
}

// Slots 0 and 1 give mask 3; run it again after adding passes.
void enShaderType::computeTextureSlotMask() {
    m_slotMask = 0;
    for (size_t i = 0; i < passes.size(); ++i) {
        const enShaderPass* p = pass(i);
        for (int s = 0; s < p->stageCount(); ++s)
            if (p->textureSlot(s) <= 3) m_slotMask |= 1u << p->textureSlot(s);
    }
}

const char* enShaderType::name() const {
    const char* t = m_name.text();
    return t ? t : "";
}

// Needs setDevice first, since every pass receives m_device.
void enShaderType::createDeviceObjects() {
    for (size_t i = 0; i < passes.size(); ++i) pass(i)->createDeviceObjects(m_device);
}
