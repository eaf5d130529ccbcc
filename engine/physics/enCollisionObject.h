// Base of every collision node. Its link is reserved for a program-wide registry of collision objects
// that nothing in the system turns on, so it stays empty.
#pragma once

class enCollisionObject {
public:
    virtual ~enCollisionObject() = default;
    enCollisionObject* registryLink = nullptr;
};
