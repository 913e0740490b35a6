// The hydraulic grade line check: the section of a circular pipe, the profile along one
// pipe, the losses at a chamber and the walk over a designed network.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bench/generador_red.h"
#include "comun/red_prueba.h"
#include "comun/red_sanitaria.h"
#include "engine/calculo.h"
#include "engine/linea_piezometrica.h"
#include "engine/tablas_resultados.h"
#include "model/comandos_archivo.h"

namespace cauzal {
namespace {

using prueba::RedPrueba;

// Chow, Open-Channel Hydraulics (1959), appendix table of the geometric elements of
// circular sections, per unit diameter, at four figures; and the two classic extremes of a
// circular pipe running partly full: the largest flow, 1.076 times the full-pipe flow at
// 0.938 D, and the largest velocity, 1.140 times the full-pipe velocity at 0.813 D.
TEST(LineaPiezometrica, SeccionCircularComoLasTablas) {
  struct {
    double yD, area, radio, ancho, conductividad;
  } casos[] = {
      {0.25, 0.1535, 0.1466, 0.8660, 0.0427},
      {0.50, 0.3927, 0.2500, 1.0000, 0.1558},
      {0.75, 0.6319, 0.3017, 0.8660, 0.2842},
  };
  Conducto unidad{1, 0.013, 0.01, 0};
  for (const auto& c : casos) {
    ElementosSeccion e = unidad.Elementos(c.yD);
    EXPECT_NEAR(e.area, c.area, 5e-5) << c.yD;
    EXPECT_NEAR(e.radio, c.radio, 5e-5) << c.yD;
    EXPECT_NEAR(e.ancho, c.ancho, 5e-5) << c.yD;
    EXPECT_NEAR(ConductividadRelativa(c.yD), c.conductividad, 5e-5) << c.yD;
  }
  const double lleno = ConductividadRelativa(1);
  EXPECT_NEAR(ConductividadRelativa(0.938) / lleno, 1.076, 5e-4);
  auto velocidad = [](double yD) {
    Conducto u{1, 0.013, 0.01, 0};
    ElementosSeccion e = u.Elementos(yD);
    return std::cbrt(e.radio * e.radio) / std::cbrt(0.25 * 0.25);
  };
  EXPECT_NEAR(velocidad(0.813), 1.140, 5e-4);
  // Just past the largest flow a pipe carries a flow above its full capacity at two depths;
  // beyond it, at none (it runs full).
  Conducto c{0.6, 0.013, 0.004, 0};
  const double qLleno = ConductividadRelativa(1) * std::pow(0.6, 8.0 / 3) * std::sqrt(0.004) / 0.013;
  c.caudal = 1.05 * qLleno;
  auto dos = c.TirantesNormales();
  ASSERT_TRUE(dos.inferior && dos.superior);
  EXPECT_LT(*dos.inferior, 0.938 * 0.6);
  EXPECT_GT(*dos.superior, 0.938 * 0.6);
  c.caudal = 1.08 * qLleno;
  EXPECT_FALSE(c.TirantesNormales().inferior);
}

TEST(LineaPiezometrica, LejosAguasArribaElTiranteNormal) {
  // A mild pipe (0.6 m at 0.1 %) carrying 0.15 m3/s: normal depth about 0.40 m, critical
  // 0.25 m. Drawdown (M2) from a free fall or a low tailwater, backwater (M1) from a high one.
  const Conducto c{0.6, 0.013, 0.001, 0.15};
  const double yn = *c.TirantesNormales().inferior, yc = c.TiranteCritico();
  ASSERT_GT(yn, yc + 0.1);
  struct {
    const char* curva;
    double salida;
  } casos[] = {{"M2 desde el crítico", 0.0}, {"M2", 0.3}, {"M1", 0.55}};
  for (const auto& caso : casos) {
    PerfilTramo p = CalcularPerfil(c, 1000, caso.salida);
    EXPECT_NEAR(p.tiranteInicial, yn, 0.001) << caso.curva;
    EXPECT_EQ(p.tiranteFinal, std::max(caso.salida, yc)) << caso.curva;
    EXPECT_EQ(p.longitudSupercritica, 0) << caso.curva;
    // Along 40 m the curve has not settled, and the default steps agree with 400 of them.
    PerfilTramo corto = CalcularPerfil(c, 40, caso.salida);
    PerfilTramo fino = CalcularPerfil(c, 40, caso.salida, 400);
    EXPECT_NEAR(corto.tiranteInicial, fino.tiranteInicial, 0.0005) << caso.curva;
    EXPECT_GT(std::fabs(corto.tiranteInicial - yn), 0.02) << caso.curva;
  }
}

TEST(LineaPiezometrica, PresionConLaPendienteDeFriccion) {
  // Outlet drowned 0.5 m above the crown; the flow needs more than the bed slope gives.
  Conducto c{0.6, 0.013, 0.004, 0.5};
  const double sf = c.PendienteFriccionLleno();
  ASSERT_GT(sf, c.pendiente);
  PerfilTramo p = CalcularPerfil(c, 100, 1.1);
  EXPECT_EQ(p.longitudPresion, 100);
  // Grade line rises upstream by Sf per metre; the head above the invert by Sf - S0.
  EXPECT_NEAR(p.tiranteInicial - p.tiranteFinal, (sf - c.pendiente) * 100, 1e-9);
  // With a flow the slope carries, the pipe runs full only until its grade line meets the
  // crown, then approaches normal depth upstream.
  c.caudal = 0.15;
  p = CalcularPerfil(c, 600, 0.7);
  const double sfl = c.PendienteFriccionLleno();
  EXPECT_NEAR(p.longitudPresion, 0.1 / (c.pendiente - sfl), 1e-6);
  EXPECT_NEAR(p.tiranteInicial, *c.TirantesNormales().inferior, 0.001);
}

TEST(LineaPiezometrica, SupercriticoYResalto) {
  // A steep pipe (0.6 m at 0.8 %, 0.3 m3/s): critical depth 0.357 m at its entrance,
  // falling towards normal depth 0.316 m.
  Conducto c{0.6, 0.013, 0.008, 0.3};
  const double yc = c.TiranteCritico(), yn = *c.TirantesNormales().inferior;
  ASSERT_LT(yn, yc);
  PerfilTramo libre = CalcularPerfil(c, 80, 0);
  EXPECT_DOUBLE_EQ(libre.tiranteInicial, yc);
  EXPECT_NEAR(libre.tiranteFinal, yn, 0.001);
  EXPECT_EQ(libre.longitudSupercritica, 80);
  EXPECT_FALSE(libre.resalto);
  // A higher tailwater pushes the jump further up the pipe; its place has converged.
  double anterior = 80;
  for (double cola : {0.45, 0.5, 0.59}) {
    PerfilTramo p = CalcularPerfil(c, 80, cola);
    ASSERT_TRUE(p.resalto) << cola;
    EXPECT_LT(*p.resalto, anterior) << cola;
    EXPECT_NEAR(*p.resalto, *CalcularPerfil(c, 80, cola, 400).resalto, 0.05) << cola;
    EXPECT_EQ(p.longitudSupercritica, *p.resalto);
    EXPECT_DOUBLE_EQ(p.tiranteInicial, yc);
    EXPECT_EQ(p.tiranteFinal, cola);
    anterior = *p.resalto;
  }
  // A tailwater far over the crown drowns the entrance: no supercritical flow is left.
  PerfilTramo sumergido = CalcularPerfil(c, 80, 3.0);
  EXPECT_FALSE(sumergido.resalto);
  EXPECT_EQ(sumergido.longitudSupercritica, 0);
  EXPECT_GT(sumergido.tiranteInicial, 0.6);
}

TEST(LineaPiezometrica, PerdidasHec22) {
  // Outlet 0.6 m carrying 0.3 m3/s at 1.2 m/s with its energy 0.6 m above the invert;
  // hand-worked: E_aio = 0.6 + 0.2 (1.2^2 / 19.62) = 0.61468 (outlet control governs over
  // E_aiu = 1.6 (0.6) 0.4373^0.67 = 0.5516 and E_ais = 0.6 (0.4373^2) = 0.1148).
  SalidaCamara salida{0.6, 0.3, 100, 100.6, 1.2};
  const double subida = 0.2 * 1.44 / 19.62;
  struct {
    const char* caso;
    double angulo;
    Banqueta banqueta;
    double esperado;  // m above the outlet invert
  } casos[] = {
      // Straight through a flat floor: C_B alone is negative, and H_a is never below 0.
      {"recta", 180, Banqueta::PisoPlano, 0.614679},
      {"codo de 90", 90, Banqueta::PisoPlano,
       0.614679 + (4.5 * std::cos(0.25 * 3.14159265358979) - 0.05) * subida},
      // E_ai / D_o = 1.0245: C_B a sixtieth of the way from -0.93 (unsubmerged) to -0.25.
      {"codo con banqueta completa", 90, Banqueta::BanquetaCompleta,
       0.614679 + (4.5 * std::cos(0.25 * 3.14159265358979) - 0.93 + 0.68 * 0.0245 / 1.5) * subida},
  };
  for (const auto& c : casos) {
    EntradaCamara llega{0.3, 100.05, c.angulo, false};
    NivelesCamara n = NivelesHec22(salida, {&llega, 1}, c.banqueta);
    EXPECT_NEAR(n.inicial - 100, 0.614679, 1e-6) << c.caso;
    EXPECT_NEAR(n.energia - 100, c.esperado, 2e-6) << c.caso;
  }
  // A low tailwater: inlet control as a weir; an inflow 0.9 m up plunges into it.
  salida.energia = 100.2;
  EntradaCamara cae{0.1, 100.9, 90, false};
  NivelesCamara n = NivelesHec22(salida, {&cae, 1}, Banqueta::PisoDeprimido);
  EXPECT_NEAR(n.inicial - 100, 0.5516, 1e-4);
  const double cp = 0.1 * (0.9 - 0.5516) / 0.6 / 0.3;
  EXPECT_NEAR(n.energia - n.inicial, cp * (0.5516 - 0.2), 1e-4);
  EXPECT_TRUE(Cae(cae, n));
  EXPECT_DOUBLE_EQ(EnergiaLlegadaHec22(cae, 2.0, n), n.energia);
}

// FHWA HEC-22, 4th ed. (2024), example 9.2, the access holes of a storm drain in US units
// (here in metres: 1 ft = 0.3048 m, 1 ft3/s = 0.0283168 m3/s). Published, to 0.01 ft:
// structure 43, a 2.0 ft outlet pipe running full with 6.75 ft3/s and E_i = 2.35 ft, its one
// inflow plunging from 12.79 ft up: E_ai = 2.36 ft, E_a = 2.41 ft. Structure 41, a 1.5 ft
// outlet in supercritical flow with 5.1 ft3/s and E_i = 1.78 ft, its inflow of 3.3 ft3/s
// straight through 0.6 ft up: E_ai = 1.33 ft (weir), E_a = E_i. Structure 40, a terminal inlet over a 1.5 ft supercritical outlet with 3.3 ft3/s and
// E_i = 1.35 ft, the inlet's flow plunging 4.5 ft: E_ai = 1.00 ft, E_a = E_i. The manual
// rounds E_ai and E_i to 0.01 ft before it multiplies their difference by C_P = 5.25 at
// structure 43, so E_a is held to 0.03 ft there.
TEST(LineaPiezometrica, EjemploHec22) {
  constexpr double pie = 0.3048, pie3 = 0.0283168;
  auto salida = [&](double d, double q, double ei, bool supercritica) {
    const double area = 0.25 * 3.14159265358979 * d * d * pie * pie;
    return SalidaCamara{d * pie, q * pie3, 0, ei * pie, q * pie3 / area, supercritica};
  };
  struct {
    const char* estructura;
    SalidaCamara salida;
    EntradaCamara entrada;
    double eai, ea, tolerancia;  // ft
    bool cae;
  } casos[] = {
      {"43", salida(2.0, 6.75, 2.35, false), {6.75 * pie3, 12.79 * pie, 135, false}, 2.36, 2.41, 0.03, true},
      {"41", salida(1.5, 5.1, 1.78, true), {3.3 * pie3, 0.6 * pie, 180, false}, 1.33, 1.78, 0.005, false},
      {"40", salida(1.5, 3.3, 1.35, true), {3.3 * pie3, 4.5 * pie, 180, true}, 1.00, 1.35, 0.005, true},
  };
  for (const auto& c : casos) {
    const NivelesCamara n = NivelesHec22(c.salida, {&c.entrada, 1}, Banqueta::PisoPlano);
    EXPECT_NEAR(n.inicial / pie, c.eai, 0.005) << c.estructura;
    EXPECT_NEAR(n.energia / pie, c.ea, c.tolerancia) << c.estructura;
    EXPECT_EQ(Cae(c.entrada, n), c.cae) << c.estructura;
  }
}

// A designed segment set by hand: flow L/s, diameter in inches, inverts m.
int Disenado(RedPrueba& r, int de, int a, bool inicial, float q, float diametro, float bi,
             float bf, float longitud = 100) {
  int k = r.Tramo(de, a, inicial, 0.1f, longitud, diametro);
  r(k, tramo::k14QDiseno) = q;
  r(k, tramo::k32BateaInicial) = bi;
  r(k, tramo::k33BateaFinal) = bf;
  return k;
}

// A 16-inch (0.406 m) lateral joins where a 48-inch (1.219 m) main goes on, 0.05 m above
// the continuing invert as a design leaves it: the main's water drowns the lateral.
struct Confluencia {
  int principal, lateral, sigue;
};
Confluencia RedConfluencia(RedPrueba& r) {
  r.Camara(104, 0, 100);
  r.Camara(104, 100, 0);
  r.Camara(103, 0, 0);
  r.Camara(102, 0, -100);
  return {Disenado(r, 1, 3, true, 1500, 48, 100.25f, 100.05f),
          Disenado(r, 2, 3, true, 100, 16, 100.45f, 100.05f),
          Disenado(r, 3, 4, false, 1600, 48, 100.0f, 99.8f)};
}

TEST(LineaPiezometrica, TuboPequenoAhogadoPorElGrande) {
  RedPrueba r;
  const auto [principal, lateral, sigue] = RedConfluencia(r);
  for (auto perdidas : {OpcionesPiezometrica::Perdidas::Hec22,
                        OpcionesPiezometrica::Perdidas::Coeficiente,
                        OpcionesPiezometrica::Perdidas::Ninguna}) {
    OpcionesPiezometrica o;
    o.perdidas = perdidas;
    LineaPiezometrica l = CalcularLineaPiezometrica(r.p, o);
    const auto& t = l.tramos;
    for (int k : {principal, lateral, sigue}) ASSERT_TRUE(t[static_cast<std::size_t>(k)].calculado);
    EXPECT_TRUE(t[static_cast<std::size_t>(lateral)].coronaBajoAgua);
    EXPECT_TRUE(t[static_cast<std::size_t>(lateral)].presion);
    EXPECT_FALSE(t[static_cast<std::size_t>(principal)].coronaBajoAgua);
    EXPECT_FALSE(t[static_cast<std::size_t>(sigue)].presion);
    EXPECT_FALSE(l.camaras[3].sobreTapa);
    EXPECT_GE(t[static_cast<std::size_t>(principal)].eglFinal, l.camaras[3].nivel - 1e-4f);
  }
  // HEC-22: the lateral turns 90 degrees into the main, which goes straight on, so the
  // losses rise the chamber above the outlet pipe's own energy line.
  LineaPiezometrica l = CalcularLineaPiezometrica(r.p, {});
  EXPECT_GT(l.camaras[3].nivel, l.tramos[static_cast<std::size_t>(sigue)].eglInicial);
  // A sea level over the covers floods the outfall chamber and the pipe runs full.
  OpcionesPiezometrica alto;
  alto.nivelDescarga = 102.0;
  l = CalcularLineaPiezometrica(r.p, alto);
  EXPECT_TRUE(l.tramos[static_cast<std::size_t>(sigue)].camaraSobreTapa);
  EXPECT_EQ(l.tramos[static_cast<std::size_t>(sigue)].regimen, Regimen::Presion);
  EXPECT_STREQ(TextoRegimen(l.tramos[static_cast<std::size_t>(sigue)].regimen), "a presión");
  EXPECT_NEAR(l.tramos[static_cast<std::size_t>(sigue)].hglFinal, 102.0f, 1e-4f);
  // Options out of range compute nothing.
  alto.revancha = -1;
  EXPECT_FALSE(ErrorOpcionesPiezometrica(alto).empty());
  EXPECT_FALSE(CalcularLineaPiezometrica(r.p, alto).tramos[1].calculado);
}

// The table of the check: headers, levels in the session's separator, the flags in words
// with only their "Estado" cells highlighted, a segment the check cannot use, and the title
// lines naming the options.
TEST(LineaPiezometrica, Tabla) {
  RedPrueba r;
  const auto [principal, lateral, sigue] = RedConfluencia(r);
  r.p.Generales.Titulo = "Colector Sur";
  r.p.Generales.Subtitulo = "Tramo 1";
  r.p.Nombre(3) = "C-3";
  r.Camara(105, 0, 200);
  const int invalido = Disenado(r, 5, 1, true, 10, 12, 101, 100.5f);
  r(invalido, tramo::k08Manning) = 0;  // no friction law: the check cannot use it

  OpcionesPiezometrica o;
  o.perdidas = OpcionesPiezometrica::Perdidas::Coeficiente;
  o.k = 1.5;
  o.nivelDescarga = 102.0;
  o.revancha = 0.5;
  const TablaTexto t = FuentePiezometrica(r.s, o, ',')->Completa();
  EXPECT_EQ(t.tipo, kTablaPiezometrica);
  EXPECT_EQ(t.titulo, "Línea Piezométrica");
  EXPECT_EQ(t.lineasTitulo,
            (std::vector<std::string>{"Línea Piezométrica [Pluvial]", "Colector Sur", "Tramo 1",
                                      "Pérdidas en Cámaras: Coeficiente K = 1,50; Descarga: "
                                      "Nivel 102,00 [m]; Revancha: 0,50 [m]"}));
  ASSERT_EQ(t.Filas(), 2 + 4);
  ASSERT_EQ(t.Columnas(), 8);
  EXPECT_EQ(t.columnasFijas, 2);
  auto fila = [&t](int k) -> const std::vector<std::string>& {
    return t.celdas[static_cast<std::size_t>(1 + k)];
  };
  EXPECT_EQ(t.celdas[0], (std::vector<std::string>{"De", "A", "Cota Piezométrica",
                                                   "Cota Piezométrica", "Cota Energía",
                                                   "Cota Energía", "Régimen", "Estado"}));
  EXPECT_EQ(t.celdas[1], (std::vector<std::string>{"", "", "Inicial (m)", "Final (m)",
                                                   "Inicial (m)", "Final (m)", "", ""}));
  // The outfall at 102 m floods chamber 4 (cover 102, freeboard 0.5) and the pipe into it.
  EXPECT_EQ(fila(sigue)[0], "C-3");
  EXPECT_EQ(fila(sigue)[3], "102,00");
  EXPECT_EQ(fila(sigue)[6], "a presión");
  EXPECT_EQ(fila(sigue)[7], "en carga, cámara sobre tapa, corona bajo el agua");
  EXPECT_EQ(fila(lateral)[1], "C-3");
  EXPECT_NE(fila(lateral)[7].find("corona bajo el agua"), std::string::npos);
  EXPECT_EQ(fila(invalido)[7], "sin calcular");
  for (int c = 2; c <= 6; ++c) EXPECT_EQ(fila(invalido)[static_cast<std::size_t>(c)], "") << c;
  // Every level is a number with two decimals after a comma.
  for (int k : {principal, lateral, sigue})
    for (int c = 2; c <= 5; ++c) {
      const std::string& v = fila(k)[static_cast<std::size_t>(c)];
      EXPECT_TRUE(v.size() > 3 && v[v.size() - 3] == ',') << k << " " << v;
    }
  std::vector<int> resaltadas;
  for (const CeldaResaltada& c : t.resaltadas) {
    EXPECT_EQ(c.columna, 7);
    EXPECT_EQ(c.colorFondo, 0xFC382Du);
    resaltadas.push_back(c.fila - 1);
  }
  std::vector<int> senalados;
  for (int k = 1; k <= r.p.NumTramos(); ++k)
    if (!fila(k)[7].empty()) senalados.push_back(k);
  EXPECT_EQ(resaltadas, senalados);
  // At a free outfall the continuing pipe runs partly full: nothing to say, nothing lit.
  const TablaTexto libre = FuentePiezometrica(r.s, {}, ',')->Completa();
  EXPECT_EQ(libre.celdas[static_cast<std::size_t>(1 + sigue)][7], "");
  EXPECT_TRUE(std::none_of(libre.resaltadas.begin(), libre.resaltadas.end(),
                           [&](const CeldaResaltada& c) { return c.fila == 1 + sigue; }));

  // The defaults, said with a period.
  EXPECT_EQ(LineaOpcionesPiezometrica({}),
            "Pérdidas en Cámaras: HEC-22; Descarga: Libre; Revancha: 0.30 [m]");
  OpcionesPiezometrica ninguna;
  ninguna.perdidas = OpcionesPiezometrica::Perdidas::Ninguna;
  EXPECT_EQ(LineaOpcionesPiezometrica(ninguna),
            "Pérdidas en Cámaras: Ninguna; Descarga: Libre; Revancha: 0.30 [m]");
}

TEST(LineaPiezometrica, CamarasSinSalida) {
  RedPrueba r;
  for (int i = 0; i < 7; ++i) r.Camara(100);
  r.p.Nombre(2) = "P-2";
  Disenado(r, 1, 2, true, 12.5f, 10, 98, 97);
  Disenado(r, 6, 2, true, 1.25f, 10, 98, 97);
  Disenado(r, 2, 3, true, 3, 10, 97.5f, 97);   // only an initial segment leaves P-2
  Disenado(r, 4, 5, true, 5, 10, 98, 97);
  Disenado(r, 5, 3, false, 6, 10, 96.9f, 96);  // 5 has a continuing segment
  Disenado(r, 5, 7, true, 1, 10, 97, 96);      // and an initial one: fine
  const std::string texto = "La Cámara P-2 recibe 13,75 L/s que ningún tramo continuo "
                            "conduce aguas abajo";
  EXPECT_EQ(CamarasSinSalida(r.p, ','), std::vector<std::string>{texto});
  EXPECT_NE(CamarasSinSalida(r.p, '.')[0].find(" 13.75 L/s"), std::string::npos);
  // The check still runs: the arriving pipes end against that chamber's water.
  LineaPiezometrica l = CalcularLineaPiezometrica(r.p, {});
  for (int k = 1; k <= r.p.NumTramos(); ++k) EXPECT_TRUE(l.tramos[static_cast<std::size_t>(k)].calculado);
}

// The bundled storm example and a generated network of 1,500 segments, designed in mode 2:
// every segment is reached, the grade lines are sound, chamber losses only ever raise the
// water (what is flagged without them stays flagged with HEC-22's), and somewhere a small
// pipe that joins a pipe at least twice its size is drowned and surcharged.
TEST(LineaPiezometrica, EjemploYRedGenerada) {
  RedPrueba ejemplo;
  ASSERT_EQ(AbrirProyecto(ejemplo.s, std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP"),
            Resultado::Completado);
  RedPrueba generada;
  OpcionesRed o;
  o.tramos = 1500;
  GenerarRed(generada.p, o);
  for (RedPrueba* r : {&ejemplo, &generada}) {
    r->s.config.ModoCalculo = kBateasYDiametros;
    Calcular(r->s, false);
    ASSERT_EQ(r->Estado(), kSinFalla);
    const Proyecto& p = r->p;
    OpcionesPiezometrica sin;
    sin.perdidas = OpcionesPiezometrica::Perdidas::Ninguna;
    const LineaPiezometrica a = CalcularLineaPiezometrica(p, sin);
    const LineaPiezometrica h = CalcularLineaPiezometrica(p, {});
    int pequenosAhogados = 0;
    for (int k = 1; k <= p.NumTramos(); ++k) {
      const auto& ta = a.tramos[static_cast<std::size_t>(k)];
      const auto& th = h.tramos[static_cast<std::size_t>(k)];
      ASSERT_TRUE(ta.calculado && th.calculado) << k;
      EXPECT_GE(th.hglInicial, (*r)(k, tramo::k32BateaInicial) - 1e-4f) << k;
      EXPECT_GE(th.hglFinal, (*r)(k, tramo::k33BateaFinal) - 1e-4f) << k;
      EXPECT_GE(th.eglInicial, th.hglInicial) << k;
      EXPECT_GE(th.eglFinal, th.hglFinal) << k;
      EXPECT_GE(th.hglInicial, ta.hglInicial - 1e-3f) << k;
      EXPECT_TRUE(!ta.coronaBajoAgua || th.coronaBajoAgua) << k;
      EXPECT_TRUE(!ta.presion || th.presion) << k;
      // The continuing segment leaving this one's end, if any.
      const float d = (*r)(k, tramo::k07Diametro);
      for (int s = 1; s <= p.NumTramos(); ++s) {
        if ((*r)(s, tramo::k01CamaraDe) != (*r)(k, tramo::k02CamaraA) || (*r)(s, tramo::k03Inicial) == 1)
          continue;
        if (d <= 16 && (*r)(s, tramo::k07Diametro) >= 2 * d && th.coronaBajoAgua && th.presion)
          ++pequenosAhogados;
      }
    }
    EXPECT_GT(pequenosAhogados, 0);
    EXPECT_TRUE(CamarasSinSalida(p, '.').empty());
  }
}

// The sanitary example through its own column map: its own flows enter along the pipes,
// not at the chambers, and every segment is reached with sound grade lines.
TEST(LineaPiezometrica, EjemploSanitario) {
  prueba::RedSanitaria r;
  ASSERT_EQ(AbrirProyecto(r.s, std::string(CAUZAL_FUENTES) + "/examples/red_sanitaria.ALS"),
            Resultado::Completado);
  r.s.config.ModoCalculo = kBateasYDiametros;
  Calcular(r.s, false);
  ASSERT_EQ(r.p.Calculo.EstadoCalculo, kSinFalla);
  const LineaPiezometrica l = CalcularLineaPiezometrica(r.p, {});
  const MapaColumnas& m = MapaDe(Variante::Sanitario);
  for (int k = 1; k <= r.p.NumTramos(); ++k) {
    const auto& t = l.tramos[static_cast<std::size_t>(k)];
    ASSERT_TRUE(t.calculado) << k;
    EXPECT_GT(t.hglInicial, r.p.TablaTramos(k, m.bateaInicial)) << k;
    EXPECT_GE(t.eglFinal, t.hglFinal) << k;
    EXPECT_GE(t.eglInicial, t.eglFinal) << k;
  }
  // Its table: the sanitary title, and the chambers read through the same map.
  const TablaTexto tabla = FuentePiezometrica(r.s, {})->Completa();
  EXPECT_EQ(tabla.lineasTitulo[0], "Línea Piezométrica [Sanitario]");
  ASSERT_EQ(tabla.Filas(), 2 + r.p.NumTramos());
  const int ultimo = r.p.NumTramos();
  EXPECT_EQ(tabla.celdas.back()[1],
            r.p.Nombre(static_cast<int>(r.p.TablaTramos(ultimo, m.a))));
}

}  // namespace
}  // namespace cauzal
