// Storm design flows by the rational method, segment by segment with accumulation.
#pragma once

#include "engine/contexto.h"

namespace cauzal {

// Times, intensity and design flow of segment k (columns 5, 14-18, 40, 43; column 7 may
// grow to the largest arriving diameter). `continuar`: record a failure and go on (the
// automatic runs); otherwise false at the first failure.
bool CalcularCaudalesPluviales(ContextoCalculo& c, int k, bool continuar);

// Entry time (min) for a length L (m) and slope S (m/m) by the formula of the general data.
float TiempoEntrada(const DatosGenerales& g, double l, double s);

// Reduction of the intensity for a drained area A (ha).
float FactorReduccionArea(double a);

}  // namespace cauzal
