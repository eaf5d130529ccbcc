// mdlGenProps: the demo scene's crate (a 1 m box) and the other small props.
#include "tools/modelgen/mdlGenContent.h"
#include "tools/modelgen/mdlGenMesh.h"

enModelDescription mdlGenCrate() {
    enModelDescription model;
    mdlMeshBuilder mesh(model, "default", {"crate"});
    mesh.box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, mdlColour(0.85f, 0.7f, 0.5f));
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    return model;
}
