// Builds a computer driver's short path ahead: the current centre-line marker and the next ones, each moved
// across the track by the lane offset and the ideal line, within the edges.
#pragma once

class gaIContDriver;

class gaIContPathBuilder {
public:
    float spacing = 15.0f;
    float length = 350.0f;
    /// Refills the driver's path; empty without "CentreLine" or a long enough "CentreLineNormals".
    void build(gaIContDriver& driver) const;
};
