// mdlGenTrophies: the trophy cabinet's 31 trophies, the cup shape in a colour of its own each, and the plain
// grey plinth that stands for a trophy not yet won.
#include <cmath>

#include "tools/modelgen/mdlGenContent.h"
#include "tools/modelgen/mdlGenMesh.h"

enModelDescription mdlGenCabinetTrophy(int n) {
    enModelDescription model;
    mdlMeshBuilder mesh(model, "default", {n == kMdlGenTrophyNotWon ? "plinth" : "trophy"});
    if (n == kMdlGenTrophyNotWon) {
        const uint32_t grey = mdlColour(0.35f, 0.35f, 0.38f);
        mesh.box({0, 0.1f, 0}, {0.3f, 0.1f, 0.3f}, grey);
        mesh.box({0, 0.6f, 0}, {0.12f, 0.4f, 0.12f}, grey);
    } else {
        // Hues round the colour wheel, so that neighbours on the turntable differ.
        const float h = float(n) / float(kMdlGenTrophyNotWon);
        const float r = 0.6f + 0.4f * float(std::cos(6.2831853 * h));
        const float g = 0.6f + 0.4f * float(std::cos(6.2831853 * (h - 1.0 / 3.0)));
        const float b = 0.6f + 0.4f * float(std::cos(6.2831853 * (h - 2.0 / 3.0)));
        const uint32_t colour = mdlColour(r, g, b);
        mesh.box({0, 0.1f, 0}, {0.3f, 0.1f, 0.3f}, mdlShade(colour, 0.5f));
        mesh.box({0, 0.45f, 0}, {0.06f, 0.25f, 0.06f}, colour);
        mesh.box({0, 0.95f, 0}, {0.28f, 0.25f, 0.28f}, colour);
        for (float x : {-0.36f, 0.36f}) mesh.box({x, 0.98f, 0}, {0.08f, 0.14f, 0.03f}, colour);
    }
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    return model;
}
