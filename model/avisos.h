// A message with nothing to answer, shown through the session's Interaccion.
#pragma once

#include <string>

#include "model/sesion.h"

namespace cauzal {

void Avisar(Sesion& s, const std::string& texto, Icono icono, const std::string& titulo = "",
            Botones botones = Botones::Aceptar);

}  // namespace cauzal
