// What pass validation needs of a material row, its shader type and passes: the renderer's
// shader classes derive from these, so the device layer validates them without knowing them.
#pragma once
#include "engine/core/enName.h"

#include <vector>

class enDeviceState;
struct enShaderRowBase;

class enPassBase {
public:
    virtual ~enPassBase() = default;
    /// The first token of the pass's vertex (pixel) program, 0 when it has none.
    virtual uint32_t vertexShaderToken() const { return 0; }
    virtual uint32_t pixelShaderToken() const { return 0; }
    virtual int stageCount() const { return 0; }
    /// Sets the pass's states through the caches.
    virtual void applyStates(enDeviceState& state) { (void)state; }
    /// The states as the row draws them (its flags and variant); by default those of applyStates.
    virtual void applyRowStates(enDeviceState& state, const enShaderRowBase& row) {
        (void)row;
        applyStates(state);
    }
    bool validated = false;
};

class enShaderTypeBase {
public:
    virtual ~enShaderTypeBase() = default;
    virtual const char* name() const { return ""; }
    virtual void createDeviceObjects() {}
    std::vector<enPassBase*> passes;  // owned by the derived type, if at all
};

/// One material row as validation sees it.
struct enShaderRowBase {
    enName material;
    enShaderTypeBase* type = nullptr;
    int32_t flags = 0;
    int32_t variant = 0;
};
