// What differs between the project files of the two programs. The save and open commands
// (comandos_archivo.h) are shared and take everything program-specific from here.
#pragma once

#include <span>
#include <string>

#include "model/interaccion.h"
#include "model/proyecto.h"
#include "model/registros.h"
#include "model/sesion.h"
#include "model/variante.h"

namespace cauzal {

struct FormatoProyecto {
  const char* extension;                   // "ALP" or "ALS"
  std::span<const char* const> versiones;  // every version line the program knows, newest first
  // The whole file of the project in the current layout (Windows-1252, CR LF).
  std::string (*escribir)(const Proyecto& p);
  // Reads the file after its version line into `p`, a new project of the program. False
  // when that version cannot be read yet; throws ErrorLectura on a damaged file.
  bool (*leer)(const std::string& version, LectorRegistros& lector, Proyecto& p);
  // A minimum diameter of 0 or less read from a file becomes this.
  float diametroMinimoPorOmision;
  // The notice shown after the summary of a project opened from an older version that
  // lacks data the user must now give; empty text for every other version.
  Mensaje (*avisoVersionAnterior)(const std::string& version);

  const char* VersionActual() const { return versiones.front(); }
};

// The storm program's file; the file of the program that runs `s` (its own, else the
// storm program's; a sanitary session must have been given its own).
const FormatoProyecto& FormatoPluvial();
const FormatoProyecto& FormatoDe(const Sesion& s);

// A row count of the file (tramos, cámaras, diámetros): a whole number from 0 to kMaxFilas,
// else ErrorLectura naming `que` and the line.
int LeerCuenta(LectorRegistros& r, const char* que);

// The three tables as both layouts keep them, one value a line: the first `columnasTramo`
// columns of every segment, the seven saved columns and the label of every chamber, the
// nominal and internal diameter of every pipe. The reader sizes the tables first.
void EscribirTablas(EscritorRegistros& w, const Proyecto& p, int columnasTramo);

// The lines shared by the current layouts of both programs after the general data: plan
// extents with the two options and the verification flag, the minimum-diameter option, the
// background image and its corners (in the order Xi, Xf, Yi, Yf).
void EscribirVistaYFondo(EscritorRegistros& w, const Proyecto& p);
void LeerVistaYFondo(LectorRegistros& r, Proyecto& p);
// The same without the corners, for the older layouts that keep them elsewhere or not at all.
void LeerVista(LectorRegistros& r, Proyecto& p);
void LeerTablas(LectorRegistros& r, Proyecto& p, int tramos, int camaras, int diametros,
                int columnasTramo);

// Trench width of a converted project, derived from the nominal diameter in inches:
// whole centimetres of the diameter plus one, in metres (10 in -> 0.26 m). The columns are
// those of the project's program.
void AnchosExcavacionDesdeDiametros(Proyecto& p);

}  // namespace cauzal
