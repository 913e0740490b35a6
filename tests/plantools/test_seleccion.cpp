// Picks of the plan: the nearest chamber within 2R, the nearest segment midpoint at any
// distance, and the choice between the two.
#include <gtest/gtest.h>

#include "comun_plano.h"
#include "plantools/seleccion.h"

namespace cauzal {
namespace {

using prueba::Plano;

TEST(CamaraCercana, DentroDeDosRadiosYPrimeraEnEmpate) {
  Plano w;  // R = 8
  EXPECT_EQ(CamaraCercana(w.p, 0, 0), 0);  // no chambers
  w.Camara(100, 100);
  w.Camara(132, 100);
  struct Caso { double x, y; int esperada; };
  for (Caso c : {Caso{100, 100, 1}, Caso{116, 100, 1},  // half way: the first in table order
                 Caso{117, 100, 2}, Caso{148, 100, 2},  // exactly 2R from chamber 2
                 Caso{148.01, 100, 0}, Caso{100, 116, 1}, Caso{100, 116.5, 0}})
    EXPECT_EQ(CamaraCercana(w.p, c.x, c.y), c.esperada) << c.x << ", " << c.y;
}

TEST(TramoCercano, PuntoMedioMasCercanoSinLimite) {
  Plano w;
  w.Camara(0, 0);
  EXPECT_EQ(TramoCercano(w.p, 0, 0), 0);  // fewer than two chambers
  w.Camara(100, 0);
  w.Camara(100, 100);
  EXPECT_EQ(TramoCercano(w.p, 0, 0), 0);  // no segments
  w.Tramo(1, 2);  // midpoint (50, 0)
  w.Tramo(2, 3);  // midpoint (100, 50)
  EXPECT_EQ(TramoCercano(w.p, -5000, -3000), 1);  // however far
  EXPECT_EQ(TramoCercano(w.p, 100, 60), 2);
  // (75, 25) is as far from both midpoints: the first in table order.
  EXPECT_EQ(TramoCercano(w.p, 75, 25), 1);
  // A segment that names no chamber (its count was lowered) is passed over.
  w.p.TablaTramos(1, tramo::k02CamaraA) = 0;
  EXPECT_EQ(TramoCercano(w.p, 50, 0), 2);
  // No side effect: the picks leave the project as it was.
  EXPECT_EQ(w.p.ElementoElegido, 2);  // as the last AgregarTramo left it
}

TEST(ElementoCercano, LaCamaraSoloSiEstaEstrictamenteMasCerca) {
  Plano w;
  w.Camara(0, 0);
  w.Camara(20, 0);
  w.Tramo(1, 2);  // midpoint (10, 0); R = 8, so both chambers reach 16 around them
  // At x = 5 the chamber is 5 away and the midpoint 5 away: the segment.
  EXPECT_EQ(ElementoCercano(w.p, 5, 0), (ElementoPlano{1, TipoElemento::Tramo}));
  EXPECT_EQ(ElementoCercano(w.p, 4.9, 0), (ElementoPlano{1, TipoElemento::Camara}));
  EXPECT_EQ(ElementoCercano(w.p, 16, 0), (ElementoPlano{2, TipoElemento::Camara}));
  EXPECT_EQ(ElementoCercano(w.p, 10, 0), (ElementoPlano{1, TipoElemento::Tramo}));
  // Without segments a chamber within reach is taken, and nothing beyond it.
  Plano solo;
  solo.Camara(0, 0);
  EXPECT_EQ(ElementoCercano(solo.p, 3, 0), (ElementoPlano{1, TipoElemento::Camara}));
  EXPECT_EQ(ElementoCercano(solo.p, 300, 0), ElementoPlano{});
}

}  // namespace
}  // namespace cauzal
