// The programs as command-line tools: batch operations on project files, no display.
#pragma once

#include "model/sesion.h"

namespace cauzal {

// True when the arguments ask for the command-line mode (any option beginning with "--").
bool EsLineaDeComandos(int argc, char** argv);

// Runs the options and returns the exit code: 0 success, 1 a run that ended in failure,
// 2 usage and file errors (one line on stderr).
int EjecutarLineaDeComandos(Variante variante, int argc, char** argv);

}  // namespace cauzal
