// The design storm of a storm project as a rain hyetograph: the alternating-block method on
// the project's rain curve (intensity against duration).
#pragma once

#include <string>
#include <vector>

#include "model/curva_lluvia.h"

namespace cauzal {

// 1 mm/h over a hectare is 10000 / 3600 L/s.
inline constexpr double kLpsHaPorMmH = 10000.0 / 3600.0;

struct OpcionesTormenta {
  double duracion = 0;   // min; 0 = the whole curve (its positive values), up to 60 min
  double intervalo = 5;  // min, whole
  double pico = 0.5;     // where the peak block falls, as a fraction of the duration (0 to 1)
};

// Why the options cannot make a storm of the curve, or empty. The interval must be a
// whole number of minutes from 1 to 30, the duration a multiple of the interval within the
// curve's positive values, the peak position within 0 and 1.
std::string ErrorOpcionesTormenta(const Curva& c, const OpcionesTormenta& o);

// The duration the options give (`duracion`, or the longest multiple of the interval the
// curve covers when it is 0), min.
double DuracionTormenta(const Curva& c, const OpcionesTormenta& o);

// Rain depth of a storm of `minutos` at the curve's intensity for that duration, mm. The
// duration must be a multiple of 0.5 min within the curve.
double LaminaCurva(const Curva& c, double minutos);

// The blocks' intensities (mm/h), one per interval in time order. Block i of the depth
// increments P(i Δt) - P((i-1) Δt) (none below 0) goes, largest first, to the peak block at
// floor(pico × n) (the last block at most), the next after it, the next before it, and so
// on alternately, to one side only once the other is full. Then the k largest blocks lie
// together and hold the curve's depth for k intervals when the depth grows ever more
// slowly with the duration, as the depth of any intensity-duration curve does.
// Options must pass ErrorOpcionesTormenta.
std::vector<double> HietogramaBloquesAlternos(const Curva& c, const OpcionesTormenta& o);

}  // namespace cauzal
