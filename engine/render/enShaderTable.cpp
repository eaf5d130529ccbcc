// The built-in shaders and material rows.
#include "engine/render/enShaderRegistry.h"

#include "engine/render/enShaderAdd.h"
#include "engine/render/enShaderAds.h"
#include "engine/render/enShaderBasic.h"
#include "engine/render/enShaderBasicColor.h"
#include "engine/render/enShaderBasicRhw.h"
#include "engine/render/enShaderBump.h"
#include "engine/render/enShaderDynEnvMap.h"
#include "engine/render/enShaderEnvMap.h"
#include "engine/render/enShaderHdr.h"
#include "engine/render/enShaderLightmap.h"
#include "engine/render/enShaderMakeShadow.h"
#include "engine/render/enShaderNoise.h"
#include "engine/render/enShaderParticle.h"
#include "engine/render/enShaderPickup.h"
#include "engine/render/enShaderShadow.h"
#include "engine/render/enShaderSkin.h"
#include "engine/render/enShaderSky.h"
#include "engine/render/enShaderSprite.h"
#include "engine/render/enShaderWater.h"

#include <functional>

namespace {

using Maker = std::function<enShaderType*(const enShaderDeviceInfo&)>;

// Pairs a shader type's name with the function that builds it. Names that share a class differ in
// the constructor arguments their function passes: "shader/add" builds enShaderAdd(false, false)
// and "shader/addhdr" builds enShaderAdd(true, false). "shader/hide" and "shader/basic" pass the
// same arguments but still get an object each, so each can carry its own name and key.
struct ShaderEntry {
    // The rows refer to a type by this exact text, so renaming an entry means changing the shader
    // column of its rows as well.
    const char* name;
    // Takes the device's capabilities so that a constructor can choose its passes' programs from
    // them. Nothing is constructed until the function is called.
    Maker make;  // empty: not built yet
};

// One line of the material table: at this tier, this material is drawn by this shader type with
// these flags and this variant. Materials and shader types have separate sets of names that
// overlap: the material "shader/sprite" uses the type "shader/sprite" at tier 2 but the type
// "shader/basic" at tier 1.
struct RowEntry {
    const char* material;
    // The table uses 1, 2 and 4. A material may have a row for several tiers, each with its own
    // shader, flags and variant, or for a single one.
    int32_t tier;
    // Must be a name listed in shaders(); the text is not checked here against that list.
    const char* shader;
    // Flags combine bits: 257 is 0x101, which is 0x100 with 0x1, and 258 is 0x102, which is 0x100
    // with 0x2. How the variant reads depends on the type: the particle rows number theirs 1 to 5,
    // while the sprite types test bit 0x1. A variant therefore can't be carried over when a row is
    // pointed at another type.
    int32_t flags, variant;
};

// The list is a local static, built on the first call and kept until the program ends, so it
// doesn't depend on the order in which globals of different source files are initialised. Callers
// get a reference to that one list. Asking for it or for its size constructs no shader, because
// the entries hold functions and not objects.
const std::vector<ShaderEntry>& shaders() {
    static const std::vector<ShaderEntry> kShaders = {
        {"shader/hide", [](const enShaderDeviceInfo& d) { return new enShaderBasic(false, d.maxAnisotropy); }},
        {"shader/basic", [](const enShaderDeviceInfo& d) { return new enShaderBasic(false, d.maxAnisotropy); }},
        {"shader/basic_color", [](const enShaderDeviceInfo&) { return new enShaderBasicColor(0); }},
        {"shader/basicps", [](const enShaderDeviceInfo& d) { return new enShaderBasic(true, d.maxAnisotropy); }},
        {"shader/add", [](const enShaderDeviceInfo&) { return new enShaderAdd(false, false); }},
        {"shader/addhdr", [](const enShaderDeviceInfo&) { return new enShaderAdd(true, false); }},
        {"shader/addhdrextract", [](const enShaderDeviceInfo&) { return new enShaderAdd(true, true); }},
        {"shader/noise", [](const enShaderDeviceInfo&) { return new enShaderNoise(false); }},
        {"shader/noise_simple", [](const enShaderDeviceInfo&) { return new enShaderNoise(true); }},
        {"shader/particle", [](const enShaderDeviceInfo&) { return new enShaderParticle(); }},
        {"shader/envmap", [](const enShaderDeviceInfo&) { return new enShaderEnvMap(); }},
        {"shader/dynenvmap", [](const enShaderDeviceInfo& d) { return new enShaderDynEnvMap(true, false, d); }},
        {"shader/dynenvmap_nocolor", [](const enShaderDeviceInfo& d) { return new enShaderDynEnvMap(false, false, d); }},
        {"shader/dynenvmap_alpha", [](const enShaderDeviceInfo& d) { return new enShaderDynEnvMap(true, true, d); }},
        {"shader/color", [](const enShaderDeviceInfo& d) { return new enShaderColor(true, false, d); }},
        {"shader/dynenvmap_nocolor_alpha", [](const enShaderDeviceInfo& d) { return new enShaderDynEnvMap(false, true, d); }},
        {"shader/shadow", [](const enShaderDeviceInfo&) { return new enShaderShadow(); }},
        {"shader/base_skin", [](const enShaderDeviceInfo& d) { return new enShaderSkin(false, d); }},
        {"shader/crowd_skin", [](const enShaderDeviceInfo& d) { return new enShaderSkin(true, d); }},
        {"shader/water", [](const enShaderDeviceInfo& d) { return new enShaderWater(false, d); }},
        {"shader/surf", [](const enShaderDeviceInfo&) { return new enShaderSurf(); }},
        {"shader/bonus", [](const enShaderDeviceInfo&) { return new enShaderBonus(); }},
        {"shader/ufo", [](const enShaderDeviceInfo&) { return new enShaderUfo(); }},
        {"shader/watersimple", [](const enShaderDeviceInfo& d) { return new enShaderWater(true, d); }},
        {"shader/bump_dot3", [](const enShaderDeviceInfo&) { return new enShaderBumpDot3(); }},
        {"shader/bump_cube", [](const enShaderDeviceInfo&) { return new enShaderBumpCube(); }},
        {"shader/sprite", [](const enShaderDeviceInfo& d) { return new enShaderSprite(d); }},
        {"shader/spritey", [](const enShaderDeviceInfo& d) { return new enShaderSpriteY(d); }},
        {"shader/crowdspritey", [](const enShaderDeviceInfo& d) { return new enShaderCrowdSpriteY(d); }},
        {"shader/megacar", [](const enShaderDeviceInfo&) { return new enShaderMegaCar(); }},
        {"shader/hdr_blur", [](const enShaderDeviceInfo&) { return new enShaderHdrBlur(); }},
        {"shader/hdr_blend", [](const enShaderDeviceInfo&) { return new enShaderHdrBlend(); }},
        {"shader/hdr_reduce", [](const enShaderDeviceInfo&) { return new enShaderHdrReduce(); }},
        {"shader/hdr_reducethreshold", [](const enShaderDeviceInfo&) { return new enShaderHdrReduceThreshold(); }},
        {"shader/hdr_reduceblend", [](const enShaderDeviceInfo&) { return new enShaderHdrReduceBlend(); }},
        {"shader/hdr_streak", [](const enShaderDeviceInfo&) { return new enShaderHdrStreak(); }},
        {"shader/hdr_ghost1", [](const enShaderDeviceInfo&) { return new enShaderHdrGhost(); }},
        {"shader/basic_rhw", [](const enShaderDeviceInfo&) { return new enShaderBasicRhw(); }},
        {"shader/sky", [](const enShaderDeviceInfo&) { return new enShaderSky(); }},
        {"shader/chrome", [](const enShaderDeviceInfo&) { return new enShaderChrome(); }},
        {"shader/chromreal", [](const enShaderDeviceInfo&) { return new enShaderChromReal(false); }},
        {"shader/makeshadow", [](const enShaderDeviceInfo&) { return new enShaderMakeShadow(); }},
        {"shader/runningwater", [](const enShaderDeviceInfo&) { return new enShaderRunningWater(); }},
        {"shader/lightmap", [](const enShaderDeviceInfo&) { return new enShaderLightmap(); }},
        {"shader/ads", [](const enShaderDeviceInfo&) { return new enShaderAds(); }},
    };
    return kShaders;
}

// The order of columns is material, tier, shader, flags, variant. Rows of one material stand
// together, and a change to its look may have to be made once per tier: "shader/carglow" uses
// "shader/addhdr" at tier 4 and "shader/add" at tier 2, both with flags 1. Flags can differ
// between tiers too: "shader/crowdspritey" has 2 at tier 2 and 0 at tier 1. The material
// "shader/", with nothing after the slash, has rows of its own.
const RowEntry kRows[] = {
    {"shader/unknown", 4, "shader/basicps", 0, 0},
    {"shader/unknown", 2, "shader/basic", 0, 0},
    {"shader/makeshadow", 2, "shader/makeshadow", 0, 0},
    {"shader/", 4, "shader/basicps", 0, 0},
    {"shader/", 2, "shader/basic", 0, 0},
    {"shader/default", 4, "shader/basicps", 0, 0},
    {"shader/default", 2, "shader/basic", 0, 0},
    {"shader/defaultnops", 4, "shader/basic", 0, 0},
    {"shader/hdr_blur", 2, "shader/hdr_blur", 0, 0},
    {"shader/hdr_blend", 2, "shader/hdr_blend", 0, 0},
    {"shader/hdr_reduce", 2, "shader/hdr_reduce", 0, 0},
    {"shader/hdr_reducethreshold", 2, "shader/hdr_reducethreshold", 0, 0},
    {"shader/hdr_reduceblend", 2, "shader/hdr_reduceblend", 0, 0},
    {"shader/hdr_streak", 2, "shader/hdr_streak", 0, 0},
    {"shader/hdr_ghost1", 2, "shader/hdr_ghost1", 0, 0},
    {"shader/basic_rhw", 2, "shader/basic_rhw", 0, 0},
    {"shader/sky", 2, "shader/sky", 0, 0},
    {"shader/add", 2, "shader/add", 0, 0},
    {"shader/carcolour_carshiny", 2, "shader/dynenvmap", 0, 5},
    {"shader/carcolour_carshiny_dynref", 2, "shader/dynenvmap", 0, 5},
    {"shader/carcolour_carshiny_dynref_color", 2, "shader/color", 0, 5},
    {"shader/carcolour_carshiny_dynref_color", 1, "shader/basic_color", 0, 0},
    {"shader/carcolour2_carshiny_dynref", 2, "shader/dynenvmap", 0, 7},
    {"shader/carshiny_cutout", 2, "shader/dynenvmap_nocolor_alpha", 2, 4},
    {"shader/carshiny_dynref_cutout", 2, "shader/dynenvmap_nocolor_alpha", 2, 4},
    {"shader/carshiny", 2, "shader/dynenvmap_nocolor", 0, 4},
    {"shader/carshiny_dynref", 2, "shader/dynenvmap_nocolor", 0, 4},
    {"shader/carlights", 2, "shader/dynenvmap_nocolor", 0, 4},
    {"shader/car_decal", 2, "shader/dynenvmap_nocolor_alpha", 257, 4},
    {"shader/carglass", 2, "shader/dynenvmap_nocolor_alpha", 1, 4},
    {"shader/carglass", 1, "shader/basic", 0, 0},
    {"shader/carglass_dynref", 2, "shader/dynenvmap_nocolor_alpha", 1, 4},
    {"shader/carglass_dynref", 1, "shader/basic", 1, 0},
    {"shader/carglassdark", 2, "shader/dynenvmap_nocolor_alpha", 1, 4},
    {"shader/carglassdark_dynref", 2, "shader/dynenvmap_nocolor_alpha", 1, 4},
    {"shader/carchrome", 2, "shader/chromreal", 0, 1},
    {"shader/caranodisedmetal", 2, "shader/chrome", 0, 2},
    {"shader/caranodisedmetal_black", 2, "shader/chrome", 0, 4},
    {"shader/caranodisedmetal_special", 2, "shader/chrome", 0, 8},
    {"shader/carflat", 4, "shader/basicps", 0, 0},
    {"shader/carflat", 2, "shader/basic", 0, 0},
    {"shader/carglow", 4, "shader/addhdr", 1, 0},
    {"shader/carglow", 2, "shader/add", 1, 0},
    {"shader/carbrakelight", 4, "shader/addhdr", 1, 0},
    {"shader/carbrakelight", 2, "shader/add", 1, 0},
    {"shader/light_glow", 4, "shader/addhdrextract", 1, 0},
    {"shader/light_glow", 2, "shader/add", 1, 0},
    {"shader/rubber", 2, "shader/envmap", 0, 4},
    {"shader/mirror", 2, "shader/dynenvmap", 0, 0},
    {"shader/carlaquer", 2, "shader/dynenvmap", 0, 0},
    {"shader/trophy_gold", 4, "shader/dynenvmap", 0, 5},
    {"shader/trophy_wood", 2, "shader/basic", 0, 0},
    {"shader/tarmac", 4, "shader/basicps", 0, 2},
    {"shader/tarmac", 2, "shader/basic", 0, 2},
    {"shader/tarmac_wet", 4, "shader/basicps", 0, 2},
    {"shader/tarmac_wet", 2, "shader/basic", 0, 2},
    {"shader/ground", 4, "shader/basicps", 0, 2},
    {"shader/ground", 2, "shader/basic", 0, 2},
    {"shader/grass", 4, "shader/basicps", 0, 0},
    {"shader/grass", 2, "shader/basic", 0, 0},
    {"shader/landscape", 4, "shader/basicps", 0, 0},
    {"shader/landscape", 2, "shader/basic", 0, 0},
    {"shader/water", 2, "shader/water", 0, 0},
    {"shader/water", 1, "shader/basic", 0, 0},
    {"shader/runningwater", 2, "shader/runningwater", 1, 0},
    {"shader/surf", 2, "shader/surf", 1, 0},
    {"shader/surf", 1, "shader/basic", 0, 0},
    {"shader/bonus", 2, "shader/bonus", 1, 0},
    {"shader/bonus", 1, "shader/basic", 1, 0},
    {"shader/ufo", 2, "shader/ufo", 0, 0},
    {"shader/ufo", 1, "shader/basic", 1, 0},
    {"shader/water_fancy", 2, "shader/water", 1, 0},
    {"shader/water_fancy", 1, "shader/basic", 0, 0},
    {"shader/treealpha", 2, "shader/basic", 1, 0},
    {"shader/treecutout", 2, "shader/basic", 2, 0},
    {"shader/fencealpha", 2, "shader/basic", 1, 0},
    {"shader/fencecutout", 2, "shader/basic", 2, 1},
    {"shader/fencecutout_last", 2, "shader/basic", 258, 1},
    {"shader/sign", 2, "shader/basic", 0, 0},
    {"shader/signcutout", 2, "shader/basic", 2, 1},
    {"shader/palm_leaves", 2, "shader/basic", 1, 0},
    {"shader/building_glass", 2, "shader/basic", 0, 0},
    {"shader/building_glass_glare", 2, "shader/basic", 0, 0},
    {"shader/distant_land", 2, "shader/basic", 258, 0},
    {"shader/decal", 2, "shader/shadow", 256, 0},
    {"shader/shadow", 2, "shader/shadow", 256, 1},
    {"shader/shadowinv", 2, "shader/shadow", 256, 3},
    {"shader/sprite", 2, "shader/sprite", 2, 0},
    {"shader/sprite", 1, "shader/basic", 2, 0},
    {"shader/spritey", 2, "shader/spritey", 2, 0},
    {"shader/spritey", 1, "shader/hide", 2, 0},
    {"shader/crowdspritey", 2, "shader/crowdspritey", 2, 0},
    {"shader/crowdspritey", 1, "shader/hide", 0, 0},
    {"shader/base_skin", 2, "shader/base_skin", 0, 0},
    {"shader/crowd_skin", 2, "shader/crowd_skin", 0, 0},
    {"shader/particle_solid", 2, "shader/particle", 0, 1},
    {"shader/particle_blend", 2, "shader/particle", 0, 2},
    {"shader/particle_add", 2, "shader/particle", 0, 3},
    {"shader/particle_colorabsorb", 2, "shader/particle", 0, 4},
    {"shader/particle_densityabsorb", 2, "shader/particle", 0, 5},
    {"shader/wireframe", 4, "shader/add", 0, 1},
    {"shader/lightmap", 2, "shader/lightmap", 0, 0},
    {"shader/ads", 2, "shader/ads", 256, 1},
};

}  // namespace

// Counts table entries, not live objects, so it gives the same answer before and after the
// registry is built.
size_t enBuiltInShaderCount() { return shaders().size(); }
// Works because kRows is a true array whose size is known here; through a pointer the division
// would be wrong. A material with two tiers counts twice.
size_t enBuiltInRowCount() { return sizeof kRows / sizeof kRows[0]; }

// Rebuilds the registry from the two tables. What was there is destroyed first, so a second call
// replaces the table and does not add to it. Types are registered in list order, and a type's sort
// key is its registration order, so moving an entry in shaders() changes the keys of the types
// around it.
void enShaderRegistry::buildBuiltInTable() {
    destroy();
    // A default name clears any override chosen before the rebuild.
    m_override = enName();
    // The constructors run here, so m_device must already describe the device. The render system's
    // device should exist by now too: the water pass creates its ripple texture while it is being
    // constructed and has none if there is no device.
    for (const ShaderEntry& s : shaders())
        if (s.make) registerShader(enName(s.name), s.make(m_device));
    // Rows follow the types so that the shader each one names is already registered. The tier
    // comes first in this call but second in RowEntry; keep that in mind when changing either.
    for (const RowEntry& r : kRows) addMaterialRow(r.tier, enName(r.material), enName(r.shader), r.flags, r.variant);
    // Has to come after the last row, since a row added later would not be in the index.
    rebuildTierIndex();
    // Written by hand to match the greatest tier in kRows, not computed from it. A row with a
    // higher tier needs this number raised with it.
    m_highestTier = 4;
}
