/*
 * Turns a rain curve, stepped by half minute, into the block intensities of a design storm.
 * ErrorOpcionesTormenta checks the options against the curve. DuracionTormenta turns a zero
 * duration into the longest whole number of intervals covered by the curve's positive values.
 * LaminaCurva reads a depth from the curve for a given duration. HietogramaBloquesAlternos takes
 * the differences of those depths, one per interval, and places them around the peak. Durations
 * are compared as counts of half minutes, so a multiple is tested on integers.
 */
#include "swmm/hietograma.h"

#include <algorithm>
#include <cmath>

namespace cauzal {
namespace {

// Durations are kept in half minutes, the curve's step, to count without rounding.
long MediosMinutos(double minutos) { return std::lround(minutos * 2); }

// True when minutos is a whole number of half minutes, within 1e-9; MediosMinutos alone would
// round silently, so 2.3 min would become 5 half minutes.
bool EsMultiploMedioMinuto(double minutos) {
  return std::fabs(minutos * 2 - std::round(minutos * 2)) < 1e-9;
}

// Half minutes the curve covers: its values up to the first that is not positive.
int CubiertosPorCurva(const Curva& c) {
  // Positive values after the first non-positive one are never reached.
  int n = 0;
  while (n < kValoresCurva && c[static_cast<std::size_t>(n)] > 0) ++n;
  return n;
}

}  // namespace

double DuracionTormenta(const Curva& c, const OpcionesTormenta& o) {
  if (o.duracion > 0) return o.duracion;
  const long paso = MediosMinutos(o.intervalo);
  // A zero or negative step would divide by zero below.
  if (paso <= 0) return 0;
  // Integer division cuts the covered length to whole intervals: 25 covered half minutes with a 5
  // min interval (paso 10) give 25 / 10 * 10 = 20, so 10 min.
  return static_cast<double>(CubiertosPorCurva(c) / paso * paso) / 2;
}

std::string ErrorOpcionesTormenta(const Curva& c, const OpcionesTormenta& o) {
  // The model reads a rain interval as hours and minutes.
  if (!(o.intervalo >= 1 && o.intervalo <= 30) || o.intervalo != std::floor(o.intervalo))
    return "El intervalo de la tormenta debe ser un número entero de minutos entre 1 y 30";
  // Written as negated range tests so that NaN, for which every comparison is false, is refused
  // too.
  if (!(o.pico >= 0 && o.pico <= 1))
    return "La posición del pico debe estar entre 0 y 1 (fracción de la duración)";
  const int cubiertos = CubiertosPorCurva(c);
  if (cubiertos == 0) return "La curva de lluvia no tiene valores";
  const double duracion = DuracionTormenta(c, o);
  const double maxima = cubiertos / 2.0;
  // o.duracion >= 0 catches a negative or NaN request, which DuracionTormenta passes through
  // unchanged; with 25 covered half minutes the message says 12.5 min.
  if (!(o.duracion >= 0) || !(duracion > 0) || duracion > maxima + 1e-9)
    return "La duración de la tormenta debe ser positiva y no pasar de " +
           std::to_string(cubiertos / 2) + (cubiertos % 2 ? ".5" : "") +
           " min, lo que cubre la curva de lluvia";
  // For example, 12.5 min in 5 min steps gives 25 / 10 = 2 blocks, and 2 * 10 differs from 25, so
  // it is refused.
  const long bloques = MediosMinutos(duracion) / MediosMinutos(o.intervalo);
  if (!EsMultiploMedioMinuto(duracion) ||
      bloques * MediosMinutos(o.intervalo) != MediosMinutos(duracion))
    return "La duración de la tormenta debe ser un múltiplo del intervalo";
  return "";
}

double LaminaCurva(const Curva& c, double minutos) {
  // j half minutes read value j - 1, so 0.5 min reads the first; minutos must lie within the
  // curve's kValoresCurva half minutes.
  const long j = MediosMinutos(minutos);
  if (j <= 0) return 0;
  const double intensidad = double{c[static_cast<std::size_t>(j - 1)]} / kLpsHaPorMmH;  // mm/h
  // Depth in mm is intensity times hours: 60 mm/h for 10 min gives 10 mm.
  return intensidad * minutos / 60.0;
}

std::vector<double> HietogramaBloquesAlternos(const Curva& c, const OpcionesTormenta& o) {
  const double paso = o.intervalo;
  // n is whole because the options have passed ErrorOpcionesTormenta.
  const int n = static_cast<int>(MediosMinutos(DuracionTormenta(c, o)) / MediosMinutos(paso));
  std::vector<double> incrementos;
  for (int i = 1; i <= n; ++i)
    incrementos.push_back(std::max(0.0, LaminaCurva(c, i * paso) - LaminaCurva(c, (i - 1) * paso)));
  // Stable, so equal increments keep their time order.
  std::stable_sort(incrementos.begin(), incrementos.end(), std::greater<>());

  std::vector<double> bloques(static_cast<std::size_t>(n), 0.0);
  // With n = 6 and pico 0.5, the peak is index 3; pico 1 gives floor(n) = n, which is clamped to
  // the last block.
  const int pico = std::min(n - 1, static_cast<int>(std::floor(o.pico * n)));
  // Tracing n = 4 with the peak at 2: the largest goes to 2, the next to 3, the next to 1, and
  // since despues has reached 4 the last goes to 0.
  int antes = pico - 1, despues = pico + 1;
  bool toca_despues = true;
  for (int i = 0; i < n; ++i) {
    int lugar;
    if (i == 0) lugar = pico;
    else if (despues < n && (toca_despues || antes < 0)) lugar = despues++;
    else lugar = antes--;
    // The toggle starts only after the peak, so the second-largest goes after it.
    if (i > 0) toca_despues = !toca_despues;
    // Depth per interval becomes mm/h: 2 mm in 5 min gives 24 mm/h.
    bloques[static_cast<std::size_t>(lugar)] = incrementos[static_cast<std::size_t>(i)] * 60.0 / paso;
  }
  return bloques;
}

}  // namespace cauzal
