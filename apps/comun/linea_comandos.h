// The programs as command-line tools: batch operations on project files, no display.
#pragma once

#include <functional>
#include <string>

#include "drawing/impresion_plano.h"
#include "drawing/perfil_longitudinal.h"
#include "engine/tabla_texto.h"
#include "model/sesion.h"

namespace cauzal {

// True when the arguments ask for the command-line mode (any option beginning with "--").
bool EsLineaDeComandos(int argc, char** argv);

// Runs the options and returns the exit code: 0 success, 1 a run that ended in failure,
// 2 usage and file errors (one line on stderr), 3 a grade line check that flagged a segment.
// `escribirPdf` writes a table as a PDF file (the programs pass the print engine's); without
// it the PDF export is refused.
using EscritorPdf = std::function<bool(const Sesion&, const TablaTexto&, const std::string& ruta,
                                       std::string& error)>;
int EjecutarLineaDeComandos(Variante variante, int argc, char** argv,
                            const EscritorPdf& escribirPdf = {});

// The drawings the programs render with their print engine (PDF and PNG): the longitudinal
// profile and the printed plan. Without them those forms are refused; DXF needs neither.
struct SalidasGraficas {
  EscritorPdf tablaPdf;
  std::function<bool(const Sesion&, const Perfil&, const OpcionesPerfil&, const std::string& ruta,
                     std::string& error)>
      perfil;
  std::function<bool(const Sesion&, const OpcionesImpresionPlano&, const std::string& ruta,
                     std::string& error)>
      plano;
  // The user's decimal separator for the tables and drawings written (see --punto-decimal).
  char separadorDecimal = '.';
};
int EjecutarLineaDeComandos(Variante variante, int argc, char** argv,
                            const SalidasGraficas& salidas);

}  // namespace cauzal
