// Reference data that ships with the programs.
#pragma once

#include <vector>

namespace cauzal {

// The commercial diameters used when no diameter file exists: inches, or millimetres.
std::vector<float> DiametrosIncorporados(bool milimetros);

}  // namespace cauzal
