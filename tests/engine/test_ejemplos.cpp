// The bundled examples design soundly in mode 2: every segment carries its flow within the
// largest q/Q and meets the minimum velocity and tractive force.
#include <gtest/gtest.h>

#include "comun/red_prueba.h"
#include "comun/red_sanitaria.h"
#include "engine/calculo.h"
#include "model/comandos_archivo.h"

namespace cauzal {
namespace {

template <typename Red>
void ComprobarEjemplo(const std::string& archivo, int metodo) {
  Red r;
  ASSERT_EQ(AbrirProyecto(r.s, std::string(CAUZAL_FUENTES) + "/examples/" + archivo),
            Resultado::Completado);
  r.s.config.ModoCalculo = kBateasYDiametros;
  r.s.config.MetodoCalculo = metodo;
  Calcular(r.s, true);
  ASSERT_EQ(r.p.Calculo.EstadoCalculo, kSinFalla) << archivo << " " << metodo;
  const MapaColumnas& m = MapaDe(r.s.variante);
  const DatosGenerales& g = r.p.Generales;
  ASSERT_GT(r.p.NumTramos(), 30);
  for (int k = 1; k <= r.p.NumTramos(); ++k) {
    EXPECT_LE(r(k, m.qQ), g.ProfundidadHidraulicaMaxima) << archivo << " tramo " << k;
    EXPECT_GE(r(k, m.vReal), g.VelocidadMinima) << archivo << " tramo " << k;
    EXPECT_GE(r(k, m.tao), g.FuerzaArrastreMinima) << archivo << " tramo " << k;
    EXPECT_GT(r(k, m.bateaInicial), r(k, m.bateaFinal)) << archivo << " tramo " << k;
  }
}

TEST(Ejemplos, DisenoSanoEnModo2) {
  for (int metodo : {kMetodoBatea, kMetodoEnergia}) {
    ComprobarEjemplo<prueba::RedPrueba>("red_pluvial.ALP", metodo);
    ComprobarEjemplo<prueba::RedSanitaria>("red_sanitaria.ALS", metodo);
  }
}

}  // namespace
}  // namespace cauzal
