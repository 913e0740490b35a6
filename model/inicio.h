// Start-up of a program's session and the writing of its settings.
#pragma once

#include <string>

#include "model/sesion.h"

namespace cauzal {

// In order: the partial-flow relation table (fatal when missing or short), the settings
// file, the commercial diameters in the unit the settings choose, the export option, the
// program data (its addresses only when plain web and mail ones), and a new empty project. Every completed save and open then updates the
// recent list and writes the settings. False, with the message to show, on a fatal error.
bool IniciarSesion(Sesion& s, const std::string& carpetaPrograma, std::string& mensajeFatal);

// Writes the settings file where it was read from (the program folder when writable,
// else the user's config folder). False with `error` when it cannot be written.
bool GrabarConfiguracion(const Sesion& s, std::string& error);

// The recent-project list (the path made absolute) and the settings after a completed
// save or open.
void RegistrarArchivoReciente(Sesion& s, const std::string& ruta);

}  // namespace cauzal
