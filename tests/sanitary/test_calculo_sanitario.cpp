// The shared engine on the sanitary segment table: the checks and their codes, the order,
// the design runs, the energy method and the quantities.
#include <gtest/gtest.h>

#include <cmath>

#include "comun/red_sanitaria.h"
#include "engine/calculo.h"
#include "engine/preparacion.h"

namespace cauzal {
namespace {

using prueba::RedSanitaria;
namespace ts = tramo_sanitario;

// 1 -> 2 -> ... -> n+1 of 60 m each down a gentle slope, 2 ha on each segment, the first
// one initial.
RedSanitaria Linea(int tramos = 3, float caida = 0.5f) {
  RedSanitaria r;
  for (int c = 0; c <= tramos; ++c) r.Camara(100 - caida * c, 60.0f * c, 0);
  for (int k = 1; k <= tramos; ++k) r.Tramo(k, k + 1, k == 1, 2);
  return r;
}

void Calcular(RedSanitaria& r, int modo, int metodo = kMetodoBatea) {
  r.s.config.ModoCalculo = modo;
  r.s.config.MetodoCalculo = metodo;
  r.p.ProyectoModificado = true;
  Calcular(r.s, false);
}

TEST(CalculoSanitario, ErroresDeDatosConSusCodigos) {
  struct Caso {
    const char* nombre;
    void (*preparar)(RedSanitaria&);
    int codigo;
    const char* mensaje;
  } casos[] = {
      {"sin fórmula", [](RedSanitaria& r) { r.p.Generales.FormulasMayoracion = {}; }, 2,
       "Los Datos Generales del proyecto no están completos"},
      {"sin consumo", [](RedSanitaria& r) { r.p.Generales.ConsumoPorHabitante = 0; }, 2, ""},
      {"sin Manning general", [](RedSanitaria& r) { r.p.Generales.NManning = 0; }, 2, ""},
      {"sin profundidad mínima", [](RedSanitaria& r) { r.p.Generales.ProfundidadMinima = 0; },
       2, ""},
      {"sin retorno ni curva de lluvias: válido",
       [](RedSanitaria& r) { r.p.Generales.CoeficienteRetorno = 0; }, 0, ""},
      {"longitud cero", [](RedSanitaria& r) { r(2, ts::k09Longitud) = 0; }, 5,
       "Longitud cero: Tramo [2,3]"},
      {"diámetro cero", [](RedSanitaria& r) { r(3, ts::k10Diametro) = 0; }, 6,
       "Diámetro cero: Tramo [3,4]"},
      {"verificar sin restricción inicial", [](RedSanitaria& r) { r.s.config.ModoCalculo = 3; },
       9, "No se han indicado las restricciones iniciales: Tramo [1,2]"},
      {"verificar sin restricción final",
       [](RedSanitaria& r) {
         r.s.config.ModoCalculo = 3;
         for (int k = 1; k <= 3; ++k) r(k, ts::k14RestriccionInicial) = 1.5f;
       },
       10, "No se han indicado las restricciones finales: Tramo [1,2]"},
      {"Manning del tramo cero", [](RedSanitaria& r) { r(2, ts::k11Manning) = 0; }, 13,
       "N manning cero: Tramo [2,3]"},
      {"dos continuos", [](RedSanitaria& r) { r.Tramo(2, 4, false); }, 14,
       "En la Cámara [2] se origina más de un Tramo continuo"},
      {"área negativa", [](RedSanitaria& r) { r(2, ts::k07AreaComercial) = -0.5f; }, 15,
       "Área o densidad de población negativa: Tramo [2,3]"},
      {"densidad negativa", [](RedSanitaria& r) { r(3, ts::k05Densidad) = -1; }, 15, ""},
  };
  for (const Caso& c : casos) {
    RedSanitaria r = Linea(3);
    c.preparar(r);
    EXPECT_EQ(PrepararCalculo(r.s), c.codigo == 0) << c.nombre;
    EXPECT_EQ(r.Estado(), c.codigo) << c.nombre;
    if (*c.mensaje) {
      EXPECT_EQ(MensajeErrorCalculo(r.s).texto, c.mensaje) << c.nombre;
    }
  }
}

TEST(CalculoSanitario, SoloLosTramosFallidosSeOfrecenParaEditar) {
  struct {
    int estado;
    bool ofrece;
  } casos[] = {{9, true}, {10, true}, {11, true}, {13, true}, {15, true}, {14, false},
               {12, false}, {2, false}};
  for (const auto& c : casos) {
    RedSanitaria r = Linea(1);
    int editado = 0;
    r.s.EditarTramo = [&](int k) { return editado = k, true; };
    r.p.Calculo.EstadoCalculo = c.estado;
    r.p.Calculo.TramoFalla = 1;
    r.ui.respuestas = {Respuesta::Si};
    EXPECT_EQ(EditarTramoFalla(r.s), c.ofrece) << c.estado;
    EXPECT_EQ(editado, c.ofrece ? 1 : 0) << c.estado;
  }
}

TEST(CalculoSanitario, ReordenarMueveLasColumnasHasta50) {
  RedSanitaria r = Linea(3);
  std::swap_ranges(r.p.TablaTramos.Fila(1), r.p.TablaTramos.Fila(1) + ts::kColumnas,
                   r.p.TablaTramos.Fila(3));
  r(1, ts::k50NoUsada) = 50;
  r(1, ts::k51Poblacion) = 51;
  r.ui.respuestas = {Respuesta::Si};
  ASSERT_TRUE(PrepararCalculo(r.s));
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(r(k, ts::k01CamaraDe), k);
  EXPECT_EQ(r(3, ts::k50NoUsada), 50);
  EXPECT_EQ(r(1, ts::k51Poblacion), 51);
  // Cover levels from the chambers, lengths from the coordinates, in the sanitary columns.
  EXPECT_EQ(r(2, ts::k12CotaTapaInicial), 99.5f);
  EXPECT_EQ(r(2, ts::k13CotaTapaFinal), 99);
  r(2, ts::k09Longitud) = 1;
  LongitudesDesdeCoordenadas(r.p);
  EXPECT_EQ(r(2, ts::k09Longitud), 60);
  EXPECT_EQ(r(2, ts::k06AreaIndustrial), 0);  // the storm length column
}

// A network on flat ground, so that the slopes are searched, whose lower segments need
// more than the minimum diameter.
RedSanitaria Colector() {
  RedSanitaria r = Linea(5, 0);
  for (int k = 1; k <= 5; ++k) r(k, ts::k04AreaDomestica) = 12;
  r(3, ts::k07AreaComercial) = 1.5f;
  r.p.Generales.ContribucionComercial = 0.4f;
  r.p.Generales.AporteInfiltracion = 0.1f;
  return r;
}

TEST(CalculoSanitario, DisenoAutomaticoSano) {
  for (int metodo : {kMetodoBatea, kMetodoEnergia}) {
    RedSanitaria r = Colector();
    Calcular(r, kBateasYDiametros, metodo);
    ASSERT_EQ(r.Estado(), 0) << r.ui.mostrados.back().texto;
    EXPECT_TRUE(r.p.Calculo.RedCalculada);
    const DatosGenerales& g = r.p.Generales;
    bool buscada = false;  // some slope was raised above the minimum by the search
    for (int k = 1; k <= 5; ++k) {
      buscada = buscada || r(k, ts::k27Pendiente) > 0.0011f;
      SCOPED_TRACE(testing::Message() << "método " << metodo << ", tramo " << k);
      EXPECT_GE(r(k, ts::k32VReal), g.VelocidadMinima);
      EXPECT_GE(r(k, ts::k45Tao), g.FuerzaArrastreMinima);
      EXPECT_LE(r(k, ts::k30qQ), g.ProfundidadHidraulicaMaxima);
      EXPECT_GT(r(k, ts::k55Theta), 0);
      EXPECT_GT(r(k, ts::k56RadioHidraulico), 0);
      // The downstream invert follows the slope; the inputs beside the diameter stay.
      EXPECT_NEAR(r(k, ts::k35BateaFinal),
                  r(k, ts::k34BateaInicial) - r(k, ts::k09Longitud) * r(k, ts::k27Pendiente),
                  1e-4);
      EXPECT_EQ(r(k, ts::k07AreaComercial), k == 3 ? 1.5f : 0);
      EXPECT_FLOAT_EQ(r(k, ts::k16AnchoExcavacion), 0.6f);
    }
    EXPECT_TRUE(buscada);
    // The overloaded segments were stepped up the commercial list, never smaller downstream.
    EXPECT_GT(r(5, ts::k10Diametro), 8);
    for (int k = 2; k <= 5; ++k) EXPECT_GE(r(k, ts::k10Diametro), r(k - 1, ts::k10Diametro));
    if (metodo == kMetodoEnergia) {
      EXPECT_EQ(r(3, ts::k58TramoReferencia), 2);
      EXPECT_LE(r(3, ts::k34BateaInicial), r(2, ts::k35BateaFinal) - g.CaidaBatea + 1e-5);
    }
  }
}

TEST(CalculoSanitario, UnaFallaDejaLaRedSinCalcular) {
  // Mode 0 keeps the 8 in pipes: the lower segments overflow and the run stops there.
  RedSanitaria r = Colector();
  Calcular(r, kCalcularBateas);
  EXPECT_EQ(r.Estado(), kInsuficiencia);
  EXPECT_FALSE(r.p.Calculo.RedCalculada);
  EXPECT_EQ(MensajeErrorCalculo(r.s).titulo, "Insuficiencia en la red");

  // A verification that finds a reverse slope goes on to the end, with code 11.
  RedSanitaria v = Linea(2);
  for (int k = 1; k <= 2; ++k) {
    v(k, ts::k14RestriccionInicial) = 1.5f;
    v(k, ts::k15RestriccionFinal) = 1.6f;
  }
  v(1, ts::k15RestriccionFinal) = 0.9f;  // the pipe rises towards chamber 2
  Calcular(v, kVerificarRed);
  EXPECT_EQ(v.Estado(), 11);
  EXPECT_EQ(MensajeErrorCalculo(v.s).texto, "Pendiente menor o igual a cero: Tramo [1,2]");
  EXPECT_NE(v(2, ts::k26QDiseno), 0);  // the next segment was computed
}

TEST(CalculoSanitario, CaudalesIrrepresentablesSonErrorDeDatos) {
  RedSanitaria r = Linea(2);
  r(1, ts::k05Densidad) = 3e38f;
  r(1, ts::k04AreaDomestica) = 1e10f;
  Calcular(r, kCalcularBateas);
  EXPECT_EQ(r.Estado(), 16);
  EXPECT_EQ(r.p.Calculo.TramoFalla, 1);
  EXPECT_NE(MensajeErrorCalculo(r.s).texto.find("fuera de rango"), std::string::npos);
  for (int k = 1; k <= r.p.NumTramos(); ++k) {
    for (int c = 1; c <= ts::kColumnas; ++c) {
      if (c == ts::k05Densidad || c == ts::k04AreaDomestica) continue;
      EXPECT_TRUE(std::isfinite(r(k, c))) << k << "," << c;
    }
  }
}

TEST(CalculoSanitario, CantidadesDeObraPorDiametro) {
  RedSanitaria r = Colector();
  Calcular(r, kBateasYDiametros);
  ASSERT_EQ(r.Estado(), 0);
  const Tabla& c = r.p.CantidadesObra;
  ASSERT_GE(c.Filas(), 2);
  const float menor = c(1, 1);  // rows by diameter, from the segments' column 10
  EXPECT_EQ(menor, r(1, ts::k10Diametro));
  float longitud = 0, volumen = 0;
  for (int k = 1; k <= 5; ++k) {
    if (r(k, ts::k10Diametro) != menor) continue;
    longitud += r(k, ts::k09Longitud);
    volumen += r(k, ts::k39Excavacion);
  }
  EXPECT_FLOAT_EQ(c(1, 2), longitud);
  EXPECT_FLOAT_EQ(c(1, 3), volumen);
  EXPECT_FLOAT_EQ(r.p.TotalesObra.Longitud, 300);
}

}  // namespace
}  // namespace cauzal
