// The sanitary program's own steps of a design run: the design flow of a segment and its
// completion (depths and excavation). Everything else of a run is shared with the storm
// program through the column map.
#pragma once

#include "engine/contexto.h"

namespace cauzal {

// Population, contributions, peak factor and design flow of segment k; the governing
// arriving segment and the diameter raised to the largest arriving one.
bool CaudalSanitario(ContextoCalculo& c, int k, bool continuar);

// Depths and excavation of segment k after its design.
void CompletarTramoSanitario(ContextoCalculo& c, int k);

}  // namespace cauzal
