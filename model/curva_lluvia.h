// Rain curves: the 120 intensities of a storm project (L/s/ha, value j for a rain of
// 0.5 x j minutes), the ".LLV" files that carry one curve from project to project, and the
// operations of the curve editor on its rows.
//
// A ".LLV" file is plain text, one number per line with a period, the values j = 1, 2, ...
// in order; it holds only the leading positive values (a value of 0 or less ends it), so at
// most 120 lines. It has no header and no count. Readers take numbers separated by line
// ends or commas, up to 120, until the end of the file.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/proyecto.h"

namespace cauzal {

using Curva = std::array<float, kValoresCurva>;

// Duration of value j (1-based), minutes.
inline double DuracionCurva(int j) { return 0.5 * j; }

// True when some value is positive.
bool TieneValores(const Curva& c);

// Values a file keeps: those before the first value of 0 or less.
int ValoresGrabables(const Curva& c);

// The first value that a file would lose although it is positive (it lies after a value of
// 0 or less); 0 when every positive value is kept.
int PrimerValorPerdido(const Curva& c);

// The file's bytes: the grabbable values, one per line, CR LF.
std::string EscribirCurvaLlv(const Curva& c);

// The curve a file's bytes hold (0 after the last value read), or nothing with `error`
// naming the line of a field that is not a number.
std::optional<Curva> LeerCurvaLlv(const std::string& bytes, std::string& error);

// The file of a curve read from disk.
std::optional<Curva> AbrirCurvaLlv(const std::string& ruta, std::string& error);

// Saves the curve to `ruta`. When the file exists its content goes first to the file of the
// same name with the extension ".BAK" (replacing an older one); both are written through a
// temporary file, so neither the curve nor its backup is ever left half-written.
bool GrabarCurvaLlv(const std::string& ruta, const Curva& c, std::string& error);

// The backup of a curve file: its path with the extension ".BAK".
std::string RutaRespaldoCurva(const std::string& ruta);

// --- Rows of the editor ---------------------------------------------------------------------

// Values j..119 move one place down (value 120 is dropped) and value j becomes 0.
void InsertarValor(Curva& c, int j);
// Values after j move one place up; value 120 becomes 0.
void EliminarValor(Curva& c, int j);
// Every value from j to 120 becomes `v`.
void LlenarDesde(Curva& c, int j, float v);
// The column paste: the text cut at each line feed; the pieces before the last line feed go
// in order into values j, j + 1, ... up to 120, each read in the user's locale (0 when it is
// not a number) and kept to one decimal. Returns how many values were written.
int PegarValores(Curva& c, int j, const std::string& texto, char separadorDecimal,
                 char separadorMiles);

// A typed value as the intensity column keeps it: the number rounded to one decimal.
float UnDecimal(float v);

// --- Curves from a formula ------------------------------------------------------------------

// Intensity-duration formula I = a / (t + b)^c, t in minutes. `factor` turns the formula's
// unit into L/s/ha (1 when it gives L/s/ha, 10000/3600 when it gives mm/h).
struct FormulaIntensidad {
  double a = 0, b = 0, c = 0;
  double factor = 1;
};
inline constexpr double kLitrosPorMilimetroHora = 10000.0 / 3600.0;  // 1 mm/h in L/s/ha

// The curve of the formula at the 120 durations, or nothing with `error` saying which
// coefficient cannot give a curve (a <= 0, t + b <= 0 at 0.5 min, c < 0, or an intensity
// beyond the single-precision range).
std::optional<Curva> CurvaDeFormula(const FormulaIntensidad& f, std::string& error);

}  // namespace cauzal
