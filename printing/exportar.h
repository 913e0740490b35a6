// Export of a printed table to a spreadsheet: the direct export writes an Excel workbook
// (.xlsx); otherwise the table goes out as the tab-separated hand-over text, which any
// spreadsheet opens.
#pragma once

#include <string>

#include "engine/tabla_texto.h"
#include "model/interaccion.h"
#include "printing/trabajo_impresion.h"

namespace cauzal {

// The hand-over text of `rango` (Windows-1252, CR LF, every cell followed by a tab): six
// lines of the export's parameters (the path in double quotes, the row count, the fixed
// rows, the column count, the shading and lines flags), two lines of alignments (fixed
// cells, then data cells: 0 left, 1 right, 2 centred), "False", the count and the
// non-empty title lines, and one line per row. A cell that reads as a number (with
// `separador` as decimal separator) is written as that number in the regional form, any
// other text in double quotes, without the double quotes it had. A text (title or cell)
// that begins with "=", "+", "-" or "@" gets a single quote before it, so that a
// spreadsheet keeps it as text instead of evaluating it; tabs and line breaks inside a
// text become blanks.
std::string TextoExportacion(const TablaTexto& tabla, const RangoTabla& rango,
                             const std::string& ruta, bool sombreado, bool lineas,
                             char separador);

// The workbook of `rango` at `ruta`, written beside it and renamed over it: one row per
// non-empty title line, then the cells (blanks trimmed; numbers as numbers shown with the
// decimals they had; a text starting with "=" or "+" kept as text; a title or text longer
// than a cell holds cut to 32,767 characters, control characters left out), header rows and fixed
// columns shaded grey when `sombreado`, each column's header and data blocks framed by thin
// lines when `lineas`, alignments per column and column widths from the texts. False with
// `error` set when it cannot be written.
bool EscribirLibroExcel(const std::string& ruta, const TablaTexto& tabla, const RangoTabla& rango,
                        bool sombreado, bool lineas, char separador, std::string& error);

// True when `texto` (blanks at the ends allowed) is a plain decimal number written with
// `separador`: an optional sign, digits, an optional separator and digits, an optional
// exponent.
bool EsNumero(const std::string& texto, char separador, double* valor = nullptr);

enum class FormaExportacion { Texto, Excel };

// The export of the print dialog and of the command line: asks before replacing an
// existing file (the old file stays until the new one is complete), then writes the form
// asked for. False when the user declined or the file could not be written (the error has
// been shown).
bool ExportarTabla(Interaccion& ui, const TablaTexto& tabla, const RangoTabla& rango,
                   const std::string& ruta, FormaExportacion forma, bool sombreado, bool lineas,
                   char separador);

// The export range of the dialog: a selection that starts at the first data row takes
// the header rows with it.
RangoTabla RangoDeExportacion(const TablaTexto& tabla, const RangoTabla& rango);

}  // namespace cauzal
