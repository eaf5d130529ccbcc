// One place where a segment passes between solid and empty space in an indexed plane tree: the point
// and the outward normal there. Kept in the core because the scene query answers lists of them.
#pragma once

struct enBspHit {
    float point[3];
    float normal[3];
};
