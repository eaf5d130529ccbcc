// Deforms an instance's private copy of its mesh from a 3D part's deformation data. Refuses all
// data until the models issue implements it.
#pragma once

class enEgg;
class enModel;
class enModelInstance;

class enModelDeformer {
public:
    virtual ~enModelDeformer() = default;
    /// Takes the part's deformation data; false when it cannot use it.
    virtual bool take(const void* data) { return (void)data, false; }
    virtual void deform(enModelInstance& instance, enModel& model, enEgg* egg) { (void)instance, (void)model, (void)egg; }
};
