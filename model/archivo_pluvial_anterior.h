// Storm project files of the older layouts, from "Vadid Everizo" to "Vadid Everizo 34b".
// They are only read: the open converts them and offers to save in the current layout.
#pragma once

#include <string>

#include "model/interaccion.h"
#include "model/proyecto.h"
#include "model/registros.h"

namespace cauzal {

// Each reads the file after its version line into `p`, which must be a new storm project
// (NuevoProyecto); whatever the layout lacks keeps its new-project value. Every segment
// takes the general Manning n; no older layout stores labels, so each chamber is labelled
// with its number (column 1). The trench widths are left as read: the open derives them
// from the diameters afterwards (AnchosExcavacionDesdeDiametros). Throws ErrorLectura when
// the file ends inside its tables or a value is not a number.
void LeerVersion34b(LectorRegistros& lector, Proyecto& p);
void LeerVersion34(LectorRegistros& lector, Proyecto& p);
void LeerVersion33(LectorRegistros& lector, Proyecto& p);
void LeerVersion3(LectorRegistros& lector, Proyecto& p);
void LeerVersion2(LectorRegistros& lector, Proyecto& p);
void LeerVersion1(LectorRegistros& lector, Proyecto& p);
void LeerVersion0(LectorRegistros& lector, Proyecto& p);

// Reads with the reader of `version` (the whole first line of the file). False, with
// nothing read, when the line is not one of the seven older versions.
bool LeerVersionPluvialAnterior(const std::string& version, LectorRegistros& lector,
                                Proyecto& p);

// The notice shown after the summary of a project opened from one of the four oldest
// versions, which lack inflows, coordinates and most general data. Empty text for any
// other version.
Mensaje AvisoVersionAnterior(const std::string& version);

}  // namespace cauzal
