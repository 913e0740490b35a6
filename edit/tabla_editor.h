// What the three table editors (chambers, segments, diameters) show and how a typed or pasted
// text becomes an undoable command: the column layouts of both programs, the texts of a cell
// (shown, copied, searched) and the rules that accept or refuse a text. No window here: the
// Qt editors (editors/) draw these cells and run these commands through the Historial.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "edit/comandos.h"
#include "model/interaccion.h"

namespace cauzal {

enum class TipoEditor { Camaras, Tramos, Diametros };

enum class ClaseColumna {
  Etiqueta,  // the chamber label (chamber table)
  Camara,    // a segment's chamber, shown and typed as its label
  Bandera,   // 1/0 shown as "S"/"N"
  Numero,    // a number typed and shown with the mask
  Fija,      // shown, never edited here (cover levels of the segments, nominal diameters)
};

struct ColumnaEditor {
  std::string linea1, linea2;  // the two header lines
  std::string mascara;         // display format and input mask
  int alineacion = 1;          // 0 left, 1 right, 2 centred
  int columnaTabla = 0;        // column of the project table
  ClaseColumna clase = ClaseColumna::Numero;
  int columnaCota = 0;         // Camara: the table column that takes the chamber's cover level
  bool llenable = false;       // "Llenar la columna" allowed
  bool formatear = true;       // shown with the mask; false: the stored value as it is
};

struct DisenoEditor {
  TipoEditor tipo = TipoEditor::Camaras;
  Variante variante = Variante::Pluvial;
  TablaEditada tabla = TablaEditada::Camaras;
  std::string titulo;            // window caption
  std::vector<ColumnaEditor> columnas;
  int fijas = 0;                 // columns at the left that are not edited
  int columnaDiametro = 0;       // editor column of the segment diameter (1-based), 0 none
  bool milimetros = false;       // DiametrosEnMilimetros when the layout was made
  int Columnas() const { return static_cast<int>(columnas.size()); }
  const ColumnaEditor& Columna(int c) const { return columnas.at(static_cast<std::size_t>(c - 1)); }
  bool Editable(int c) const { return c > fijas && Columna(c).clase != ClaseColumna::Fija; }
};

DisenoEditor CrearDiseno(TipoEditor tipo, Variante variante, bool diametrosEnMilimetros);

// The user's number separators.
struct Separadores {
  char decimal = '.';
  char miles = ',';
};

int FilasDe(const Proyecto& p, const DisenoEditor& d);

// The text a cell shows: labels, "S"/"N", numbers with the column's mask.
std::string TextoCelda(const Proyecto& p, const DisenoEditor& d, int fila, int col, Separadores s);
// The text Ctrl+C puts on the clipboard: labels, "S"/"N", numbers in full (regional form), so
// that pasting them back gives the same single-precision values.
std::string TextoCopia(const Proyecto& p, const DisenoEditor& d, int fila, int col, Separadores s);
// The text F3 searches in: labels, "S"/"N", numbers as plain decimal text with a leading
// blank when not negative; in capitals.
std::string TextoBusqueda(const Proyecto& p, const DisenoEditor& d, int fila, int col);

// What came of a text given to the project: a command to run (none when nothing changes), or
// a refusal with its message and the text the edit box gets back.
struct Confirmacion {
  bool aceptada = true;
  std::unique_ptr<Comando> comando;
  std::optional<Mensaje> aviso;
  std::optional<std::string> textoDevuelto;
};

// Commit of an edit box: `texto` typed into cell (fila, col).
Confirmacion Confirmar(const Proyecto& p, const DisenoEditor& d, int fila, int col,
                       const std::string& texto, Separadores s);

// "Llenar la columna": the value into column `col` from row `fila` to the last. A text that is
// not a number is refused with a message.
bool Llenable(const DisenoEditor& d, int col);
Confirmacion LlenarColumna(const Proyecto& p, const DisenoEditor& d, int fila, int col,
                           const std::string& texto, Separadores s);

// Ctrl+F of the segment editor: the diameters from row `fila` to the last multiplied by the
// factor, rounded to two decimals. A factor that is not a number is refused.
Confirmacion FactorColumna(const Proyecto& p, const DisenoEditor& d, int fila,
                           const std::string& texto, Separadores s);

// --- Blocks of text (clipboard) -------------------------------------------------------------

using Bloque = std::vector<std::vector<std::string>>;

// Lines split at LF (a CR before it dropped; a last line without a line break kept, a final
// empty line dropped), fields at tabs when `tabuladores`, each field without blanks at its ends.
Bloque LeerBloque(const std::string& texto, bool tabuladores = true);
// Rows fila1..fila2, columns col1..col2 as tab-separated lines ending in CR LF.
std::string CopiarBloque(const Proyecto& p, const DisenoEditor& d, int fila1, int col1, int fila2,
                         int col2, Separadores s);

// Rows the block needs past the last row of the table when pasted at row `fila`.
int FilasFaltantes(const Proyecto& p, const DisenoEditor& d, int fila, const Bloque& b);

// A block pasted with its top-left field on (fila, col), as one step. `agregarFilas`: rows
// missing at the end are added first (chambers and segments with the defaults of a new one);
// otherwise what runs past the last row is dropped. Columns that are not edited here are
// skipped, and so are fields past the last column. Chamber labels are resolved (an unknown
// one refuses the paste), pasted chamber labels are checked for duplicates, "S"/"N" (or 1/0)
// set flags, numbers are read in the user's locale; a diameter of 0 or less refuses the paste.
// `columna`: the column paste (Ctrl+Alt+V): one value per line into column `col`, chamber and
// flag columns of the segments refused.
Confirmacion Pegar(const Proyecto& p, const DisenoEditor& d, int fila, int col, const Bloque& b,
                   bool agregarFilas, Separadores s, bool columna = false);

// --- Rows ------------------------------------------------------------------------------------

// A new chamber at the end: labelled MaxNumeroCamara + 1 with the general defaults.
std::unique_ptr<Comando> AgregarCamaraAlFinal(const Proyecto& p);
// An empty segment put in at row `fila` (the general Manning n, density and trench width).
std::unique_ptr<Comando> InsertarTramoVacio(const Proyecto& p, int fila, bool diametrosEnMilimetros);
// The row of a new segment: zeros except the defaults of a new one.
std::vector<float> FilaTramoNuevo(const Proyecto& p, bool diametrosEnMilimetros);
// The trench width a new segment gets: the conversion rule applied to "Diámetro Mínimo".
float AnchoExcavacionPorOmision(const Proyecto& p, bool diametrosEnMilimetros);

// What "Revertir cambios" puts back: the tables as an editor found them.
struct CopiaReversion {
  ReemplazarTablas::Estado estado;
  bool camaras = false;  // the chamber editor's copy also holds the chambers
};
// The segment table keeps its input columns only (results zero when reverted).
CopiaReversion TomarCopia(const Proyecto& p, TipoEditor tipo);
std::unique_ptr<Comando> Revertir(const Proyecto& p, const CopiaReversion& copia);

// "Diámetros por defecto": one row per commercial diameter, nominal = internal.
std::unique_ptr<Comando> DiametrosPorDefecto(const Proyecto& p, const std::vector<float>& comerciales);

// --- Search ----------------------------------------------------------------------------------

// F3: the first cell after (fila, col) whose search text holds `texto` (in capitals): the rest
// of the row, the following rows, then from row 1 up to the starting row.
std::optional<std::pair<int, int>> BuscarTexto(const Proyecto& p, const DisenoEditor& d, int fila,
                                               int col, const std::string& texto);
// F5: the chamber labelled `texto`; the segment "de-a" (labels before and after the first
// "-"); the diameter whose nominal value reads `texto`. 0 when none.
int BuscarElemento(const Proyecto& p, const DisenoEditor& d, const std::string& texto, char decimal);

// The closing check of the segment editor: the first segment with an unset chamber, 0 when none.
int TramoSinCamara(const Proyecto& p);

}  // namespace cauzal
