// Range checks of the data a run computes with. A zero length, diameter or Manning n keeps
// its own failure (PrepararCalculo); what is negative or not a number where the formulas
// need a positive value is refused here, naming the field, before any formula sees it.
// Every test is written so that NaN fails it. The fields only one program has are checked
// by that program (PasosPrograma::generalNoValido, ::tramoNoValido) with the same tests.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/mapa_columnas.h"
#include "model/proyecto.h"

namespace cauzal {

namespace rango {
inline bool Finito(float v) { return std::isfinite(v); }
inline bool Positivo(float v) { return v > 0 && std::isfinite(v); }
inline bool NoNegativo(float v) { return v >= 0 && std::isfinite(v); }
// Zero is left to the "incomplete" or "zero" checks; anything else must be positive.
inline bool PositivoOCero(float v) { return v == 0 || Positivo(v); }

struct Campo {
  const char* nombre;  // the dialog label
  float valor;
  bool (*prueba)(float);
};
// The name of the first field that fails its test, or nullptr.
inline const char* Primero(std::initializer_list<Campo> campos) {
  for (const Campo& c : campos)
    if (!c.prueba(c.valor)) return c.nombre;
  return nullptr;
}
}  // namespace rango

// The label of the first general-data field shared by both programs that the run cannot
// use, or "". `modo`: the run mode (the minimum diameter replaces every diameter in modes
// 1 and 2).
std::string CampoGeneralNoValido(const DatosGenerales& g, int modo);

// The field of segment k (or of its chambers) the run cannot use, or "". Zero lengths,
// diameters, Manning n and restrictions are left to their own checks.
std::string CampoTramoNoValido(const Proyecto& p, const MapaColumnas& m, int k);

// The rain curve holds a value that is not a number.
bool CurvaNoValida(const Proyecto& p);

// Largest slope the design search tries (m/m): beyond it no pipe is laid, and a segment
// that meets the criteria at no smaller slope is reported instead of searched for ever.
inline constexpr double kPendienteMaxima = 1.0;

}  // namespace cauzal
