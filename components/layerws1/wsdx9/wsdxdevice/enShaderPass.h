// The least of a material row, its shader type and passes that pass validation needs; the shader
// registry's real classes derive from or replace these.
#pragma once
#include "engine/core/enName.h"

#include <vector>

class enDeviceState;

class enShaderPass {
public:
    virtual ~enShaderPass() = default;
    /// The first token of the pass's vertex (pixel) program, 0 when it has none.
    virtual uint32_t vertexShaderToken() const { return 0; }
    virtual uint32_t pixelShaderToken() const { return 0; }
    virtual int stageCount() const { return 0; }
    /// Sets the pass's states through the caches.
    virtual void applyStates(enDeviceState& state) { (void)state; }
    bool validated = false;
};

class enShaderType {
public:
    virtual ~enShaderType() = default;
    virtual const char* name() const { return ""; }
    virtual void createDeviceObjects() {}
    std::vector<enShaderPass*> passes;  // not owned
};

/// One material row.
struct enShaderInstance {
    enName material;
    enShaderType* type = nullptr;
};
