// Sanitary project files of the older layouts, from "Deruz Ivozoz" to "Deruz Ivozoz 35".
// They are only read: the open converts them and offers to save in the current layout.
#pragma once

#include <string>

#include "model/interaccion.h"
#include "model/proyecto.h"
#include "model/registros.h"

namespace cauzal {

// Reads the file after its version line (`version`, the whole first line) into `p`, which
// must be a new sanitary project (NuevoProyecto); whatever the layout lacks keeps its
// new-project value. False, with nothing read, when the line is not one of the seven older
// versions. The trench widths are left as read: the open derives them from the diameters
// afterwards (AnchosExcavacionDesdeDiametros). Throws ErrorLectura when the file ends
// inside its tables or a value is not a number.
bool LeerVersionSanitariaAnterior(const std::string& version, LectorRegistros& lector,
                                  Proyecto& p);

// The notice shown after the summary of a project opened from one of the three oldest
// versions, which lack coordinates and most general data. Empty text for any other version.
Mensaje AvisoVersionSanitariaAnterior(const std::string& version);

}  // namespace cauzal
