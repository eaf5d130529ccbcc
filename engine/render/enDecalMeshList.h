// The projected decals gathered during a view and drawn at its end. Do-nothing until decals are built.
#pragma once

class enDecalMeshList {
public:
    virtual ~enDecalMeshList() = default;
    virtual void beginView() {}
    virtual void endView() {}
};
