// The sanitary program's own steps of a design run: the design flow of a segment and its
// completion (depths and excavation). Everything else of a run is shared with the storm
// program through the column map.
#pragma once

#include <array>

#include "engine/contexto.h"

namespace cauzal {

// Population, contributions, peak factor and design flow of segment k (columns 17-26,
// 41-44, 49, 51-54, 57, 58); the diameter raised to the largest arriving one unless
// DiametrosMinimos. False only when the flows cannot be represented (a data error,
// kCaudalFueraDeRango); the step has no other failure.
bool CaudalSanitario(ContextoCalculo& c, int k, bool continuar);

// Depths and excavation of segment k after its design (columns 36-39); the trench width
// is the user's.
void CompletarTramoSanitario(ContextoCalculo& c, int k);

// Peak factor for an accumulated population (inhabitants) and total mean daily flow
// (L/s): the mean of the selected formulas, and 1.4 when that is lower or none is selected.
// `poblacion` must not be negative.
float FactorMayoracion(double poblacion, double qmdTotal,
                       const std::array<bool, kFormulasMayoracion>& formulas);

}  // namespace cauzal
