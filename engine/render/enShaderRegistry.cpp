// The shader registry's lookups and the tier index.
#include "engine/render/enShaderRegistry.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enPassValidation.h"
#include "engine/render/enShaderType.h"

#include <algorithm>
#include <cstdlib>

// Turns a material name into the row to draw with. Types are registered first, rows then point at
// them, and rebuildTierIndex validates the rows and fills each material's best array. Until then
// find returns null, since a fresh material holds -1 at every tier, and a row added later stays
// out of sight until the next rebuild. The pass validator exists only when there is a device.
enShaderRegistry::enShaderRegistry(enDeviceState* state, const enShaderDeviceInfo& device)
    : m_state(state), m_device(device), m_hide("shader/hide"), m_unknown("shader/unknown") {
    if (m_state && m_state->device()) {
        gfxDevice* d = m_state->device();
        if (d->createTexture(1, 1, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &m_blank) != GFX_OK) m_blank = nullptr;
        m_validation = std::make_unique<enPassValidation>(*m_state, device.usableVertexShaderVersion, device.pixelShaderVersion, m_blank);
    }
}

enShaderRegistry::~enShaderRegistry() {
    destroy();
    if (m_blank) m_blank->release();
}

void enShaderRegistry::destroy() {
    // Rows hold raw pointers to the types, so they go before the types they point at.
    m_materials.clear();
    m_shaders.clear();
}

bool enShaderRegistry::registerShader(enName name, enShaderType* type) {
    // Owned before any check, so the early return for a duplicate name deletes the new type and
    // uses up no key.
    std::unique_ptr<enShaderType> owned(type);
    if (!type) return false;
    if (m_shaders.count(name.id)) return true;
    type->setName(name);
    type->setKey(m_nextKey++);
    type->setDevice(m_state ? m_state->device() : nullptr);
    type->computeTextureSlotMask();
    m_shaders.emplace(name.id, std::move(owned));
    return true;
}

bool enShaderRegistry::addMaterialRow(int32_t tier, enName material, enName shaderName, int32_t flags, int32_t variant) {
    auto it = m_shaders.find(shaderName.id);
    if (it == m_shaders.end() || !it->second) return false;
    enShaderInstance row;
    row.type = it->second.get();
    row.flags = flags;
    row.variant = variant;
    row.material = material;
    row.tier = tier;
    // This may reallocate the vector, so a row pointer obtained earlier from find or resolve for
    // this material must not be kept across it.
    m_materials[material.id].rows.push_back(row);
    return true;
}

bool enShaderRegistry::validate(const enShaderInstance& row) {
    if (!m_validation) {
        // Without a validator the row still gets its device objects made here.
        row.createDeviceObjects();
        return true;
    }
    return m_validation->validate(row);
}

void enShaderRegistry::rebuildTierIndex() {
    for (auto& [id, m] : m_materials) {
        std::fill(m.best, m.best + 5, -1);
        for (size_t i = 0; i < m.rows.size(); ++i) {
            if (!validate(m.rows[i])) continue;
            const int32_t n = m.rows[i].tier;
            for (int32_t j = 0; j <= 4; ++j) {
                // The first valid row fills every tier, and later ones must be strictly better, so
                // on a tie the row added first stays. Rows of tiers 1 and 3, in that order, give
                // best = {0, 0, 1, 1, 1}: tier 2 prefers 3 above it to 1 below.
                if (m.best[j] < 0) {
                    m.best[j] = int32_t(i);
                    continue;
                }
                const int32_t b = m.rows[size_t(m.best[j])].tier;
                // A tier takes the nearest row at or above it, and only without one the nearest below.
                const bool better = (n >= j && b < j) || (n >= j && b >= j && std::abs(n - j) < std::abs(b - j)) ||
                                    (n < j && b < j && std::abs(n - j) < std::abs(b - j));
                if (better) m.best[j] = int32_t(i);
            }
        }
    }
}

const enShaderInstance* enShaderRegistry::find(enName name, int32_t tier, uint32_t slots) const {
    const enName use = !m_override.isNull() ? m_override : name;
    auto it = m_materials.find(use.id);
    if (it == m_materials.end() || tier < 0) return nullptr;
    const enMaterial& m = it->second;
    for (int32_t t = std::min(tier, 4); t >= 0; --t) {
        if (m.best[t] < 0) continue;
        const enShaderInstance& row = m.rows[size_t(m.best[t])];
        const uint32_t mask = row.shaderType()->textureSlotMask();
        // Every slot the type uses must be offered: mask 0x3 against slots 0x1 fails and the
        // search steps down a tier.
        if ((mask & slots) == mask) return &row;
    }
    return nullptr;
}

const enShaderInstance* enShaderRegistry::resolve(enName name, int32_t tier, uint32_t slots) const {
    tier = std::min(tier, m_highestTier);
    if (const enShaderInstance* row = find(name, tier, slots)) {
        const enShaderType* hide = shader(m_hide);
        // The null test matters when no hide type is registered. A hidden material ends here and
        // never reaches the fallback.
        return hide && row->type == hide ? nullptr : row;
    }
    return find(m_unknown, tier, kAllSlots);
}

void enShaderRegistry::setOverride(enName name, int32_t tier) {
    // Cleared first because find would otherwise look up the old override instead of this name.
    m_override = enName();
    if (find(name, tier, kAllSlots)) m_override = name;
}

const enShaderType* enShaderRegistry::shader(enName name) const {
    auto it = m_shaders.find(name.id);
    return it == m_shaders.end() ? nullptr : it->second.get();
}

const enMaterial* enShaderRegistry::material(enName name) const {
    auto it = m_materials.find(name.id);
    return it == m_materials.end() ? nullptr : &it->second;
}
