// The generated figure content: animation sets, image banks, figure and crowd models, their
// textures, the hint list and the figures scene. Fixed arithmetic only, so every run writes the
// same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct anmGenFile {
    std::string path;  // below the data folder, "/" separated
    std::vector<uint8_t> bytes;
};

/// Every generated file, in a fixed order.
std::vector<anmGenFile> anmGenMakeContent();
