// The scene renderer's deformer: before an entity whose 3D part holds impacts is drawn, its model
// instance gets a private, deformed copy of the mesh. Does nothing until the models subsystem
// provides the real one.
#pragma once

class en3d;
class enEgg;

class enModelDeformer {
public:
    virtual ~enModelDeformer() = default;
    /// Applies the part's impacts to its instance's private mesh when they are hard enough; the
    /// renderer empties the list afterwards in every case.
    virtual void deformPart(en3d& part, enEgg* egg) { (void)part, (void)egg; }
};
