// The slope search of one segment, the chamber loss of the energy method with numbers, and
// the storm iteration that must leave each segment's entry time and design flow those of
// the slope it shows.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bench/generador_red.h"
#include "comun/red_prueba.h"
#include "engine/calculo.h"
#include "engine/caudales_pluviales.h"
#include "engine/contexto.h"
#include "engine/diseno.h"
#include "engine/validacion.h"

namespace cauzal {
namespace {

using prueba::RedPrueba;

// One segment 1 -> 2 of 10 inches on flat ground, its flow and first slope given.
struct Tramo1 {
  RedPrueba r;
  explicit Tramo1(bool inicial, float caudal, float pendiente) {
    r.Camara(100);
    r.Camara(100, 50, 0);
    r.Tramo(1, 2, inicial);
    r(1, tramo::k14QDiseno) = caudal;
    r(1, tramo::k19Pendiente) = pendiente;
    r.s.config.ModoCalculo = kCalcularBateas;
  }
  // The state the design computes at slope s, without searching (mode 1 fixes the slope).
  void EstadoEn(float s) {
    const int modo = r.s.config.ModoCalculo;
    r.s.config.ModoCalculo = kCalcularDiametros;
    r(1, tramo::k19Pendiente) = s;
    ContextoCalculo c(r.s);
    EXPECT_TRUE(DisenarTramo(c, 1, true));
    r.s.config.ModoCalculo = modo;
  }
  bool Aceptable() {
    const DatosGenerales& g = r.p.Generales;
    const float fr = r(1, tramo::k30Froude);
    return r(1, tramo::k31Tao) >= g.FuerzaArrastreMinima &&
           r(1, tramo::k24VReal) >= g.VelocidadMinima &&
           (fr > 1.05f || fr < 0.95f || r(1, tramo::k03Inicial) == 1);
  }
  float Disenar(bool continuar = true) {
    ContextoCalculo c(r.s);
    resultado = DisenarTramo(c, 1, continuar);
    return r(1, tramo::k19Pendiente);
  }
  bool resultado = false;
};

TEST(DisenarTramo, SeDetieneEnLaPrimeraPendienteAceptable) {
  // 1.5 L/s in a 10-inch pipe: the minimum velocity of 0.75 m/s decides.
  Tramo1 t(true, 1.5f, 0.001f);
  const float s = t.Disenar();
  ASSERT_TRUE(t.resultado);
  // 0.75 m/s at q/Q near 0.05 needs a steep pipe; 1.5 L/s at 0.001 runs at 0.23 m/s.
  EXPECT_GT(s, 0.02f);
  EXPECT_LT(s, 0.06f);
  EXPECT_TRUE(t.Aceptable()) << s;
  EXPECT_GE(t.r(1, tramo::k24VReal), 0.75f);
  // One step less (0.001) does not pass.
  t.EstadoEn(s - 0.001f);
  EXPECT_FALSE(t.Aceptable()) << s;
  // Starting at an acceptable slope keeps it.
  Tramo1 u(true, 1.5f, 0.1f);
  EXPECT_FLOAT_EQ(u.Disenar(), 0.1f);
}

TEST(DisenarTramo, BandaDeFroudeYExencionDelTramoInicial) {
  // Criteria that every slope meets but the Froude band: find a slope whose Froude number
  // lies in 0.95-1.05, then design from it as a continuous and as an initial segment.
  Tramo1 t(false, 30, 0.001f);
  t.r.p.Generales.VelocidadMinima = 0;
  t.r.p.Generales.FuerzaArrastreMinima = 0;
  float enBanda = 0;
  for (float s = 0.001f; s < 0.2f && enBanda == 0; s += 0.001f) {
    t.EstadoEn(s);
    const float fr = t.r(1, tramo::k30Froude);
    if (fr >= 0.95f && fr <= 1.05f) enBanda = s;
  }
  ASSERT_GT(enBanda, 0) << "no slope with a Froude number near 1";
  t.r(1, tramo::k19Pendiente) = enBanda;
  const float continuo = t.Disenar();
  EXPECT_GT(continuo, enBanda);
  EXPECT_GT(t.r(1, tramo::k30Froude), 1.05f);  // steepened past the band, not below it
  t.EstadoEn(continuo - 0.001f);
  EXPECT_LE(t.r(1, tramo::k30Froude), 1.05f);  // the first slope past the band

  Tramo1 i(true, 30, enBanda);
  i.r.p.Generales.VelocidadMinima = 0;
  i.r.p.Generales.FuerzaArrastreMinima = 0;
  EXPECT_FLOAT_EQ(i.Disenar(), enBanda);  // an initial segment takes any Froude number
}

TEST(DisenarTramo, RelacionQSobreQLimitadaAUno) {
  // 2000 L/s in a 10-inch pipe: q/Q far above 1 at the first slope.
  Tramo1 t(true, 2000, 0.001f);
  t.Disenar(true);
  EXPECT_TRUE(t.resultado);  // an automatic run goes on
  EXPECT_FLOAT_EQ(t.r(1, tramo::k22qQ), 1.0f);
  EXPECT_EQ(t.r.Estado(), kInsuficiencia);
  EXPECT_EQ(t.r.p.Calculo.TramoInsuficiente, 1);
  // Between the maximum and 1 the value stays as computed.
  Tramo1 u(true, 17.5f, 0.001f);  // full flow at 0.001 is 19.6 L/s: q/Q about 0.89
  u.r.s.config.ModoCalculo = kCalcularDiametros;
  u.Disenar(true);
  EXPECT_NEAR(u.r(1, tramo::k22qQ), 17.5 / u.r(1, tramo::k21QLleno), 1e-6);
  EXPECT_GT(u.r(1, tramo::k22qQ), 0.85f);
  EXPECT_LT(u.r(1, tramo::k22qQ), 1.0f);
  // A plain run stops there.
  Tramo1 v(true, 2000, 0.001f);
  v.Disenar(false);
  EXPECT_FALSE(v.resultado);
}

TEST(DisenarTramo, PendienteSinSolucionTerminaConMensaje) {
  // A minimum velocity no pipe reaches, or a Manning n no pipe has: the search ends at
  // the largest slope with a failure naming the segment instead of running for ever.
  for (auto [vmin, n] : {std::pair{50.0f, 0.013f}, std::pair{0.75f, 108.0f}}) {
    Tramo1 t(true, 1.5f, 0.001f);
    t.r.p.Generales.VelocidadMinima = vmin;
    t.r(1, tramo::k08Manning) = n;
    const float s = t.Disenar(true);
    EXPECT_FALSE(t.resultado);
    EXPECT_EQ(t.r.Estado(), kPendienteSinSolucion);
    EXPECT_EQ(t.r.p.Calculo.TramoFalla, 1);
    EXPECT_EQ(t.r.p.Calculo.TramoInsuficiente, 0);  // no diameter step cures it
    EXPECT_LE(s, kPendienteMaxima);
    MostrarErrorCalculo(t.r.s);
    EXPECT_EQ(t.r.UltimoMensaje(),
              "Ninguna pendiente hasta el 100 % cumple los criterios de diseño: Tramo [1,2]");
  }
}

TEST(Energia, PerdidaConEntradaLibreYSumergida) {
  // Supercritical flow (Fr = 2) into a 12-inch pipe (D = 0.3048 m) from a 10-inch one
  // (Dj = 0.254 m) with V = 1.5 m/s; values worked out by hand from the formulas.
  RedPrueba r;
  r.Camara(100);
  r.Camara(99, 50, 0);
  r.Tramo(1, 2, true);
  r(1, tramo::k24VReal) = 1.5f;
  ContextoCalculo c(r.s);
  const double d = 0.3048;
  struct Caso {
    double caudal, b;  // L/s; chamber depth field (m)
    double hp;
  };
  const Caso casos[] = {
      // Q* = 0.05 / (D^2 sqrt(9.8 D)) = 0.3114 < 0.62: free inlet, y = 0.9 D Qr^0.54,
      // H = K (0.589 D Q*^2.67 + E(y)); b/D = 3.94 > 2: K = 1.2.
      {50, 1.2, 0.174431},
      {50, 0.45, 0.224670},  // b/D = 1.48: K = 1.4
      // Q* = 0.9342 >= 0.62: submerged, H = K D (0.7 + 1.91 Q*^2) = 1.2 x 0.3048 x 2.3669.
      {150, 1.2, 0.738725},
      {150, 0.45, 0.883012},
  };
  for (const Caso& k : casos)
    EXPECT_NEAR(PerdidaCamara(c, 1, 2.0, d, 2.0, k.caudal, k.b), k.hp, 1e-5)
        << k.caudal << " L/s, b = " << k.b;
  // The critical band gives no loss; its bounds are excluded.
  EXPECT_EQ(PerdidaCamara(c, 1, 1.0, d, 2.0, 150, 1.2), 0);
  EXPECT_GT(PerdidaCamara(c, 1, 1.05, d, 2.0, 150, 1.2), 0);
}

// Gentle ground: the slope search moves the slope of most segments, so the storm iteration
// must run until the search keeps the slope it started from. Afterwards every segment's
// entry time, time of concentration, intensity and design flow are those its stored slope
// gives: the flow step run again on the final table changes nothing.
TEST(IteracionPluvial, TiempoDeEntradaYCaudalDeLaPendienteFinal) {
  for (int metodo : {kMetodoBatea, kMetodoEnergia}) {
    for (int modo : {kBateasYDiametros}) {
      RedPrueba r;
      OpcionesRed o;
      o.tramos = 300;
      o.semilla = 7;
      o.pendienteTerreno = 0.0005;
      GenerarRed(r.p, o);
      r.s.config.ModoCalculo = modo;
      r.s.config.MetodoCalculo = metodo;
      r.ui.respuestas = {Respuesta::Si};
      Calcular(r.s, false);
      ASSERT_EQ(r.p.Calculo.EstadoCalculo, kSinFalla) << MensajeErrorCalculo(r.s).texto;
      const DatosGenerales& g = r.p.Generales;
      int movidas = 0;
      ContextoCalculo c(r.s);
      for (int k = 1; k <= r.p.NumTramos(); ++k) {
        const float l = r(k, tramo::k06Longitud), s = r(k, tramo::k19Pendiente);
        if (s > 0.0015f) ++movidas;  // steeper than the ground's 0.001 minimum
        if (r(k, tramo::k03Inicial) == 1) {
          const float te = std::max(TiempoEntrada(g, l, s), g.TeMinimo);
          EXPECT_NEAR(r(k, tramo::k15Te), te, 1e-4 * te) << "tramo " << k;
        }
        std::vector<float> antes(r.p.TablaTramos.Fila(k),
                                 r.p.TablaTramos.Fila(k) + r.p.TablaTramos.Columnas());
        ASSERT_TRUE(CalcularCaudalesPluviales(c, k, true));
        for (int col : {tramo::k15Te, tramo::k05Tc, tramo::k17Intensidad, tramo::k14QDiseno}) {
          const float v = antes[static_cast<std::size_t>(col - 1)];
          EXPECT_NEAR(r(k, col), v, 1e-4 * std::fabs(v) + 1e-6)
              << "tramo " << k << " columna " << col << " modo " << modo << " metodo " << metodo;
        }
      }
      EXPECT_GT(movidas, 30);  // the search did move slopes on this ground
    }
  }
}

}  // namespace
}  // namespace cauzal
