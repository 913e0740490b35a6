/*
 * Carries out the curve operations over kN values, with j 1-based through En. The file form keeps
 * only the leading positive values, and reading fills the curve in order, leaving 0 after the last
 * value read. Saving first copies an existing file to its backup. The editor helpers shift, fill
 * and paste rows in place. CurvaDeFormula checks the coefficients, then evaluates and rounds each
 * duration.
 */
#include "model/curva_lluvia.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/archivos.h"
#include "model/numeros.h"
#include "model/registros.h"
#include "model/texto.h"

namespace cauzal {

namespace {

constexpr int kN = kValoresCurva;

// Does no bounds check. Callers keep j within 1..kN, either by testing it or by clamping their
// start.
float& En(Curva& c, int j) { return c[static_cast<std::size_t>(j - 1)]; }

}  // namespace

bool TieneValores(const Curva& c) {
  return std::any_of(c.begin(), c.end(), [](float v) { return v > 0; });
}

// Stops at the first value of 0 or less; for example, {5, 3, 0, 7, 0, ...} gives 2.
int ValoresGrabables(const Curva& c) {
  int n = 0;
  while (n < kN && c[static_cast<std::size_t>(n)] > 0) ++n;
  return n;
}

// Searches from the value after the cut; in the same example it returns 4.
int PrimerValorPerdido(const Curva& c) {
  for (int j = ValoresGrabables(c) + 1; j <= kN; ++j)
    if (c[static_cast<std::size_t>(j - 1)] > 0) return j;
  return 0;
}

std::string EscribirCurvaLlv(const Curva& c) {
  EscritorRegistros e;
  const int n = ValoresGrabables(c);
  for (int j = 0; j < n; ++j) e.LineaReal(c[static_cast<std::size_t>(j)]);
  return e.Bytes();
}

std::optional<Curva> LeerCurvaLlv(const std::string& bytes, std::string& error) {
  // Blanks, line ends and an end-of-file mark after the last value are not values.
  std::size_t fin = bytes.find_last_not_of(" \t\r\n\x1a");
  LectorRegistros lector(fin == std::string::npos ? std::string() : bytes.substr(0, fin + 1));
  // Zero-initialised, so values after the last one read stay 0.
  Curva c{};
  try {
    // Reading stops after kN values, and any further numbers are ignored.
    for (int j = 0; j < kN && !lector.FinArchivo(); ++j) c[static_cast<std::size_t>(j)] = lector.Real();
  } catch (const ErrorLectura& e) {
    error = e.what();
    return std::nullopt;
  }
  return c;
}

std::optional<Curva> AbrirCurvaLlv(const std::string& ruta, std::string& error) {
  auto bytes = LeerArchivoCompleto(ruta, error);
  if (!bytes) return std::nullopt;
  return LeerCurvaLlv(*bytes, error);
}

std::string RutaRespaldoCurva(const std::string& ruta) { return SinExtension(ruta) + ".BAK"; }

bool GrabarCurvaLlv(const std::string& ruta, const Curva& c, std::string& error) {
  if (ExisteArchivo(ruta)) {
    auto anterior = LeerArchivoCompleto(ruta, error);
    // If the old file cannot be read or the backup cannot be written, this returns false and the
    // curve file is left as it was.
    if (!anterior || !EscribirArchivoAtomico(RutaRespaldoCurva(ruta), *anterior, error)) return false;
  }
  return EscribirArchivoAtomico(ruta, EscribirCurvaLlv(c), error);
}

void InsertarValor(Curva& c, int j) {
  if (j < 1 || j > kN) return;
  // For example, with j = 3, value 2 stays, the old value 3 becomes value 4, and the last value is
  // lost.
  for (int k = kN; k > j; --k) En(c, k) = En(c, k - 1);
  En(c, j) = 0;
}

void EliminarValor(Curva& c, int j) {
  if (j < 1 || j > kN) return;
  for (int k = j; k < kN; ++k) En(c, k) = En(c, k + 1);
  En(c, kN) = 0;
}

void LlenarDesde(Curva& c, int j, float v) {
  // A j below 1 starts at 1; a j above kN writes nothing.
  for (int k = std::max(j, 1); k <= kN; ++k) En(c, k) = v;
}

float UnDecimal(float v) {
  // Rounded in double; for example, 12.34 becomes 12.3. A result outside float range is not
  // stored, and the input is returned unchanged.
  double r = std::round(double{v} * 10.0) / 10.0;
  if (!std::isfinite(r) || std::fabs(r) > double{std::numeric_limits<float>::max()}) return v;
  return static_cast<float>(r);
}

int PegarValores(Curva& c, int j, const std::string& texto, char separadorDecimal,
                 char separadorMiles) {
  int escritos = 0;
  std::size_t inicio = 0;
  for (int k = std::max(j, 1); k <= kN; ++k) {
    std::size_t lf = texto.find('\n', inicio);
    // "10\n20" writes only 10, while "10\n20\n" writes both.
    if (lf == std::string::npos) break;  // a piece after the last line feed is not a value
    std::string pieza = Recortar(texto.substr(inicio, lf - inicio));
    // A CR left before the line feed is removed, and the piece is trimmed again.
    if (!pieza.empty() && pieza.back() == '\r') pieza.pop_back();
    En(c, k) = UnDecimal(ValorNumerico(Recortar(pieza), separadorDecimal, separadorMiles));
    ++escritos;
    inicio = lf + 1;
  }
  return escritos;
}

std::optional<Curva> CurvaDeFormula(const FormulaIntensidad& f, std::string& error) {
  if (!std::isfinite(f.a) || f.a <= 0) {
    error = "El coeficiente a debe ser mayor que cero.";
    return std::nullopt;
  }
  // DuracionCurva(1) is 0.5 and durations only grow, so t + b > 0 at the first value holds for
  // every later one.
  if (!std::isfinite(f.b) || DuracionCurva(1) + f.b <= 0) {
    error = "El coeficiente b debe ser mayor que -0.5: t + b ha de ser positivo desde 0.5 min.";
    return std::nullopt;
  }
  if (!std::isfinite(f.c) || f.c < 0) {
    error = "El exponente c no puede ser negativo.";
    return std::nullopt;
  }
  Curva c{};
  for (int j = 1; j <= kN; ++j) {
    // For example, a = 1000, b = 10, c = 0.5 and factor 1 give 1000 / sqrt(10.5), about 308.6 at j
    // = 1.
    double i = f.factor * f.a / std::pow(DuracionCurva(j) + f.b, f.c);
    if (!std::isfinite(i) || i > double{std::numeric_limits<float>::max()}) {
      error = "La fórmula da una intensidad fuera de rango a los " +
              TextoRegional(DuracionCurva(j), '.') + " min.";
      return std::nullopt;
    }
    float v = UnDecimal(static_cast<float>(i));
    // An intensity below 0.05 rounds to 0, which a saved file would treat as the end of the curve.
    if (v <= 0) {
      error = "La fórmula da una intensidad nula a los " + TextoRegional(DuracionCurva(j), '.') +
              " min (menor que 0.05 L/s/ha).";
      return std::nullopt;
    }
    En(c, j) = v;
  }
  return c;
}

}  // namespace cauzal
