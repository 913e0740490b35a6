// Whole-network regression: both bundled examples designed in mode 2 with both methods
// give exactly the calculation tables saved in tests/datos (reviewed once against the
// design rules: q/Q within the maximum, minimum velocity and tractive force met, Froude
// numbers outside 0.95-1.05 except in initial segments, entry times of the FAA formula at
// the stored slopes, full-pipe values of Manning's formula). Any change of a result shows
// here; a deliberate one replaces the files with `tormen|cloacal --calcular EXAMPLE
// --modo 2 --metodo M --tabla calculo`.
#include <gtest/gtest.h>

#include "comun/red_prueba.h"
#include "comun/red_sanitaria.h"
#include "engine/calculo.h"
#include "engine/tabla_texto.h"
#include "engine/tablas_resultados.h"
#include "model/comandos_archivo.h"

namespace cauzal {
namespace {

template <typename Red>
void Comparar(const std::string& ejemplo, const std::string& guardado, int metodo) {
  Red r;
  ASSERT_EQ(AbrirProyecto(r.s, std::string(CAUZAL_FUENTES) + "/examples/" + ejemplo),
            Resultado::Completado);
  r.s.config.ModoCalculo = kBateasYDiametros;
  r.s.config.MetodoCalculo = metodo;
  Calcular(r.s, false);
  ASSERT_EQ(r.p.Calculo.EstadoCalculo, kSinFalla) << ejemplo;
  const std::string tabla = ComoTextoTabulado(ConstruirTabla(r.s, 3, '.'));
  const std::string esperado = prueba::Leer(std::string(CAUZAL_FUENTES) + "/tests/datos/" +
                                            guardado + std::to_string(metodo) + ".txt");
  ASSERT_FALSE(esperado.empty()) << guardado;
  if (tabla == esperado) return;
  // The first line that differs, to see which segment and value moved.
  std::size_t i = 0, linea = 1;
  while (i < tabla.size() && i < esperado.size() && tabla[i] == esperado[i])
    if (tabla[i++] == '\n') ++linea;
  auto lineaDe = [&](const std::string& t) {
    std::size_t a = t.rfind('\n', i == 0 ? 0 : i - 1);
    a = a == std::string::npos ? 0 : a + 1;
    return t.substr(a, t.find('\n', a) - a);
  };
  ADD_FAILURE() << ejemplo << " método " << metodo << ", línea " << linea << "\nahora:    "
                << lineaDe(tabla) << "\nguardada: " << lineaDe(esperado);
}

TEST(ResultadosGuardados, EjemplosEnModo2ConAmbosMetodos) {
  for (int metodo : {kMetodoBatea, kMetodoEnergia}) {
    Comparar<prueba::RedPrueba>("red_pluvial.ALP", "calculo_red_pluvial_modo2_metodo", metodo);
    Comparar<prueba::RedSanitaria>("red_sanitaria.ALS", "calculo_red_sanitaria_modo2_metodo",
                                   metodo);
  }
}

}  // namespace
}  // namespace cauzal
