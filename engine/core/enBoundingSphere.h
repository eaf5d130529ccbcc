// Centre and radius of a culling or mesh node; the squared radius spares square roots in tests.
#pragma once

struct enBoundingSphere {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float radius = 0.0f;
    float radiusSquared = 0.0f;

    void set(const float* centre, float r) {
        x = centre[0];
        y = centre[1];
        z = centre[2];
        radius = r;
        radiusSquared = r * r;
    }
};
