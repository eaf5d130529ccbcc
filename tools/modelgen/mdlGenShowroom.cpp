// mdlGenShowroom: the showroom's cover over a locked car (a draped box the car's size) and a trophy (base,
// stem, cup and handles).
#include "tools/modelgen/mdlGenContent.h"
#include "tools/modelgen/mdlGenMesh.h"

enModelDescription mdlGenCarCloth() {
    enModelDescription model;
    mdlMeshBuilder mesh(model, "default", {"cloth"});
    const uint32_t grey = mdlColour(0.45f, 0.45f, 0.5f);
    mesh.box({0, -0.25f, 0}, {1.08f, 0.55f, 2.35f}, grey);   // over the body
    mesh.box({0, 0.45f, -0.15f}, {0.92f, 0.32f, 1.15f}, grey);  // over the cabin
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    return model;
}

enModelDescription mdlGenTrophy() {
    enModelDescription model;
    mdlMeshBuilder mesh(model, "default", {"gold"});
    const uint32_t white = 0xFFFFFFFFu;
    mesh.box({0, 0.1f, 0}, {0.3f, 0.1f, 0.3f}, white);       // the base, on the floor
    mesh.box({0, 0.45f, 0}, {0.06f, 0.25f, 0.06f}, white);   // the stem
    mesh.box({0, 0.95f, 0}, {0.28f, 0.25f, 0.28f}, white);   // the cup
    for (float x : {-0.36f, 0.36f}) mesh.box({x, 0.98f, 0}, {0.08f, 0.14f, 0.03f}, white);  // handles
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    return model;
}
