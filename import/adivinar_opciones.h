// How a delimited text file is written, read off its first lines: the column separator, the
// decimal comma and a header line. The import form starts from what the file shows, so a
// spreadsheet's ";" and "12,5" need no option changed; what a file does not show is left to
// the options the user chose last.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "import/texto_delimitado.h"

namespace cauzal {

struct OpcionesAdivinadas {
  std::optional<Separador> separador;  // the one that cuts every line alike into 2+ columns
  std::optional<bool> comaDecimal;     // numbers written "12,5" (true) or "12.5" (false)
  std::optional<bool> encabezado;      // a first line of names over lines of numbers
  std::optional<bool> comillas;        // fields in double quotes hold the separator
};

// At most the first 50 lines of the file are looked at.
OpcionesAdivinadas AdivinarOpciones(std::string_view bytes);

// `base` with what the file shows put over it.
OpcionesTexto ConAdivinadas(OpcionesTexto base, const OpcionesAdivinadas& a);

// "tabulación", "coma", "punto y coma".
const char* TextoSeparador(Separador s);

// What was guessed, for the command line: "separador punto y coma, coma decimal, con
// encabezado"; empty when nothing was.
std::string TextoAdivinadas(const OpcionesAdivinadas& a);

// When the file's lines hold another separator and not the chosen one, the likely cause of
// an import that went wrong: "El archivo parece separar las columnas con punto y coma, no
// con tabulación."; empty otherwise.
std::string CausaProbable(std::string_view bytes, const OpcionesTexto& o);

}  // namespace cauzal
