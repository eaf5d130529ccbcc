// An animation set as the resource caches hold it: the base of the objects the animation-set
// reader makes, owned and destroyed by its cache.
#pragma once

class enAnimSet {
public:
    virtual ~enAnimSet() = default;
};
