// The projected decals gathered during a view and drawn at its end. No projection request is ever
// made for it, so it holds no mesh and both of its steps do nothing.
#pragma once

class enDecalMeshList {
public:
    virtual ~enDecalMeshList() = default;
    virtual void beginView() {}
    virtual void endView() {}
};
