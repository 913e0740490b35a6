// Checks, order, flows, the invert and energy methods and the runs, on small networks.
#include <gtest/gtest.h>

#include <cmath>

#include "comun/red_prueba.h"
#include "engine/calculo.h"
#include "engine/caudales_pluviales.h"
#include "engine/diseno.h"
#include "engine/preparacion.h"

namespace cauzal {
namespace {

using prueba::RedPrueba;

// 1 -> 2 -> 3 -> 4 down a gentle slope, the first segment initial.
RedPrueba Linea(int tramos = 3) {
  RedPrueba r;
  for (int c = 0; c <= tramos; ++c) r.Camara(100 - 0.5f * c, 50.0f * c, 0);
  for (int k = 1; k <= tramos; ++k) r.Tramo(k, k + 1, k == 1);
  return r;
}

TEST(Preparacion, ReordenaUnaRedEscritaAguasArriba) {
  RedPrueba r = Linea(3);
  // Rows typed downstream first: 3-4, 2-3, 1-2.
  std::swap_ranges(r.p.TablaTramos.Fila(1), r.p.TablaTramos.Fila(1) + 43, r.p.TablaTramos.Fila(3));
  r(1, tramo::k42Hp) = 42;  // columns beyond 41 stay with their row position
  r.ui.respuestas = {Respuesta::Si};
  ASSERT_TRUE(PrepararCalculo(r.s));
  ASSERT_EQ(r.ui.mostrados.size(), 1u);
  EXPECT_EQ(r.ui.mostrados[0].titulo, "Reordenamiento de Tramos");
  EXPECT_EQ(r.ui.mostrados[0].texto,
            "El orden actual de los tramos no permite calcular\n la red a partir del Tramo [3,4]."
            "\nSin embargo, Cauzal puede reordenarlos correctamente\nde forma automática y "
            "continuar con el cálculo.\n\nDesea que Cauzal reordene los tramos?\n");
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(r(k, tramo::k01CamaraDe), k);
  EXPECT_EQ(r(1, tramo::k42Hp), 42);
  EXPECT_EQ(r(1, tramo::k09CotaTapaInicial), 100);  // cover levels copied afterwards

  // Already in order: no question. Refused: code 4 with its message.
  r.ui.mostrados.clear();
  ASSERT_TRUE(PrepararCalculo(r.s));
  EXPECT_TRUE(r.ui.mostrados.empty());
  std::swap_ranges(r.p.TablaTramos.Fila(1), r.p.TablaTramos.Fila(1) + 43, r.p.TablaTramos.Fila(3));
  r.ui.respuestas = {Respuesta::No};
  EXPECT_FALSE(PrepararCalculo(r.s));
  EXPECT_EQ(r.Estado(), kSecuenciaIlogica);
  Mensaje m = MensajeErrorCalculo(r.s);
  EXPECT_EQ(m.texto, "La secuencia de los tramos no es lógica. Imposible continuar con el cálculo");
  EXPECT_EQ(m.titulo, "Error en el Cálculo");
}

TEST(Preparacion, CircuitoCerradoTerminaConCodigo4) {
  RedPrueba r;
  r.Camara(100), r.Camara(99), r.Camara(98);
  r.Tramo(1, 2, true);
  r.Tramo(2, 3, false);
  r.Tramo(3, 2, false);
  EXPECT_FALSE(PrepararCalculo(r.s));
  EXPECT_EQ(r.Estado(), kSecuenciaIlogica);
  EXPECT_TRUE(r.ui.mostrados.empty());  // nothing to ask: no order can work
  EXPECT_NE(MensajeErrorCalculo(r.s).texto.find("Tramo [2,3]"), std::string::npos);
}

TEST(Preparacion, ErroresDeDatos) {
  struct Caso {
    const char* nombre;
    void (*preparar)(RedPrueba&);
    int codigo;
    const char* mensaje;
  } casos[] = {
      {"sin tramos", [](RedPrueba& r) { r.p.TablaTramos.Vaciar(); }, 1,
       "No se ha introducido el Número de tramos"},
      {"sin fórmula", [](RedPrueba& r) { r.p.Generales.FormulaTiempoEntrada.clear(); }, 2,
       "Los Datos Generales del proyecto no están completos"},
      {"KERBY sin m", [](RedPrueba& r) { r.p.Generales.FormulaTiempoEntrada = "KERBY"; }, 2, ""},
      {"kerby en minúsculas", [](RedPrueba& r) { r.p.Generales.FormulaTiempoEntrada = "kerby"; }, 0, ""},
      {"cámara sin asignar", [](RedPrueba& r) { r(2, tramo::k02CamaraA) = 0; }, 3,
       "Asignación de cámaras: Tramo [2,]"},
      {"dos continuos", [](RedPrueba& r) { r.Tramo(2, 4, false); }, 17,
       "En la Cámara [2] se origina más de un Tramo continuo"},
      {"un inicial más es válido", [](RedPrueba& r) { r.Tramo(2, 4, true); }, 0, ""},
      {"longitud y diámetro cero",
       [](RedPrueba& r) { r(2, tramo::k06Longitud) = 0, r(2, tramo::k07Diametro) = 0; }, 5,
       "Longitud cero: Tramo [2,3]"},
      {"diámetro cero", [](RedPrueba& r) { r(3, tramo::k07Diametro) = 0; }, 6,
       "Diámetro cero: Tramo [3,4]"},
      {"manning cero", [](RedPrueba& r) { r(1, tramo::k08Manning) = 0; }, 16,
       "N manning cero: Tramo [1,2]"},
      {"curva vacía", [](RedPrueba& r) { r.p.CurvaLluvia.fill(0); }, 9,
       "La curva de datos no contiene información;\nDebe elegir una curva de lluvias.\n"},
      {"verificar sin restricciones", [](RedPrueba& r) { r.s.config.ModoCalculo = 3; }, 12,
       "No se han indicado las restricciones iniciales: Tramo [1,2]"},
      {"diámetros: el mínimo se escribe antes",
       [](RedPrueba& r) {
         r.s.config.ModoCalculo = 2;
         r(3, tramo::k07Diametro) = 0;
       },
       0, ""},
  };
  for (const Caso& c : casos) {
    RedPrueba r = Linea(3);
    c.preparar(r);
    EXPECT_EQ(PrepararCalculo(r.s), c.codigo == 0) << c.nombre;
    EXPECT_EQ(r.Estado(), c.codigo) << c.nombre;
    if (*c.mensaje) {
      EXPECT_EQ(MensajeErrorCalculo(r.s).texto, c.mensaje) << c.nombre;
    }
  }
}

TEST(Preparacion, LongitudesDesdeCoordenadas) {
  RedPrueba r;
  r.Camara(100, 0, 0), r.Camara(99, 3, 4.001f), r.Camara(98, 3, 4.001f);
  r.Tramo(1, 2, true, 0.5f, 7);
  r.Tramo(2, 3, false, 0.5f, 9);
  LongitudesDesdeCoordenadas(r.p);
  EXPECT_FLOAT_EQ(r(1, tramo::k06Longitud), 5.0f);
  EXPECT_FLOAT_EQ(r(2, tramo::k06Longitud), 9.0f);  // coinciding chambers keep the length
}

// Flows: two arriving segments of 10 and 20 L/s and an own 5 L/s.
TEST(Caudales, AcumulacionYMinimo) {
  RedPrueba r;
  for (int c = 0; c < 4; ++c) r.Camara(100);
  int a = r.Tramo(1, 3, true), b = r.Tramo(2, 3, true), k = r.Tramo(3, 4, false, 0.025f);
  r.p.TablaCamaras(3, camara::k07QAdicional) = 2;
  ContextoCalculo c(r.s);
  r(a, tramo::k14QDiseno) = 10, r(a, tramo::k40QSinMinimo) = 10;
  r(b, tramo::k14QDiseno) = 20, r(b, tramo::k40QSinMinimo) = 0.7f;
  r(k, tramo::k32BateaInicial) = 99, r(k, tramo::k33BateaFinal) = 98.5f;
  ASSERT_TRUE(CalcularCaudalesPluviales(c, k, false));
  // Own flow: 0.025 ha x 200 L/s/ha x 0.8 = 4 L/s, plus 2 L/s at the chamber.
  EXPECT_FLOAT_EQ(r(k, tramo::k18QColector), 6.0f);
  EXPECT_FLOAT_EQ(r(k, tramo::k14QDiseno), 36.0f);
  r.p.Generales.AcumularCaudales = 1;  // the arriving flows before their 1.5 L/s minimum
  ASSERT_TRUE(CalcularCaudalesPluviales(c, k, false));
  EXPECT_FLOAT_EQ(r(k, tramo::k14QDiseno), 16.7f);

  // An initial segment with a tiny area: 1.5 L/s, or its own flow when verifying.
  r(a, tramo::k04Area) = 0.0025f;  // 0.4 L/s
  r(a, tramo::k32BateaInicial) = 99, r(a, tramo::k33BateaFinal) = 98;
  r.p.TablaCamaras(1, camara::k07QAdicional) = 0;
  ASSERT_TRUE(CalcularCaudalesPluviales(c, a, false));
  EXPECT_FLOAT_EQ(r(a, tramo::k14QDiseno), 1.5f);
  EXPECT_EQ(r(a, tramo::k16Tt), 0);
  EXPECT_GE(r(a, tramo::k05Tc), r.p.Generales.TcMinimoInicial);
  r.p.Verificando = true;
  ASSERT_TRUE(CalcularCaudalesPluviales(c, a, false));
  EXPECT_FLOAT_EQ(r(a, tramo::k14QDiseno), 0.4f);
}

TEST(Caudales, DiametroDelQueLlegaYTramoGobernante) {
  RedPrueba r;
  for (int c = 0; c < 4; ++c) r.Camara(100);
  int a = r.Tramo(1, 3, true, 0.5f, 50, 18), b = r.Tramo(2, 3, true, 0.5f, 50, 12);
  int k = r.Tramo(3, 4, false, 0.5f, 50, 10);
  r(a, tramo::k33BateaFinal) = 98, r(a, tramo::k26Tirante) = 0.2f;
  r(b, tramo::k33BateaFinal) = 98.1f, r(b, tramo::k26Tirante) = 0.15f;
  r(k, tramo::k32BateaInicial) = 97.9f, r(k, tramo::k33BateaFinal) = 97.5f;
  ContextoCalculo c(r.s);
  CalcularCaudalesPluviales(c, k, false);
  EXPECT_EQ(r(k, tramo::k07Diametro), 18);
  EXPECT_EQ(r(k, tramo::k43TramoReferencia), b);  // highest water level at its end
  r(k, tramo::k07Diametro) = 10;
  r.p.DiametrosMinimos = true;
  CalcularCaudalesPluviales(c, k, false);
  EXPECT_EQ(r(k, tramo::k07Diametro), 10);
}

TEST(Caudales, TiemposYCurva) {
  DatosGenerales g;
  g.FormulaTiempoEntrada = "otra";
  EXPECT_EQ(TiempoEntrada(g, 100, 0.01), 0);
  g.FormulaTiempoEntrada = "scs";
  g.ConstanteVSuperficial = 0.5f;
  EXPECT_FLOAT_EQ(TiempoEntrada(g, 60, 0.04), 60 / (60 * 0.5 * 0.2));
  struct {
    double area;
    float factor;
  } areas[] = {{49.9, 1}, {50, 0.99f}, {100, 0.99f}, {100.1, 0.95f}, {400, 0.93f}, {801, 0.88f}};
  for (auto a : areas) EXPECT_EQ(FactorReduccionArea(a.area), a.factor) << a.area;

  // Tc of 59.9 min reads the 60-minute value; 60.4 min is outside the curve (code 10).
  for (float tc : {59.9f, 60.4f}) {
    RedPrueba r;
    r.Camara(100), r.Camara(99);
    int k = r.Tramo(1, 2, true);
    r.p.Generales.TcMinimoInicial = tc;
    r.p.Generales.TcMaximo = 100;
    r.p.CurvaLluvia[119] = 50;
    r(k, tramo::k32BateaInicial) = 99, r(k, tramo::k33BateaFinal) = 98;
    ContextoCalculo c(r.s);
    bool ok = CalcularCaudalesPluviales(c, k, false);
    EXPECT_EQ(ok, tc < 60) << tc;
    if (ok) {
      EXPECT_EQ(r(k, tramo::k17Intensidad), 50);
    } else {
      EXPECT_EQ(r.Estado(), kFueraDeCurva);
      EXPECT_EQ(MensajeErrorCalculo(r.s).texto, "La curva de lluvias no incluye el tiempo 60.4 [min]");
    }
  }
}

TEST(Diseno, CotasInicialesYUniones) {
  RedPrueba r;
  r.Camara(100), r.Camara(100), r.Camara(100), r.Camara(100);
  int llega = r.Tramo(1, 2, true, 0.5f, 50, 12);
  int sigue = r.Tramo(2, 3, false, 0.5f, 50, 12);
  ContextoCalculo c(r.s);
  CopiarCotasTapa(r.p);
  const double d = 12 * 0.0254;
  // The arriving invert 0.30 m above the new segment's minimum-cover invert: no lowering.
  r(llega, tramo::k33BateaFinal) = static_cast<float>(100 - 1.2 - d + 0.3);
  CotasIniciales(c, sigue);
  EXPECT_NEAR(r(sigue, tramo::k32BateaInicial), 100 - 1.2 - d, 1e-4);
  EXPECT_EQ(r(sigue, tramo::k42Hp), 0);
  // Flat ground: the minimum slope.
  EXPECT_FLOAT_EQ(r(sigue, tramo::k19Pendiente), 0.001f);
  EXPECT_NEAR(r(sigue, tramo::k33BateaFinal), r(sigue, tramo::k32BateaInicial) - 0.05, 1e-4);
  // Arriving lower: one invert drop below it, shown as Hp.
  r(llega, tramo::k33BateaFinal) = 98;
  CotasIniciales(c, sigue);
  EXPECT_NEAR(r(sigue, tramo::k32BateaInicial), 97.95, 1e-4);
  EXPECT_NEAR(r(sigue, tramo::k42Hp), 100 - 1.2 - d - 97.95, 1e-4);

  // An initial segment where a 12-inch pipe arrives at invert 100.00 starts at its crown.
  RedPrueba q;
  q.Camara(101.5f), q.Camara(101.5f), q.Camara(101);
  int a = q.Tramo(1, 2, true, 0.5f, 50, 12), i = q.Tramo(2, 3, true, 0.5f, 50, 10);
  CopiarCotasTapa(q.p);
  ContextoCalculo cq(q.s);
  q(a, tramo::k33BateaFinal) = 100;
  CotasIniciales(cq, i);
  EXPECT_NEAR(q(i, tramo::k32BateaInicial), 100 + 12 * 0.0254, 1e-4);
}

TEST(Diseno, RestriccionesSegunModo) {
  for (int modo : {0, 1, 2}) {
    for (bool ignorar : {false, true}) {
      RedPrueba r = Linea(1);
      r.s.config.ModoCalculo = modo;
      r.p.IgnorarRestricciones = ignorar;
      r(1, tramo::k11RestriccionInicial) = 0.5f;  // shallower than the minimum cover
      r(1, tramo::k12RestriccionFinal) = 2.0f;    // deeper than the minimum cover
      CopiarCotasTapa(r.p);
      ContextoCalculo c(r.s);
      CotasIniciales(c, 1);
      bool aplica = !ignorar || modo == 1;
      // Only mode 1 raises an invert to a shallower restriction.
      EXPECT_NEAR(r(1, tramo::k32BateaInicial), modo == 1 ? 99.5 : 100 - 1.2 - 0.254, 1e-4)
          << modo << ignorar;
      EXPECT_NEAR(r(1, tramo::k33BateaFinal), aplica ? 97.5 : 99.5 - 1.2 - 0.254, 1e-4)
          << modo << ignorar;
    }
  }
}

TEST(Diseno, CaidasYAnchoDeExcavacion) {
  struct {
    float bateaFinal;
    float caida;
  } casos[] = {{100.75f, 0.75f}, {100.74f, 0}};
  for (auto cs : casos) {
    RedPrueba r;
    r.Camara(103), r.Camara(103), r.Camara(101);
    int j = r.Tramo(1, 2, true), i = r.Tramo(2, 3, false);
    r(j, tramo::k33BateaFinal) = cs.bateaFinal;
    r(i, tramo::k32BateaInicial) = 100;
    r(j, tramo::k38Caida) = 9;
    ContextoCalculo c(r.s);
    CamarasDeCaida(c);
    EXPECT_NEAR(r(j, tramo::k38Caida), cs.caida, 1e-5);
    EXPECT_EQ(r(i, tramo::k38Caida), 0);  // its end chamber starts no segment
  }
  RedPrueba r = Linea(2);
  r(1, tramo::k07Diametro) = 8, r(1, tramo::k13AnchoExcavacion) = 0.6f;
  r(2, tramo::k07Diametro) = 8, r(2, tramo::k13AnchoExcavacion) = 0;
  ContextoCalculo c(r.s);
  CompletarTramo(c, 1);
  CompletarTramo(c, 2);
  EXPECT_FLOAT_EQ(r(1, tramo::k13AnchoExcavacion), 0.6f);
  EXPECT_FLOAT_EQ(r(2, tramo::k13AnchoExcavacion), 0.2032f);
}

TEST(Energia, PerdidaEnLaCamara) {
  RedPrueba r = Linea(2);
  ContextoCalculo c(r.s);
  r(1, tramo::k24VReal) = 1.5f;
  r(1, tramo::k07Diametro) = 12;
  const double d = 0.3048;
  EXPECT_EQ(PerdidaCamara(c, 1, 1.0, d, 1.5, 50, 1.2), 0);  // near-critical: no loss
  // Subcritical, equal velocities: only the curvature term; r = 0.6 / 0.3048 < 3 -> 0.2.
  EXPECT_NEAR(PerdidaCamara(c, 1, 0.5, d, 1.5, 50, 1.2), 0.2 * 1.5 * 1.5 / 19.6, 1e-9);
  EXPECT_NEAR(PerdidaCamara(c, 1, 0.5, d, 2.0, 50, 1.2),
              0.2 * 2.25 / 19.6 + 0.2 * (4 - 2.25) / 19.6, 1e-9);
  // Supercritical with a large arriving pipe: a negative loss still lowers by the drop.
  r(1, tramo::k07Diametro) = 80;
  r(1, tramo::k33BateaFinal) = 99;
  r(2, tramo::k03Inicial) = 0;
  r(2, tramo::k43TramoReferencia) = 1;
  r(2, tramo::k30Froude) = 2;
  r(2, tramo::k24VReal) = 2;
  r(2, tramo::k14QDiseno) = 10;
  r(2, tramo::k07Diametro) = 10;
  r(2, tramo::k32BateaInicial) = 99.5f;
  r(2, tramo::k19Pendiente) = 0.01f;
  AjustarPorEnergia(c, 2);
  EXPECT_LT(r(2, tramo::k42Hp), 0);
  EXPECT_NEAR(r(2, tramo::k32BateaInicial), 98.95, 1e-4);
  EXPECT_NEAR(r(2, tramo::k33BateaFinal), 98.95 - 0.5, 1e-4);
}

// The overloaded network: a long flat line with a large area at its end.
RedPrueba Sobrecargada() {
  RedPrueba r = Linea(3);
  r(3, tramo::k04Area) = 3;  // about 480 L/s: far beyond a 10-inch pipe
  return r;
}

TEST(Corridas, Modo0SeDetieneYModo2AumentaDiametros) {
  RedPrueba r0 = Sobrecargada();
  r0.s.config.ModoCalculo = 0;
  Calcular(r0.s, true);
  EXPECT_EQ(r0.Estado(), kInsuficiencia);
  EXPECT_EQ(r0.p.Calculo.TramoFalla, 3);
  EXPECT_FALSE(r0.p.Calculo.RedCalculada);
  EXPECT_EQ(r0.ui.mostrados.back().titulo, "Insuficiencia en la red");
  EXPECT_EQ(r0.UltimoMensaje(), "Relación q/Q mayor que 0.85: Tramo [3,4]");

  RedPrueba r2 = Sobrecargada();
  r2.s.config.ModoCalculo = 2;
  Calcular(r2.s, true);
  EXPECT_EQ(r2.Estado(), kSinFalla);
  EXPECT_TRUE(r2.p.Calculo.RedCalculada);
  EXPECT_EQ(r2.UltimoMensaje(), "El cálculo se realizó exitósamente");
  EXPECT_GT(r2(3, tramo::k07Diametro), 10);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_LE(r2(k, tramo::k22qQ), 0.85f) << k;
    EXPECT_GE(r2(k, tramo::k24VReal), 0.75f) << k;
    EXPECT_GE(r2(k, tramo::k31Tao), 0.12f) << k;
  }
  EXPECT_GT(r2.p.CantidadesObra.Filas(), 0);
}

TEST(Corridas, DiametroMayorInsuficiente) {
  RedPrueba r = Sobrecargada();
  r(2, tramo::k04Area) = 500;
  r.s.config.ModoCalculo = 2;
  Calcular(r.s, true);
  EXPECT_EQ(r.Estado(), kInsuficiencia);
  EXPECT_EQ(r.p.Calculo.TramoFalla, 2);
  EXPECT_EQ(r(2, tramo::k07Diametro), 80);
  EXPECT_EQ(r.UltimoMensaje(), "Relación q/Q mayor que 0.85: Tramo [2,3]");
  EXPECT_FALSE(PrepararTabla(r.s, 4));  // no quantities after a failed design
}

TEST(Corridas, LaTablaPedidaDosVecesSeCalculaUnaVez) {
  RedPrueba r = Linea(3);
  r.s.config.ModoCalculo = 0;
  ASSERT_TRUE(PrepararTabla(r.s, 5));
  ASSERT_EQ(r.Estado(), kSinFalla);
  r(1, tramo::k20VLleno) = -7;  // a second run would overwrite it
  std::size_t mensajes = r.ui.mostrados.size();
  ASSERT_TRUE(PrepararTabla(r.s, 5));
  EXPECT_EQ(r(1, tramo::k20VLleno), -7);
  EXPECT_EQ(r.ui.mostrados.size(), mensajes);
  r.p.ProyectoModificado = true;  // a change of the data: computed again
  PrepararTabla(r.s, 5);
  EXPECT_NE(r(1, tramo::k20VLleno), -7);
}

TEST(Corridas, VerificacionConPendienteNula) {
  RedPrueba r = Linea(3);
  for (int k = 1; k <= 3; ++k) {
    r(k, tramo::k11RestriccionInicial) = 1.6f;
    r(k, tramo::k12RestriccionFinal) = 2.0f;
  }
  r(2, tramo::k12RestriccionFinal) = 1.1f;  // its end 0.1 m above its start: slope < 0
  r.s.config.ModoCalculo = 3;
  Calcular(r.s, true);
  EXPECT_TRUE(r.p.Verificando);
  EXPECT_TRUE(r.p.Calculo.RedCalculada);
  EXPECT_EQ(r.Estado(), kPendienteNula);
  EXPECT_EQ(r.UltimoMensaje(), "Pendiente menor o igual a cero: Tramo [2,3]");
  EXPECT_GT(r(3, tramo::k20VLleno), 0);  // the rest of the network was checked
  EXPECT_TRUE(PrepararTabla(r.s, 4));
}

TEST(Corridas, SinProyectoYEdicionDelTramoQueFalla) {
  RedPrueba vacia;
  Calcular(vacia.s, true);
  EXPECT_EQ(vacia.UltimoMensaje(), "No se ha definido un proyecto");

  RedPrueba r = Sobrecargada();
  int editado = 0;
  r.s.EditarTramo = [&](int k) {
    editado = k;
    return false;
  };
  r.ui.respuestas = {Respuesta::No};
  EXPECT_TRUE(PrepararTabla(r.s, 5));
  EXPECT_EQ(editado, 0);  // declined: nothing edited, nothing run again
  EXPECT_EQ(r.ui.mostrados.back().texto, "Desea editar el tramo [3,4] ?");
  r.ui.respuestas = {Respuesta::Si};
  Recalcular(r.s);
  EXPECT_EQ(editado, 3);
}

TEST(Corridas, MetodoDeLaEnergia) {
  RedPrueba r = Linea(3);
  r.s.config.ModoCalculo = 2;
  r.s.config.MetodoCalculo = 1;
  Calcular(r.s, false);
  ASSERT_EQ(r.Estado(), kSinFalla);
  for (int k = 2; k <= 3; ++k) {
    // The start lies at least one invert drop below the end of the arriving segment.
    EXPECT_LE(r(k, tramo::k32BateaInicial), r(k - 1, tramo::k33BateaFinal) - 0.05f + 1e-5) << k;
    EXPECT_NEAR(r(k, tramo::k33BateaFinal),
                r(k, tramo::k32BateaInicial) - 50 * r(k, tramo::k19Pendiente), 1e-4);
  }
}

}  // namespace
}  // namespace cauzal

namespace cauzal {
namespace {

TEST(Caudales, IndiceDeLaCurvaEnLosLimites) {
  // A Tc clamped to a typed limit ending in .3 or .8 reads the value of the next half
  // minute, as the decimal number says.
  struct {
    float tcMaximo;
    int indice;  // 1-based value of the curve, 0 = outside the curve
  } casos[] = {{9.8f, 20}, {10.3f, 21}, {19.8f, 40}, {20.3f, 41}, {59.9f, 120}, {60.3f, 0}};
  for (auto cs : casos) {
    RedPrueba r;
    r.Camara(100), r.Camara(99);
    int k = r.Tramo(1, 2, true);
    for (int j = 1; j <= 120; ++j) r.p.CurvaLluvia[j - 1] = static_cast<float>(j);
    r.p.Generales.TcMinimoInicial = 100;  // every Tc is clamped to the maximum
    r.p.Generales.TcMaximo = cs.tcMaximo;
    r(k, tramo::k32BateaInicial) = 99, r(k, tramo::k33BateaFinal) = 98;
    ContextoCalculo c(r.s);
    bool ok = CalcularCaudalesPluviales(c, k, false);
    EXPECT_EQ(ok, cs.indice != 0) << cs.tcMaximo;
    if (ok) {
      EXPECT_EQ(r(k, tramo::k17Intensidad), cs.indice) << cs.tcMaximo;
    } else {
      EXPECT_EQ(r.Estado(), kFueraDeCurva) << cs.tcMaximo;
    }
  }
}

TEST(Corridas, DiametrosEnMilimetros) {
  // The same network in inches and in millimetres (254 mm = 10 in) gives the same design.
  auto correr = [](bool milimetros) {
    RedPrueba r = Linea(3);
    if (milimetros) {
      r.s.DiametrosEnMilimetros = true;
      for (int i = 1; i <= r.p.NumDiametros(); ++i)
        for (int c = 1; c <= 2; ++c) r.p.TablaDiametros(i, c) *= 25.4f;
      for (int k = 1; k <= 3; ++k) r(k, tramo::k07Diametro) *= 25.4f;
    }
    r.s.config.ModoCalculo = 0;
    Calcular(r.s, false);
    return r.p.TablaTramos;
  };
  Tabla pulgadas = correr(false), milimetros = correr(true);
  for (int k = 1; k <= 3; ++k)
    for (int c : {tramo::k19Pendiente, tramo::k21QLleno, tramo::k24VReal, tramo::k32BateaInicial,
                  tramo::k13AnchoExcavacion})
      EXPECT_NEAR(milimetros(k, c), pulgadas(k, c), 1e-4 * std::fabs(pulgadas(k, c)) + 1e-6)
          << k << " " << c;
}

}  // namespace
}  // namespace cauzal
