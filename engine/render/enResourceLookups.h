// What the renderer looks up by resource name: loaded models, animation sets and image banks.
// Do-nothing (nothing loads) until the resource manager's caches are installed in
// enResourceServices.
#pragma once
#include "engine/core/enResourceRef.h"

class enDrawableModel;
class enAnimationSet;
class enDrawableImageBank;

class enModelLookup {
public:
    virtual ~enModelLookup() = default;
    /// The loaded model of the reference, loading it on first use; null when it cannot be had.
    virtual enDrawableModel* findModel(const enResourceRef& ref) { return (void)ref, nullptr; }
};

class enAnimSetLookup {
public:
    virtual ~enAnimSetLookup() = default;
    virtual enAnimationSet* findAnimSet(const enResourceRef& ref) { return (void)ref, nullptr; }
};

class enImageBankLookup {
public:
    virtual ~enImageBankLookup() = default;
    virtual enDrawableImageBank* findImageBank(const enResourceRef& ref) { return (void)ref, nullptr; }
};
