#include "model/referencias.h"

namespace cauzal {

std::vector<float> DiametrosIncorporados(bool milimetros) {
  if (milimetros)
    return {100,  150,  200,  250,  300,  400,  450,  500,  600,  700,  800,  900, 1000,
            1050, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 2000, 2200, 2400};
  return {4, 6, 8, 10, 12, 14, 16, 18, 20, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 60, 64,
          68, 72, 80};
}

}  // namespace cauzal
