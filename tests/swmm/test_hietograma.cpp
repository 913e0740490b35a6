// The design storm by alternating blocks: every run of k blocks around the peak holds the
// curve's depth for k intervals, the peak lies where asked, and options the curve cannot
// give are refused.
#include <gtest/gtest.h>

#include <cmath>

#include "swmm/hietograma.h"

namespace cauzal {
namespace {

// I = 2500 / (t + 10)^0.75 L/s/ha at the curve's durations: its depth I t grows ever more
// slowly with t.
Curva CurvaConocida(int valores = kValoresCurva) {
  Curva c{};
  for (int j = 1; j <= valores; ++j)
    c[static_cast<std::size_t>(j - 1)] = static_cast<float>(2500 / std::pow(DuracionCurva(j) + 10, 0.75));
  return c;
}

// Largest rain depth (mm) of k consecutive blocks of `intervalo` minutes.
double MayorVentana(const std::vector<double>& bloques, std::size_t k, double intervalo) {
  double mayor = 0;
  for (std::size_t i = 0; i + k <= bloques.size(); ++i) {
    double suma = 0;
    for (std::size_t j = i; j < i + k; ++j) suma += bloques[j] * intervalo / 60;
    mayor = std::max(mayor, suma);
  }
  return mayor;
}

TEST(Hietograma, CadaDuracionLlevaLaLaminaDeLaCurva) {
  const Curva c = CurvaConocida();
  struct Caso {
    double duracion, intervalo, pico;
    std::size_t bloques, lugarPico;
  };
  const Caso casos[] = {
      {60, 5, 0.5, 12, 6}, {60, 10, 0.5, 6, 3}, {30, 1, 0.5, 30, 15},
      {60, 5, 0.0, 12, 0}, {60, 5, 1.0, 12, 11}, {45, 3, 0.3, 15, 4},
      {0, 7, 0.5, 8, 4},  // the whole curve: 56 of its 60 minutes
  };
  for (const Caso& k : casos) {
    OpcionesTormenta o{k.duracion, k.intervalo, k.pico};
    SCOPED_TRACE(std::to_string(k.duracion) + " min de " + std::to_string(k.intervalo) + ", pico " + std::to_string(k.pico));
    ASSERT_EQ(ErrorOpcionesTormenta(c, o), "");
    const std::vector<double> b = HietogramaBloquesAlternos(c, o);
    ASSERT_EQ(b.size(), k.bloques);
    EXPECT_EQ(std::max_element(b.begin(), b.end()) - b.begin(), static_cast<long>(k.lugarPico));
    for (std::size_t n = 1; n <= b.size(); ++n)
      EXPECT_NEAR(MayorVentana(b, n, k.intervalo), LaminaCurva(c, static_cast<double>(n) * k.intervalo), 1e-9) << n;
  }
  // The depth of 10 minutes: 2500 / 20^0.75 L/s/ha = 236.4 L/s/ha = 85.1 mm/h for 1/6 h.
  EXPECT_NEAR(LaminaCurva(c, 10), 2500 / std::pow(20, 0.75) / kLpsHaPorMmH / 6, 1e-4);
}

TEST(Hietograma, OpcionesQueLaCurvaNoDa) {
  const Curva c = CurvaConocida(40);  // 20 minutes of curve
  struct Caso {
    OpcionesTormenta o;
    const char* error;
  };
  const Caso casos[] = {
      {{0, 5, 0.5}, ""},
      {{20, 5, 0.5}, ""},
      {{25, 5, 0.5}, "no pasar de 20 min"},
      {{12, 5, 0.5}, "múltiplo del intervalo"},
      {{20, 2.5, 0.5}, "número entero de minutos"},
      {{20, 0, 0.5}, "número entero de minutos"},
      {{20, 31, 0.5}, "número entero de minutos"},
      {{20, 5, 1.5}, "posición del pico"},
      {{20, 5, -0.1}, "posición del pico"},
      {{-5, 5, 0.5}, "debe ser positiva"},
  };
  for (const Caso& k : casos) {
    const std::string e = ErrorOpcionesTormenta(c, k.o);
    if (std::string(k.error).empty()) EXPECT_EQ(e, "");
    else EXPECT_NE(e.find(k.error), std::string::npos) << e;
  }
  EXPECT_NE(ErrorOpcionesTormenta(Curva{}, {}).find("no tiene valores"), std::string::npos);
}

}  // namespace
}  // namespace cauzal
