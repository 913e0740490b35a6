// Quantities of work: pipe length, excavation volume and mean depth per nominal diameter.
#pragma once

#include "engine/mapa_columnas.h"
#include "model/proyecto.h"

namespace cauzal {

// Rebuilds CantidadesObra and TotalesObra from the segment table, reading the segment
// columns through `m`. Leaves both as they were when there are no segments or no chambers.
void CalcularCantidades(Proyecto& p, const MapaColumnas& m);
// The same on the storm segment table.
void CalcularCantidades(Proyecto& p);

}  // namespace cauzal
