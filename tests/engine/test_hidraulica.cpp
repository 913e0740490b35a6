#include <gtest/gtest.h>

#include <cmath>

#include "comun/red_prueba.h"
#include "engine/hidraulica.h"

namespace cauzal {
namespace {

TEST(Hidraulica, ConstantesDeManning) {
  ConstantesManning c = CalcularConstantesManning();
  EXPECT_FLOAT_EQ(c.Velocidad, static_cast<float>(std::pow(0.00635, 2.0 / 3)));
  // A full 10-inch pipe at 1 %: about 33 L/s per inch^(8/3)... check against Manning.
  double d = 0.254, area = kCuartoPi * d * d, radio = d / 4;
  double q = area * std::pow(radio, 2.0 / 3) * std::sqrt(0.01) / 0.013 * 1000;
  EXPECT_NEAR(CaudalLleno(c, 10, 0.01, 0.013), q, q * 1e-5);
  EXPECT_NEAR(VelocidadLleno(c, 10, 0.01, 0.013), q / 1000 / area, 1e-5);
}

TEST(Hidraulica, TablaDeRelacionesPorFilas) {
  TablaRelaciones t;
  for (int r = 1; r <= 100; ++r) t.Filas.push_back({r * 1.0f, r / 100.0f, 0});
  struct {
    double qQ;
    float fila;
  } casos[] = {{0.8549, 85}, {0.8551, 86}, {0.0, 1}, {0.004, 1}, {1.0, 100}, {1.3, 100}};
  for (const auto& c : casos) {
    float vV = -1, dD = -1;
    RelacionesHidraulicas(t, c.qQ, vV, dD);
    EXPECT_EQ(vV, c.fila) << c.qQ;
  }
  // Keyed table: the lower row of the last bracket; outside the keys, the nearest end.
  TablaRelaciones k;
  k.Modo = 1;
  for (int r = 1; r <= 199; ++r) k.Filas.push_back({r * 1.0f, 0.5f, r / 100.0f});
  k.Filas[150][2] = k.Filas[149][2];  // a repeated key: the later bracket wins
  float vV = 0, dD = 0;
  RelacionesHidraulicas(k, 0.455, vV, dD);
  EXPECT_EQ(vV, 45);
  RelacionesHidraulicas(k, 1.50, vV, dD);
  EXPECT_EQ(vV, 151);
  RelacionesHidraulicas(k, 0.001, vV, dD);
  EXPECT_EQ(vV, 2);
  RelacionesHidraulicas(k, 5, vV, dD);
  EXPECT_EQ(vV, 199);
}

TEST(Hidraulica, DiametroInterno) {
  prueba::RedPrueba r;
  Tabla& d = r.p.TablaDiametros;
  d.Redimensionar(3);
  d(1, 1) = 10, d(1, 2) = 9.5f;
  d(2, 1) = 10, d(2, 2) = 9.8f;  // listed twice: the later entry
  d(3, 1) = 12, d(3, 2) = 0;     // no internal value: the nominal one
  EXPECT_EQ(DiametroInterno(r.p, 10), 9.8f);
  EXPECT_EQ(DiametroInterno(r.p, 12), 12);
  EXPECT_EQ(DiametroInterno(r.p, 14), 14);
}

TEST(Hidraulica, SeccionYArcoCoseno) {
  EXPECT_EQ(ArcoCoseno(-1), 3.14159265358979);
  EXPECT_EQ(ArcoCoseno(1), 0);
  EXPECT_EQ(ArcoCoseno(0), 1.570796326794895);
  EXPECT_NEAR(ArcoCoseno(0.5), std::acos(0.5), 1e-12);

  SeccionParcial mitad = Seccion(1.0, 0.5);
  EXPECT_NEAR(mitad.Area, kPi / 8, 1e-9);
  EXPECT_NEAR(mitad.AnchoSuperficie, 1.0, 1e-9);
  EXPECT_NEAR(mitad.RadioHidraulico, 0.25, 1e-9);

  SeccionParcial llena = Seccion(1.0, 1.0);  // full pipe: Froude close to 0, no failure
  EXPECT_NEAR(llena.Area, kPi / 4, 1e-9);
  EXPECT_LT(std::fabs(NumeroFroude(2.0, llena.ProfHidraulica)), 1e-5);
  SeccionParcial vacia = Seccion(1.0, 0.0);
  EXPECT_EQ(vacia.Area, 0);
  EXPECT_EQ(NumeroFroude(1.0, vacia.ProfHidraulica), 0);
  EXPECT_NEAR(FuerzaArrastre(0.01, 0.25), 2.5, 1e-12);
}

}  // namespace
}  // namespace cauzal
