// The holder of the models subsystem's services, with do-nothing defaults.
#include "engine/render/enResourceServices.h"

#include "engine/render/enModelDeformer.h"
#include "engine/render/enResourceLookups.h"
#include "engine/render/enShaderParams.h"
#include "engine/render/enTextureLookup.h"

namespace {
// Borrowed, and null until an install. It is read on each instance() call, so a reference taken
// before an install still points at the earlier holder.
enResourceServices* g_installed = nullptr;
}

enResourceServices& enResourceServices::instance() {
    if (g_installed) return *g_installed;
    // Made on first use and kept: pointers handed out stay valid for the program's life.
    struct Default : enResourceServices {};
    // The base constructor is protected, so an empty derived type is what lets the default holder
    // be made here.
    static Default s_default;
    return s_default;
}

void enResourceServices::install(enResourceServices* services) { g_installed = services; }

// The owning pointers are declared before the raw ones in the class, so the do-nothing objects
// exist when their addresses are taken. Moving the raw pointers ahead of them would read owners
// not yet built.
enResourceServices::enResourceServices()
    : m_noTextures(std::make_unique<enTextureLookup>()),
      m_noModels(std::make_unique<enModelLookup>()),
      m_noAnimationSets(std::make_unique<enAnimSetLookup>()),
      m_noImageBanks(std::make_unique<enImageBankLookup>()),
      m_textures(m_noTextures.get()),
      m_models(m_noModels.get()),
      m_animationSets(m_noAnimationSets.get()),
      m_imageBanks(m_noImageBanks.get()) {}

// Defined here because the lookup types are only declared in the header, and unique_ptr needs the
// full type to delete.
enResourceServices::~enResourceServices() = default;

enModelDeformer* enResourceServices::createDeformer() { return new enModelDeformer(); }

// Falling back to the holder's own object keeps the pointer non-null, which the accessors rely on
// when they dereference it.
void enResourceServices::setTextures(enTextureLookup* t) { m_textures = t ? t : m_noTextures.get(); }
void enResourceServices::setModels(enModelLookup* m) { m_models = m ? m : m_noModels.get(); }
void enResourceServices::setAnimationSets(enAnimSetLookup* a) { m_animationSets = a ? a : m_noAnimationSets.get(); }
void enResourceServices::setImageBanks(enImageBankLookup* b) { m_imageBanks = b ? b : m_noImageBanks.get(); }
