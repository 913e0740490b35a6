// The storm project file (".ALP"), current layout "Vadid Everizo 35b".
#pragma once

#include <string>

#include "model/formato_proyecto.h"
#include "model/proyecto.h"
#include "model/registros.h"

namespace cauzal {

// The whole file of the project in the current layout, as bytes (Windows-1252, CR LF).
std::string EscribirVersion35(const Proyecto& p);

// Reads the current layout (also "Vadid Everizo 35") after the version line into `p`,
// which must be a new project. Throws ErrorLectura when the file ends inside the tables
// or a value is not a number.
void LeerVersion35(LectorRegistros& lector, Proyecto& p);

// The twelve general design values of lines 4 and 5 that follow the two counts (also in the
// layouts from "Vadid Everizo 33" on).
void LeerDatosGeneralesPluviales(LectorRegistros& lector, DatosGenerales& g);

// The version lines of every storm layout, newest first.
inline constexpr const char* kVersionesPluvial[] = {
    "Vadid Everizo 35b", "Vadid Everizo 35", "Vadid Everizo 34b",
    "Vadid Everizo 34",  "Vadid Everizo 33", "Vadid Everizo 3",
    "Vadid Everizo 2",   "Vadid Everizo 1",  "Vadid Everizo"};

}  // namespace cauzal
