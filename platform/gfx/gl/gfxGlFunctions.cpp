// Loading the OpenGL entry points by name.
#include "platform/gfx/gl/gfxGlFunctions.h"

// Looks up the listed names in list order, each with its gl prefix, and stops at the first null,
// so entries after a missing one keep their earlier values.
bool gfxGlFunctions::load(Lookup lookup, const char** missing) {
#define GFX_GL_LOAD(type, name)                                        \
    name = reinterpret_cast<type>(lookup("gl" #name));                 \
    if (!name) {                                                       \
        if (missing) *missing = "gl" #name;                            \
        return false;                                                  \
    }
    GFX_GL_FUNCTIONS(GFX_GL_LOAD)
#undef GFX_GL_LOAD
    return true;
}
