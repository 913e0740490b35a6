// The sanitary project file (".ALS"), current layout "Deruz Ivozoz 35c".
#pragma once

#include <string>

#include "model/formato_proyecto.h"
#include "model/proyecto.h"
#include "model/registros.h"

namespace cauzal {

// The whole file of a sanitary project in the current layout, as bytes (Windows-1252, CR LF).
std::string EscribirVersion35c(const Proyecto& p);

// Reads the current layout (also "Deruz Ivozoz 35b") after the version line into `p`,
// which must be a new sanitary project. Throws ErrorLectura when the file ends inside the
// tables or a value is not a number.
void LeerVersion35c(LectorRegistros& lector, Proyecto& p);

// The general data around the peak-factor formulas, also in the layouts from
// "Deruz Ivozoz 33" on: the six consumption and contribution values before them, and the
// nine design criteria after them.
void LeerAportesSanitarios(LectorRegistros& lector, DatosGenerales& g);
void LeerCriteriosSanitarios(LectorRegistros& lector, DatosGenerales& g);

// The version lines of every sanitary layout, newest first.
inline constexpr const char* kVersionesSanitario[] = {
    "Deruz Ivozoz 35c", "Deruz Ivozoz 35b", "Deruz Ivozoz 35",
    "Deruz Ivozoz 34b", "Deruz Ivozoz 34",  "Deruz Ivozoz 33",
    "Deruz Ivozoz 2",   "Deruz Ivozoz 1",   "Deruz Ivozoz"};

}  // namespace cauzal
