// Material names to material rows: the registered shader types, the material table with the best
// validated row per quality tier, the override material, and the built-in table.
#pragma once
#include "engine/core/enName.h"
#include "engine/render/enShaderInstance.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class enDeviceState;
class enPassValidation;
class enShaderType;
class gfxTexture;

/// One material: its rows in the order added and the best row index per tier (-1: none).
struct enMaterial {
    int32_t best[5] = {-1, -1, -1, -1, -1};
    std::vector<enShaderInstance> rows;
};

/// What the device can do, as the built-in table reads it.
struct enShaderDeviceInfo {
    uint32_t usableVertexShaderVersion = 0;  // low 16 bits: major << 8 | minor
    uint32_t pixelShaderVersion = 0;
    uint32_t maxAnisotropy = 1;
    uint32_t hardwareVertexShaderVersion = 0;  // 0: the device runs no vertex programs itself
    bool allowSoftwareTL = false;              // "DirectX/Options/AllowSoftwareTL"
    uint32_t maxVertexShaderConst = 0;         // vertex constant registers (bones stop before the last)
};

/// The sizes of the built-in table: every shader name (built or not) and every material row.
size_t enBuiltInShaderCount();
size_t enBuiltInRowCount();

class enShaderRegistry {
public:
    static constexpr uint32_t kAllSlots = 0xFFFFFFFFu;

    /// `state` may be null (rows then validate by nothing and all pass).
    enShaderRegistry(enDeviceState* state, const enShaderDeviceInfo& device);
    ~enShaderRegistry();
    enShaderRegistry(const enShaderRegistry&) = delete;
    enShaderRegistry& operator=(const enShaderRegistry&) = delete;

    /// Takes ownership of the type. A name already registered keeps its first type (the new one
    /// is deleted) and answers true.
    bool registerShader(enName name, enShaderType* type);
    /// False, adding nothing, when the shader name is not registered.
    bool addMaterialRow(int32_t tier, enName material, enName shader, int32_t flags, int32_t variant);
    /// Validates every row on the device and recomputes each material's best row per tier.
    void rebuildTierIndex();
    /// The best row at or below the tier whose type's texture slots are available; null for none.
    const enShaderInstance* find(enName material, int32_t tier, uint32_t slots) const;
    /// The row to draw with: find at the tier clamped to the highest, null for "shader/hide", and
    /// "shader/unknown" for what finds nothing.
    const enShaderInstance* resolve(enName material, int32_t tier, uint32_t slots) const;
    /// Clears the override, then sets it when the material finds a row.
    void setOverride(enName material, int32_t tier);
    enName overrideMaterial() const { return m_override; }
    /// Sets it back as saved (the frame's end clears it around the post-effects).
    void restoreOverride(enName material) { m_override = material; }
    /// Deletes every type and empties both maps.
    void destroy();

    /// The built-in shaders and material rows, then the tier index.
    void buildBuiltInTable();

    const enShaderType* shader(enName name) const;
    const enMaterial* material(enName name) const;
    size_t shaderCount() const { return m_shaders.size(); }
    size_t materialCount() const { return m_materials.size(); }
    int32_t highestTier() const { return m_highestTier; }
    const enShaderDeviceInfo& deviceInfo() const { return m_device; }
    enDeviceState* state() const { return m_state; }

private:
    bool validate(const enShaderInstance& row);

    enDeviceState* m_state;
    enShaderDeviceInfo m_device;
    std::unique_ptr<enPassValidation> m_validation;
    gfxTexture* m_blank = nullptr;  // bound on every stage while validating
    std::map<int32_t, std::unique_ptr<enShaderType>> m_shaders;
    std::map<int32_t, enMaterial> m_materials;
    enName m_override;
    int32_t m_highestTier = 4;
    uint32_t m_nextKey = 1;
    enName m_hide, m_unknown;
};
