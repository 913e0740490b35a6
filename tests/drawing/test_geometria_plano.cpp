// Plan geometry and drawing through a recording drawing layer: directions, shortened
// lines, initial arcs, arrow barbs, labels and level leaders, culling to the view, the
// zoom and pan maths, and the plan extents.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "drawing/dibujo_plano.h"
#include "drawing/geometria_plano.h"

using namespace cauzal;

namespace {

// Every call of the drawing layer as one line of text, numbers rounded to 1e-6.
class Grabador : public Lienzo {
 public:
  std::vector<std::string> ops;
  int colorLinea = -1, colorTexto = -1;

  void Linea(Punto a, Punto b) override { Anotar("L", {a.x, a.y, b.x, b.y}); }
  void Circulo(Punto c, double r) override { Anotar("C", {c.x, c.y, r}); }
  void Arco(Punto c, double r, double desde, double hasta) override {
    Anotar("A", {c.x, c.y, r, desde, hasta});
  }
  void Texto(const std::string& t, Punto p, int ancla) override {
    Anotar("T " + t + " @" + std::to_string(ancla), {p.x, p.y});
  }
  void ColorLinea(int i) override { colorLinea = i; }
  void ColorTexto(int i) override { colorTexto = i; }
  void Grosor(int) override {}

  int Cuenta(char tipo) const {
    int n = 0;
    for (const auto& o : ops) n += o[0] == tipo;
    return n;
  }

 private:
  void Anotar(const std::string& que, std::initializer_list<double> v) {
    std::ostringstream s;
    s.precision(10);
    s << que;
    for (double x : v) s << ' ' << std::round(x * 1e6) / 1e6 + 0.0;
    ops.push_back(s.str());
  }
};

Proyecto Red(std::initializer_list<std::pair<float, float>> camaras,
             std::initializer_list<std::pair<int, int>> tramos, Variante v = Variante::Pluvial) {
  Proyecto p(v);
  for (auto [x, y] : camaras) AgregarCamara(p, PropuestaCamara(p, x, y));
  for (auto [de, a] : tramos) AgregarTramo(p, PropuestaTramo(p, de, a));
  return p;
}

void Valores(Proyecto& p, int fila, bool inicial, float tapa1, float tapa2, float batea1,
             float batea2, float pendiente) {
  float* f = p.TablaTramos.Fila(fila);
  f[tramo::k03Inicial - 1] = inicial;
  f[tramo::k06Longitud - 1] = 100;
  f[tramo::k07Diametro - 1] = 10;
  f[tramo::k09CotaTapaInicial - 1] = tapa1;
  f[tramo::k10CotaTapaFinal - 1] = tapa2;
  f[tramo::k19Pendiente - 1] = pendiente;
  f[tramo::k32BateaInicial - 1] = batea1;
  f[tramo::k33BateaFinal - 1] = batea2;
}

OpcionesDibujo Opciones(bool camaras = true) {
  OpcionesDibujo o;
  o.radio = 8;
  o.verCamaras = camaras;
  return o;
}

}  // namespace

TEST(GeometriaPlano, AnguloBarrido) {
  struct Caso {
    double dx, dy, angulo;
  } casos[] = {
      {0, 5, 1.570796326794895},  {0, -5, 4.712388980384685}, {-5, 0, 3.14159265358979},
      {5, 0, 0},                  {1, 1, std::atan(1.0)},     {-1, 1, std::atan(-1.0) + 3.14159265358979},
      {-1, -1, std::atan(1.0) + 3.14159265358979}, {1, -1, std::atan(-1.0) + 6.28318530717958},
  };
  for (const Caso& c : casos) {
    auto a = AnguloBarrido(10, 20, 10 + c.dx, 20 + c.dy);
    ASSERT_TRUE(a) << c.dx << "," << c.dy;
    EXPECT_DOUBLE_EQ(*a, c.angulo) << c.dx << "," << c.dy;
    EXPECT_GE(*a, 0);
    EXPECT_LT(*a, kDosPi);
  }
  EXPECT_FALSE(AnguloBarrido(3, 4, 3, 4));  // a point has no direction, and ends nothing
  EXPECT_DOUBLE_EQ(NormalizarAngulo(-0.5), kDosPi - 0.5);
  EXPECT_DOUBLE_EQ(NormalizarAngulo(kDosPi + 0.25), 0.25);
}

TEST(GeometriaPlano, TramoInicialConCamaras) {
  Proyecto p = Red({{0, 0}, {100, 0}}, {{1, 2}});
  Valores(p, 1, true, 100.5f, 100.25f, 99, 97.75f, 0.0125f);
  Grabador g;
  DibujarTramo(g, p, 1, false, Opciones());
  const double b = 16 * std::cos(kAnguloFlecha), h = 16 * std::sin(kAnguloFlecha);
  auto L = [](double a, double b, double c, double d) {
    std::ostringstream s;
    s.precision(10);
    s << "L";
    for (double x : {a, b, c, d}) s << ' ' << std::round(x * 1e6) / 1e6 + 0.0;
    return s.str();
  };
  std::vector<std::string> esperado = {
      // 72° arc of radius 2R around the upstream chamber, centred on the direction
      "A 0 0 16 5.654867 0.628319",
      // line from 2R out of the upstream chamber to R short of the downstream one
      "L 16 0 92 0", L(92 - b, h, 92, 0), L(92 - b, -h, 92, 0),
      "T D = 10\" - L = 100.00 @8 54 0", "T S = 1.25% @5 54 0",
      // upstream leader: 2R out (initial segment), right and up, 5-step landing
      "L 16 0 27.2 5.6", "L 27.2 5.6 21.6 11.2", "L 21.6 11.2 16 0", "L 16 0 21.6 11.2",
      "L 21.6 11.2 24.4 8.4", "L 24.4 8.4 32.8 16.8", "L 32.8 16.8 60.8 16.8",
      "T 100.50 @7 60.8 16.8", "T 99.00 @4 60.8 16.8",
      // downstream leader: R short, left and down, texts to the right of its end
      "L 92 0 80.8 -5.6", "L 80.8 -5.6 86.4 -11.2", "L 86.4 -11.2 92 0", "L 92 0 86.4 -11.2",
      "L 86.4 -11.2 83.6 -8.4", "L 83.6 -8.4 75.2 -16.8", "L 75.2 -16.8 47.2 -16.8",
      "T 100.25 @6 47.2 -16.8", "T 97.75 @3 47.2 -16.8"};
  EXPECT_EQ(g.ops, esperado);
}

TEST(GeometriaPlano, TramoSinCamarasYCasosVacios) {
  Proyecto p = Red({{0, 0}, {0, 50}, {0, 50}}, {{1, 2}, {2, 3}, {1, 2}});
  Valores(p, 1, true, 0, 0, 0, 0, 0);
  p.TablaTramos(3, tramo::k02CamaraA) = 9;  // a chamber row that does not exist
  OpcionesDibujo o = Opciones(false);
  o.verDyS = o.verCotas = false;
  o.verNumTramos = true;
  Grabador g;
  DibujarTramo(g, p, 1, false, o);
  // Centre to centre, the arrow's tip on the downstream centre, no arc on an initial segment.
  ASSERT_EQ(g.ops.size(), 4u);
  EXPECT_EQ(g.ops[0], "L 0 0 0 50");
  EXPECT_TRUE(g.ops[1].ends_with(" 0 50") && g.ops[2].ends_with(" 0 50"));
  EXPECT_EQ(g.ops[3], "T 1-2 @8 0 25");
  EXPECT_EQ(g.Cuenta('A'), 0);

  Grabador vacio;
  DibujarTramo(vacio, p, 2, false, o);  // both chambers at one point: nothing, not even labels
  DibujarTramo(vacio, p, 3, false, o);
  EXPECT_TRUE(vacio.ops.empty());
}

// A segment a hydraulic check flags is first laid as a wide band of the warning colour under
// its line; the others, and rows past the marks, are drawn as always.
TEST(GeometriaPlano, TramosMarcados) {
  Proyecto p = Red({{0, 0}, {0, 50}, {50, 50}}, {{1, 2}, {2, 3}});
  OpcionesDibujo o = Opciones(false);
  o.verDyS = o.verCotas = false;
  Grabador normal;
  DibujarTramo(normal, p, 2, false, o);
  o.marcados = {0, 1};
  Grabador marcado, otro, fuera;
  DibujarTramo(marcado, p, 1, false, o);
  DibujarTramo(otro, p, 2, false, o);
  ASSERT_EQ(marcado.ops.size(), 4u);  // band, line, two barbs
  EXPECT_EQ(marcado.ops[0], marcado.ops[1]);  // the band, then the line over it
  EXPECT_EQ(otro.ops, normal.ops);
  o.marcados = {0, 0, 1};
  DibujarTramo(fuera, p, 2, false, o);
  EXPECT_EQ(fuera.ops.size(), normal.ops.size() + 1);
}

TEST(GeometriaPlano, UbicacionDeLasGuiasDeCotas) {
  struct Caso {
    float x1, y1, x2, y2;
    bool inicial;
    GuiaCota arriba, abajo;
  } casos[] = {
      {100, 0, 0, 10, false, {92, 0, 1}, {8, 10, 3}},     // mostly leftward
      {0, 0, 100, 10, true, {16, 0, 3}, {92, 10, 1}},     // rightward, initial: 2R out
      {0, 100, 10, 0, true, {0, 84, 0}, {10, 8, 2}},      // downward
      {0, 0, 10, 10, false, {0, 8, 2}, {10, 2, 0}},       // a diagonal counts as vertical
  };
  for (const Caso& c : casos) {
    auto [arriba, abajo] = UbicarGuiasCota(c.x1, c.y1, c.x2, c.y2, c.inicial, 8);
    EXPECT_EQ(std::tie(arriba.x, arriba.y, arriba.codigo), std::tie(c.arriba.x, c.arriba.y, c.arriba.codigo));
    EXPECT_EQ(std::tie(abajo.x, abajo.y, abajo.codigo), std::tie(c.abajo.x, c.abajo.y, c.abajo.codigo));
  }
}

TEST(GeometriaPlano, FormasDeLaGuia) {
  using V = std::vector<Punto>;
  // Code 2, left and up: u = -a, v = +b.
  EXPECT_EQ(VerticesGuiaCota({10, 10}, 1, 2, 2),
            (V{{10, 10}, {8, 12}, {9, 14}, {10, 10}, {9, 14}, {8.5, 13}, {7, 16}, {2, 16}}));
  // The sanitary plan's landing is one step longer.
  EXPECT_EQ(VerticesGuiaCota({0, 0}, 1, 1, 0, 6).back(), (Punto{9, -3}));
  // Code 4, the schemes' vertical form: arrowhead on a horizontal base, shaft, 2-step landing.
  EXPECT_EQ(VerticesGuiaCota({0, 0}, 1, 1, 4),
            (V{{0, 0}, {1, -2}, {-1, -2}, {0, 0}, {-1, -2}, {0, -2}, {0, -3.5}, {2, -3.5}}));
  EXPECT_TRUE(VerticesGuiaCota({0, 0}, 1, 1, 8).empty());
}

TEST(GeometriaPlano, PlanoSanitarioUsaSusColumnas) {
  Proyecto p = Red({{0, 100}, {0, 0}}, {{1, 2}}, Variante::Sanitario);
  float* f = p.TablaTramos.Fila(1);
  f[tramo_sanitario::k09Longitud - 1] = 75.5f;
  f[tramo_sanitario::k10Diametro - 1] = 200;
  f[tramo_sanitario::k12CotaTapaInicial - 1] = 50;
  f[tramo_sanitario::k13CotaTapaFinal - 1] = 49;
  f[tramo_sanitario::k27Pendiente - 1] = 0.02f;
  f[tramo_sanitario::k34BateaInicial - 1] = 48;
  f[tramo_sanitario::k35BateaFinal - 1] = 47;
  OpcionesDibujo o = OpcionesDePantalla(p, -1, 0, 0, -1, -1, true, ',');
  Grabador g;
  DibujarTramo(g, p, 1, false, o);
  auto tiene = [&](const std::string& op) {
    return std::find(g.ops.begin(), g.ops.end(), op) != g.ops.end();
  };
  EXPECT_TRUE(tiene("T D = 200mm - L = 75,50 @8 0 50")) << ::testing::PrintToString(g.ops);
  EXPECT_TRUE(tiene("T S = 2,00% @5 0 50"));
  // Downward: the upstream leader goes right and down from R below the chamber, 6-step landing.
  EXPECT_TRUE(tiene("T 50,00 @7 50.4 75.2")) << ::testing::PrintToString(g.ops);
  EXPECT_TRUE(tiene("T 47,00 @3 -50.4 24.8"));
}

TEST(GeometriaPlano, SoloSeDibujaLoQuePuedeVerse) {
  // A long segment crossing the view with both chambers outside it, one far away, and
  // chambers inside and outside.
  Proyecto p = Red({{-1000, 50}, {1000, 50}, {5000, 5000}, {5100, 5000}, {10, 10}},
                   {{1, 2}, {3, 4}});
  OpcionesDibujo o = Opciones();
  o.verDyS = o.verCotas = o.verNumCamaras = false;
  o.vista = Rectangulo{0, 0, 100, 100};
  Grabador g;
  DibujarRed(g, p, o);
  EXPECT_EQ(g.Cuenta('L'), 3);                          // the crossing segment and its arrow
  EXPECT_EQ(g.ops.back(), "C 10 10 8");                 // the one chamber in view
  EXPECT_EQ(g.Cuenta('C'), 1);
}

TEST(GeometriaPlano, TemasDeColor) {
  ColoresPlano c;
  ASSERT_TRUE(AplicarTemaColor(1, c));
  EXPECT_EQ(c.fondo, 0);
  EXPECT_EQ(c.tramo, 15);
  EXPECT_EQ(c.camara, 15);
  EXPECT_EQ(c.texto, 10);
  EXPECT_EQ(c.cotas, 11);
  EXPECT_FALSE(AplicarTemaColor(2, c));
  EXPECT_EQ(c.fondo, 0);  // unchanged
  ASSERT_TRUE(AplicarTemaColor(0, c));
  EXPECT_EQ(std::vector<int>({c.fondo, c.resalte, c.auxiliar, c.guia, c.camara, c.tramo, c.texto, c.cotas, c.marca, c.agua}),
            std::vector<int>({15, 12, 8, 8, 0, 0, 12, 9, 12, 9}));
  EXPECT_EQ(ColorPaleta(11), 0x00FFFFu);
  EXPECT_EQ(ColorPaleta(7), 0xC0C0C0u);
}

TEST(LimitesPlano, AjustarALaRed) {
  struct Caso {
    std::vector<std::pair<float, float>> camaras;
    float xmax, ymax;
  } casos[] = {
      {{{0, 0}, {200, 0}}, 200, 100},      // a horizontal line: 100 high
      {{{0, 0}, {1000, 10}}, 1000, 300},   // too flat: 0.3 of the width
      {{{0, 0}, {1000, 0}}, 1000, 300},    // a line 1000 long, 100 high, then 0.3 of it
      {{{0, 0}, {10, 1000}}, 300, 1000},   // too narrow
      {{}, 100, 100},                      // no chambers
  };
  for (const Caso& c : casos) {
    Proyecto p;
    for (auto [x, y] : c.camaras) AgregarCamara(p, PropuestaCamara(p, x, y));
    AjustarLimitesPlano(p);
    EXPECT_EQ(std::vector<float>({p.PlanoXmin, p.PlanoYmin, p.PlanoXmax, p.PlanoYmax}),
              std::vector<float>({0, 0, c.xmax, c.ymax}));
  }
}

TEST(LimitesPlano, DimensionesEscritas) {
  using P = ProblemaDimensiones;
  EXPECT_EQ(RevisarDimensionesPlano(0, 100, 0, 400), P::RelacionPequena);  // 0.25
  EXPECT_EQ(RevisarDimensionesPlano(0, 300, 0, 100), P::Ninguno);          // 3 is allowed
  EXPECT_EQ(RevisarDimensionesPlano(0, 301, 0, 100), P::RelacionGrande);
  EXPECT_EQ(RevisarDimensionesPlano(5, 5, 0, 100), P::AnchoCero);
  EXPECT_EQ(RevisarDimensionesPlano(0, 100, 7, 7), P::AltoCero);
  EXPECT_EQ(RevisarDimensionesPlano(100, 0, 100, 0), P::AnchoCero);  // reversed ranges
  Proyecto p = Red({{10, 10}, {90, 50}}, {});
  EXPECT_FALSE(DimensionesInsuficientes(p, 0, 100, 0, 100));
  EXPECT_TRUE(DimensionesInsuficientes(p, 0, 80, 0, 100));
}

TEST(LimitesPlano, AjusteACuadricula) {
  EXPECT_EQ(AjustarACuadricula(14.9, 10), 10);
  EXPECT_EQ(AjustarACuadricula(15, 10), 20);
  EXPECT_EQ(AjustarACuadricula(-15, 10), -10);
}

class VistaPrueba : public ::testing::Test {
 protected:
  Proyecto p;  // the default plan: 0, 0, 800, 600
  VistaPlano v;
  void SetUp() override { v.Dimensionar(p, 1000, 600); }
};

TEST_F(VistaPrueba, CienPorCientoConservaProporciones) {
  const Transformacion& t = v.Escala();
  EXPECT_NEAR(v.Area().ancho / v.Area().alto, 800.0 / 600.0, 1e-9);
  EXPECT_NEAR(t.PixelesPorUnidadX(), -t.PixelesPorUnidadY(), 1e-9);
  // The plan and its 10 % margins fill the drawing area.
  Rectangulo r = t.Visible();
  EXPECT_NEAR(r.izquierda, -80, 1e-9);
  EXPECT_NEAR(r.derecha, 880, 1e-9);
  EXPECT_NEAR(r.arriba, 660, 1e-9);
  EXPECT_NEAR(r.abajo, -60, 1e-9);
  EXPECT_LE(v.Area().x + v.Area().ancho, 1000);
  EXPECT_LE(v.Area().y + v.Area().alto, 600);
  EXPECT_EQ(v.TamanoFuente(8), 8);
}

TEST_F(VistaPrueba, VentanaAngostaSeEnsanchaDesdeSuEsquina) {
  ASSERT_TRUE(v.AplicarZoom(p, {300, 400}, {100, 100}));  // 200 wide, 300 high
  EXPECT_TRUE(v.ZoomActivo());
  const Rectangulo& z = v.VentanaZoom();
  EXPECT_EQ(std::vector<double>({z.izquierda, z.abajo, z.derecha, z.arriba}),
            std::vector<double>({100, 100, 500, 400}));  // 400 x 300: the plan's 4:3
  EXPECT_DOUBLE_EQ(v.FactorZoom(), 2);
  EXPECT_EQ(v.TamanoFuente(8), 16);
  // The zoomed view fills the space with equal units and shows the whole window.
  const Transformacion& t = v.Escala();
  EXPECT_NEAR(t.PixelesPorUnidadX(), -t.PixelesPorUnidadY(), 1e-9);
  Rectangulo r = t.Visible();
  EXPECT_LE(r.izquierda, 100 + 1e-9);
  EXPECT_GE(r.derecha, 500 - 1e-9);
  EXPECT_NEAR(r.abajo, 100, 1e-9);
  EXPECT_NEAR(r.arriba, 400, 1e-9);
}

TEST_F(VistaPrueba, VentanaSinAnchoNoCambiaNada) {
  EXPECT_FALSE(v.AplicarZoom(p, {100, 100}, {100, 300}));
  EXPECT_FALSE(v.AplicarZoom(p, {100, 100}, {300, 100}));
  EXPECT_FALSE(v.ZoomActivo());
  EXPECT_DOUBLE_EQ(v.FactorZoom(), 1);
}

TEST_F(VistaPrueba, DesplazarSeDetieneEnLosMargenes) {
  ASSERT_TRUE(v.AplicarZoom(p, {300, 200}, {500, 350}));  // 200 x 150
  Rectangulo antes = v.Escala().Visible();
  // A short drag to the right moves the view left by exactly that much.
  v.Desplazar(p, {400, 300}, {450, 280});
  Rectangulo r = v.Escala().Visible();
  EXPECT_NEAR(r.izquierda, antes.izquierda - 50, 1e-9);
  EXPECT_NEAR(r.arriba, antes.arriba + 20, 1e-9);
  // Far to the left and far up: stopped by the plan plus its margins.
  v.Desplazar(p, {0, 0}, {5000, -5000});
  r = v.Escala().Visible();
  EXPECT_NEAR(r.izquierda, -80, 1e-9);
  EXPECT_NEAR(r.arriba, 660, 1e-9);
  v.Desplazar(p, {0, 0}, {-5000, 5000});
  r = v.Escala().Visible();
  EXPECT_NEAR(r.derecha, 880, 1e-9);
  EXPECT_NEAR(r.abajo, -60, 1e-9);
  EXPECT_DOUBLE_EQ(v.VentanaZoom().izquierda, 300);  // panning keeps the zoom window
  EXPECT_DOUBLE_EQ(v.FactorZoom(), 4);

  v.Zoom100(p);
  EXPECT_FALSE(v.ZoomActivo());
  EXPECT_DOUBLE_EQ(v.FactorZoom(), 1);
  EXPECT_NEAR(v.Escala().Visible().izquierda, -80, 1e-9);
}

TEST_F(VistaPrueba, PantallaYPlanoSeCorresponden) {
  ASSERT_TRUE(v.AplicarZoom(p, {100, 100}, {300, 250}));
  const Transformacion& t = v.Escala();
  Punto d = t.ADispositivo({123.5, 234.25});
  Punto q = t.APlano(d);
  EXPECT_NEAR(q.x, 123.5, 1e-9);
  EXPECT_NEAR(q.y, 234.25, 1e-9);
  EXPECT_LT(t.ADispositivo({0, 300}).y, t.ADispositivo({0, 200}).y);  // Y grows upward
}
