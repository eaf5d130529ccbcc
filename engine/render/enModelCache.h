// The caches of loaded models, animation sets and image banks by resource name: loaded once on
// first use, a failed load remembered. Do-nothing (nothing loads) until the models issue installs
// its caches in enResourceServices.
#pragma once
#include <cstdint>

class enModel;
class enAnimSet;
class enImageBank;

class enModelCache {
public:
    virtual ~enModelCache() = default;
    /// The loaded model of the name id (pool 1), or null when it cannot be had.
    virtual enModel* get(int32_t resourceName) { return (void)resourceName, nullptr; }
};

class enAnimSetCache {
public:
    virtual ~enAnimSetCache() = default;
    virtual enAnimSet* get(int32_t resourceName) { return (void)resourceName, nullptr; }
};

class enImageBankCache {
public:
    virtual ~enImageBankCache() = default;
    virtual enImageBank* get(int32_t resourceName) { return (void)resourceName, nullptr; }
};
