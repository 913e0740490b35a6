// The general data of a project as a text file of "clave = valor" lines, for batch work: the
// command line prints a project's data in this form and applies such a file to another.
// Keys name the boxes of the general-data dialog and values are in its units; a file's
// values pass the dialog's own checks before anything is stored.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "edit/comandos.h"
#include "model/proyecto.h"

namespace cauzal {

// The keys of a program, in the order the file lists them.
std::vector<std::string> ClavesGenerales(Variante v);

// The general data of `p` as file bytes (Windows-1252, CR LF): a comment with the dialog's
// caption above each "clave = valor" line, numbers with a period. `diametrosEnMm` only
// chooses the caption of the minimum diameter, which is stored in the unit shown.
std::string ArchivoGenerales(const Proyecto& p, bool diametrosEnMm);

// What a file does to a project: the step that stores it (null when nothing changes), or
// the reason it is refused and the line (1-based) it comes from; `linea` is 0 when the
// project's own data, not a line, fail the checks.
struct LecturaGenerales {
  std::unique_ptr<Comando> comando;
  std::string error;  // empty: accepted
  int linea = 0;
};

// Applies the bytes of a file (Windows-1252, or UTF-8 after a byte-order mark; LF or CR LF)
// over the dialog's boxes opened on `p`: blank lines and lines beginning with '#' are
// skipped, each key may appear once, the keys left out keep the project's values.
// `rutaProyecto` places a background image given without folder.
LecturaGenerales LeerArchivoGenerales(const Proyecto& p, std::string_view bytes,
                                      const std::string& rutaProyecto);

}  // namespace cauzal
