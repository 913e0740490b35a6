// Start-up of the windowed programs.
#pragma once

#include "model/sesion.h"

namespace cauzal::gui {

// Creates the application, the session and the main window; opens the project given as
// the only argument. Returns the application's exit code.
int EjecutarPrograma(Variante variante, int argc, char** argv);

}  // namespace cauzal::gui
