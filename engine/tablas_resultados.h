// The calculation table (kind 3), the results table (kind 5) and the quantities of work
// (kind 4), built as text from the segment table and CantidadesObra; and the table of the
// hydraulic grade line check (kind 6).
//
// The builder is shared by both programs; each program supplies its column lists and its
// print title lines in a DefinicionTablas.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/linea_piezometrica.h"
#include "engine/tabla_texto.h"
#include "model/sesion.h"

namespace cauzal {

enum TipoTabla : int {
  kTablaCalculo = 3,
  kTablaCantidades = 4,
  kTablaResultados = 5,
  kTablaPiezometrica = 6,
};

// How a column shows its source value.
enum class Presentacion {
  Valor,       // the value, rounded to the decimals of the format
  Porcentaje,  // the value x 100 (slopes are stored as fractions)
  Camara,      // a chamber row, shown as that chamber's label
  SiNo,        // "S" for 1, "N" otherwise
};

// Second header text of the diameter columns: " (pulg) " or " (mm) " by the project's unit.
inline constexpr std::string_view kUnidadDiametro = "{unidad de diametro}";

struct DefinicionColumna {
  std::string_view encabezado1;
  std::string_view encabezado2;  // or kUnidadDiametro
  int fuente;                    // TablaTramos column (kinds 3, 5), CantidadesObra column (4)
  std::string_view formato;      // format mask; empty for labels and S/N
  Alineacion alineacion;         // data cells; headers are centred
  Presentacion presentacion = Presentacion::Valor;
};

struct DefinicionTablas {
  std::span<const DefinicionColumna> calculo;     // kind 3; the first two are the fixed ones
  std::span<const DefinicionColumna> resultados;  // kind 5; the first two are the fixed ones
  std::span<const DefinicionColumna> cantidades;  // kind 4
  double altoTituloCalculo;                       // cm, kinds 3 and 5
  double altoTituloCantidades;                    // cm, kind 4
  // Title block of the printed table of kind `tipo`.
  std::vector<std::string> (*lineasTitulo)(const Sesion& s, int tipo, char separadorDecimal);
  // Default export file of each kind, in the program folder; empty: the kind leaves the
  // export file as it was.
  std::string_view archivoCalculo, archivoResultados, archivoCantidades;
};

// Column lists and print titles of the storm program (the sanitary program's are in
// sanitary/tablas_sanitarias.h); the quantities columns, alike in both programs.
const DefinicionTablas& TablasPluviales();
std::span<const DefinicionColumna> ColumnasCantidades();

// The table of kind `tipo` (3, 4 or 5) from the project of `s`, with `d`'s columns. Numbers
// use `separadorDecimal`. Any other kind gives an empty table.
TablaTexto ConstruirTabla(const Sesion& s, int tipo, const DefinicionTablas& d,
                          char separadorDecimal = '.');
// The same with the column lists of the running program.
TablaTexto ConstruirTabla(const Sesion& s, int tipo, char separadorDecimal = '.');

// The same table read from the project cell by cell when a cell is asked for (the texts
// of ConstruirTabla, which writes this one out). The rows are those of the project when it
// is made; `s` must outlive it.
std::unique_ptr<FuenteTabla> FuenteResultados(const Sesion& s, int tipo, const DefinicionTablas& d,
                                              char separadorDecimal = '.');
std::unique_ptr<FuenteTabla> FuenteResultados(const Sesion& s, int tipo,
                                              char separadorDecimal = '.');

// "Línea Piezométrica": per segment in table order, the chamber labels ("De", "A", the fixed
// columns), the grade line and the energy line at both ends (m, "###0.00"), the flow regime
// and the flags in words (TextoEstado), a flagged segment's "Estado" cell highlighted as the
// failing segment's cells are. Title lines: the program, the project's title and subtitle,
// and the losses, outfall and freeboard of `o`. `linea` is CalcularLineaPiezometrica of the
// project with `o`; without it the check runs here, with the diameters in the session's
// unit whatever `o` says. The rows are those of the project when it is made; `s` must
// outlive it.
std::unique_ptr<FuenteTabla> FuentePiezometrica(const Sesion& s, const OpcionesPiezometrica& o,
                                                char separadorDecimal = '.');
std::unique_ptr<FuenteTabla> FuentePiezometrica(const Sesion& s, LineaPiezometrica linea,
                                                const OpcionesPiezometrica& o,
                                                char separadorDecimal = '.');
// The fourth title line of that table: "Pérdidas en Cámaras: HEC-22; Descarga: Libre;
// Revancha: 0.30 [m]" and the like.
std::string LineaOpcionesPiezometrica(const OpcionesPiezometrica& o, char separadorDecimal = '.');

// A value rounded half up to the decimals of `formato` and formatted with it: integer
// part of (0.5 + v x 10^d) / 10^d, d = characters after the format's ".".
std::string TextoCelda(double v, std::string_view formato, char separadorDecimal = '.');

}  // namespace cauzal
