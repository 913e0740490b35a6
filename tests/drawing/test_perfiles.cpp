// The longitudinal profile and the two schemes: the path from a typed sequence, the
// elevation range and step, what the drawing holds (through a recording drawing layer),
// the DXF, the flat network that has no height, and the checks before a drawing opens.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "comun/red_prueba.h"
#include "drawing/comandos_perfil.h"
#include "drawing/esquemas.h"
#include "drawing/perfil_longitudinal.h"
#include "engine/calculo.h"
#include "model/comandos_archivo.h"

using namespace cauzal;

namespace {

// Lines, circles and texts as drawn; texts measure one unit per character and one unit high.
class Grabador : public Lienzo {
 public:
  struct Texto_ {
    std::string texto;
    Punto p;
    int ancla;
  };
  std::vector<std::pair<Punto, Punto>> lineas;
  std::vector<std::pair<Punto, double>> circulos;
  std::vector<Texto_> textos;

  void Linea(Punto a, Punto b) override { lineas.push_back({a, b}); }
  void Circulo(Punto c, double r) override { circulos.push_back({c, r}); }
  void Arco(Punto, double, double, double) override {}
  void Texto(const std::string& t, Punto p, int ancla) override { textos.push_back({t, p, ancla}); }
  void ColorLinea(int) override {}
  void ColorTexto(int) override {}
  void Grosor(int) override {}
  Punto MedirTexto(const std::string& t) override { return {double(t.size()), 1}; }

  int Veces(const std::string& t) const {
    return int(std::count_if(textos.begin(), textos.end(), [&](auto& x) { return x.texto == t; }));
  }
  bool Finito() const {
    for (auto& [a, b] : lineas)
      if (!std::isfinite(a.x + a.y + b.x + b.y)) return false;
    for (auto& x : textos)
      if (!std::isfinite(x.p.x + x.p.y)) return false;
    return true;
  }
};

// Entity counts of a DXF text (the group after each "0").
std::map<std::string, int> Entidades(const std::string& dxf) {
  std::map<std::string, int> n;
  std::istringstream s(dxf);
  std::string codigo, valor;
  while (std::getline(s, codigo) && std::getline(s, valor)) {
    if (!codigo.empty() && codigo.back() == '\r') codigo.pop_back();
    if (!valor.empty() && valor.back() == '\r') valor.pop_back();
    if (codigo == "0" && valor != "SECTION" && valor != "ENDSEC" && valor != "EOF") ++n[valor];
  }
  return n;
}

// Chambers 1..3 and segments running 3 -> 2 -> 1 with the levels given per segment.
struct Camino : prueba::RedPrueba {
  Camino() {
    for (int i = 0; i < 3; ++i) Camara(100, 100.0f * float(i), 0);
    Tramo(3, 2, true, 0.05f, 60);
    Tramo(2, 1, false, 0.05f, 40);
  }
  void Niveles(int k, float cs, float ce, float is, float ie) {
    (*this)(k, tramo::k09CotaTapaInicial) = cs;
    (*this)(k, tramo::k10CotaTapaFinal) = ce;
    (*this)(k, tramo::k32BateaInicial) = is;
    (*this)(k, tramo::k33BateaFinal) = ie;
  }
};

}  // namespace

TEST(Perfil, ArmarSecuenciaSigueElFlujoYCompararEtiquetasExactas) {
  Camino c;
  struct Caso {
    const char* texto;
    std::vector<int> filas;
  } casos[] = {
      {"3-2-1", {1, 2}}, {"3-2", {1}}, {"2-1", {2}},
      {"1-2-3", {}},    // against the flow
      {"3 - 2", {}},    // labels are compared as typed
      {"3", {}},        // one label is no path
      {"   ", {}}, {"", {}}, {"3-2-9", {}}, {"3--2", {}},
  };
  for (const Caso& k : casos) EXPECT_EQ(ArmarSecuencia(c.p, k.texto), k.filas) << k.texto;
  EXPECT_EQ(SecuenciaMasLarga(c.p), "3-2-1");
}

TEST(Perfil, RangoYPasoDeElevaciones) {
  struct Caso {
    double menor, mayor, zmin, zmax, alto, paso;
  } casos[] = {
      {98.3, 101.2, 98, 102, 4, 1},
      {60.5, 99.9, 60, 100, 40, 10},
      {99.2, 99.9, 99, 100, 1, 0.1},
      {100, 100, 99.5, 100.5, 1, 0.1},  // one whole level: a metre around it, not nothing
      {100.25, 100.25, 100, 101, 1, 0.1},
  };
  for (const Caso& k : casos) {
    RangoCotas r = RangoEntero(k.menor, k.mayor);
    EXPECT_DOUBLE_EQ(r.zmin, k.zmin) << k.menor;
    EXPECT_DOUBLE_EQ(r.zmax, k.zmax) << k.menor;
    EXPECT_DOUBLE_EQ(r.alto, k.alto) << k.menor;
    EXPECT_NEAR(PasoElevacion(r.alto), k.paso, 1e-12) << k.menor;
  }
  EXPECT_NEAR(PasoElevacion(0), 0.1, 1e-12);
}

TEST(Perfil, DibujoDelCamino) {
  Camino c;
  c.Niveles(1, 101.2f, 100.6f, 99.5f, 99.0f);
  c.Niveles(2, 100.6f, 100.1f, 98.95f, 98.3f);
  Perfil perfil = CalcularPerfil(c.p, {1, 2}, false);
  EXPECT_DOUBLE_EQ(perfil.zmin, 98);
  EXPECT_DOUBLE_EQ(perfil.zmax, 102);
  EXPECT_DOUBLE_EQ(perfil.base, 94);
  EXPECT_DOUBLE_EQ(perfil.L, 100);
  EXPECT_EQ(MarcasElevacion(perfil), (std::vector<double>{98, 99, 100, 101}));

  OpcionesPerfil o;
  o.titulo = "Proyecto";
  o.secuencia = "3-2-1";
  Grabador g;
  DibujarPerfil(g, perfil, o, DisponerPerfil(perfil, {0, 0, 1000, 600}, 0, 12));
  // Three chambers, the last one once: circles, labels, chamber lines and distances.
  EXPECT_EQ(g.circulos.size(), 3u);
  for (const char* t : {"3", "2", "1", "0.00", "60.00", "100.00"}) EXPECT_EQ(g.Veces(t), 1) << t;
  // Per segment cover, invert, crown, chamber line and tick; then the last chamber's line
  // and tick, the base line and four scale ticks.
  EXPECT_EQ(g.lineas.size(), 2u * 5 + 2 + 1 + 4);
  EXPECT_EQ(g.Veces("D = 10\""), 2);
  EXPECT_EQ(g.Veces("S = 0.00%"), 2);
  EXPECT_EQ(g.Veces("L = 60.00 m"), 1);
  EXPECT_EQ(g.Veces(" 101.00"), 1);
  EXPECT_EQ(g.Veces("Q = 0.00 l/s"), 0);
  // The crown of a 10" pipe lies 0.254 m over its invert.
  bool corona = std::any_of(g.lineas.begin(), g.lineas.end(), [](auto& l) {
    return std::abs(l.first.y - (99.5 + 0.254)) < 1e-5 && std::abs(l.second.y - (99.0 + 0.254)) < 1e-5;
  });
  EXPECT_TRUE(corona);

  o.verCaudales = true;
  Grabador q;
  DibujarPerfil(q, perfil, o, DisponerPerfil(perfil, {0, 0, 1000, 600}, 0, 12));
  EXPECT_EQ(q.Veces("Q = 0.00 l/s"), 2);
  EXPECT_EQ(q.Veces("q/Q = 0.00"), 2);

  // DXF: the same parts, with the initial segment's second circle.
  auto n = Entidades(PerfilDxf(perfil, o));
  EXPECT_EQ(n["LINE"], 2 * 5 + 2 + 1 + 4);
  EXPECT_EQ(n["CIRCLE"], 3 + 1);
  EXPECT_EQ(n["TEXT"], 3 + 2 * (9 + 2) + 2 + 4);
}

TEST(Perfil, CoronaEnMilimetrosYEscalaExagerada) {
  Camino c;
  c.Niveles(1, 101, 100.5f, 99.5f, 99);
  c.Niveles(2, 100.5f, 100, 99, 98.5f);
  c(1, tramo::k07Diametro) = 300;
  Perfil perfil = CalcularPerfil(c.p, {1}, true);
  EXPECT_NEAR(perfil.tramos[0].D, 0.3, 1e-9);
  // At 1:10 a metre up is ten times a metre across; the band keeps room for its eight rows
  // of 12-pixel text and the titles theirs, all inside the surface.
  DisposicionPerfil d = DisponerPerfil(perfil, {0, 0, 1200, 400}, 10, 12);
  const Transformacion& t = d.escala;
  EXPECT_NEAR(t.PixelesPorUnidadY(), -10 * t.PixelesPorUnidadX(), 1e-9);
  EXPECT_GE(t.ADispositivo({0, d.base}).y - t.ADispositivo({0, perfil.zmin}).y, 8 * 12 - 1e-6);
  EXPECT_GE(t.ADispositivo({0, d.titulo}).y, 0);
  EXPECT_GE(t.ADispositivo({0, perfil.zmax}).y - t.ADispositivo({0, d.titulo}).y, 4 * 12 - 1e-6);
  EXPECT_LE(t.ADispositivo({0, d.base}).y + 1.5 * 12, 400 + 1e-6);
  // Fitted, the band is H high under zmin, as the DXF draws it.
  EXPECT_DOUBLE_EQ(DisponerPerfil(perfil, {0, 0, 1200, 400}, 0, 12).base, perfil.zmin - perfil.alto);
}

TEST(Perfil, NivelesTodosIgualesTienenAltura) {
  Camino c;
  c.Niveles(1, 100, 100, 100, 100);
  Perfil perfil = CalcularPerfil(c.p, {1}, false);
  EXPECT_DOUBLE_EQ(perfil.alto, 1);
  EXPECT_NEAR(perfil.paso, 0.1, 1e-12);
  Grabador g;
  DibujarPerfil(g, perfil, {}, DisponerPerfil(perfil, {0, 0, 800, 600}, 0, 12));
  EXPECT_TRUE(g.Finito());
  EXPECT_EQ(MarcasElevacion(perfil).size(), 6u);  // 99.5 ... 100.0
  EXPECT_EQ(PerfilDxf(perfil, {}).find("\r\n40\r\n0\r\n"), std::string::npos);  // no zero-high text

  EsquemaTramo e = CalcularEsquemaTramo(c.p, 1, false);
  EXPECT_DOUBLE_EQ(e.alto, 1);
  Grabador s;
  DibujarEsquemaTramo(s, e, {}, EscalaEsquemaTramo(e, {0, 0, 800, 600}));
  EXPECT_TRUE(s.Finito());
}

TEST(Esquemas, CamaraConTubosQueLleganYSalen) {
  Camino c;
  c.Niveles(1, 101, 100.5f, 99.5f, 99.0f);
  c.Niveles(2, 100.5f, 100, 98.9f, 98.4f);
  c.p.TablaCamaras(2, camara::k02CotaTapa) = 100.5f;
  EsquemaCamara e = CalcularEsquemaCamara(c.p, 2, false);
  ASSERT_EQ(e.tubos.size(), 2u);
  EXPECT_TRUE(e.tubos[0].llega);
  EXPECT_EQ(e.tubos[0].etiqueta, "3 -2 ( D = 10 \") ");
  EXPECT_FLOAT_EQ(e.tubos[0].batea, 99.0f);
  EXPECT_FALSE(e.tubos[1].llega);
  EXPECT_EQ(e.tubos[1].etiqueta, " 2 -1 ( D = 10 \") ");
  EXPECT_FLOAT_EQ(e.tubos[1].batea, 98.9f);
  EXPECT_NEAR(e.zmin, 98.9, 1e-5);
  EXPECT_NEAR(e.zmax, 100.5, 1e-5);

  Grabador g;
  DibujarEsquemaCamara(g, e, {}, EscalaEsquemaCamara(e, {0, 0, 800, 600}));
  EXPECT_EQ(g.Veces("Cámara 2"), 1);
  EXPECT_EQ(g.Veces("B = 1.2 m"), 1);
  EXPECT_EQ(g.Veces("99.00 m"), 1);
  // Six outline lines, the opening and two lines per pipe, seven per leader.
  EXPECT_EQ(g.lineas.size(), 6u + 2 * 3 + 2 * 7);
  auto n = Entidades(EsquemaCamaraDxf(e, {}));
  EXPECT_EQ(n["LINE"], 6 + 2 * 2);
  EXPECT_EQ(n["TEXT"], 4 + 2 * 2);

  // Two pipes leaving at one level: the second label moves up a line, clear of the first.
  c.Tramo(2, c.Camara(100, 300, 0), false);
  c.Niveles(3, 100.5f, 101, 98.9f, 98.7f);
  EsquemaCamara dos = CalcularEsquemaCamara(c.p, 2, false);
  Grabador h;
  DibujarEsquemaCamara(h, dos, {}, EscalaEsquemaCamara(dos, {0, 0, 800, 600}));
  std::vector<double> alturas;
  for (auto& x : h.textos)
    if (x.texto.rfind(" 2 -", 0) == 0) alturas.push_back(x.p.y);
  ASSERT_EQ(alturas.size(), 2u);
  EXPECT_NEAR(std::fabs(alturas[1] - alturas[0]), 1, 1e-9);  // one line (the recorder's unit)

  // A head chamber has only leaving pipes; millimetres are labelled as such.
  c(1, tramo::k07Diametro) = 300;
  EsquemaCamara cabeza = CalcularEsquemaCamara(c.p, 3, true);
  ASSERT_EQ(cabeza.tubos.size(), 1u);
  EXPECT_EQ(cabeza.tubos[0].etiqueta, " 3 -2 ( D = 300 mm) ");
}

TEST(Esquemas, TramoEnPantallaYEnDxf) {
  Camino c;
  c.Niveles(1, 101, 100.5f, 99.5f, 98.8f);
  c(1, tramo::k06Longitud) = 200;
  c(1, tramo::k19Pendiente) = 0.0025f;
  EsquemaTramo e = CalcularEsquemaTramo(c.p, 1, false);
  // Two 1.2 m chambers: 7.2 across on screen, 202.4 in the DXF.
  auto ancho = [](const std::vector<Punto>& v) {
    double m = 0;
    for (const Punto& p : v) m = std::max(m, p.x);
    return m;
  };
  EXPECT_NEAR(ancho(ContornoTramo(e, 3 * (e.ancho1 + e.ancho2))), 7.2, 1e-5);
  Grabador g;
  DibujarEsquemaTramo(g, e, {}, EscalaEsquemaTramo(e, {0, 0, 800, 600}));
  EXPECT_NEAR(std::max_element(g.lineas.begin(), g.lineas.begin() + 14,
                               [](auto& a, auto& b) { return a.second.x < b.second.x; })->second.x,
              7.2, 1e-5);
  EXPECT_EQ(g.Veces("Tramo 3 -2"), 1);
  EXPECT_EQ(g.Veces(" S = 0.25%"), 1);
  EXPECT_EQ(g.Veces("L = 200 m"), 1);
  EXPECT_EQ(g.Veces("D = 10 \""), 1);
  EXPECT_EQ(g.Veces("H = 1.50 m"), 1);
  EXPECT_EQ(g.Veces("H = 1.70 m"), 1);
  // The screen lists slope, length, diameter from the top; the DXF diameter, length, slope.
  auto y = [&](const std::string& t) {
    for (auto& x : g.textos)
      if (x.texto == t) return x.p.y;
    return 0.0;
  };
  EXPECT_GT(y(" S = 0.25%"), y("L = 200 m"));
  EXPECT_GT(y("L = 200 m"), y("D = 10 \""));
  const std::string dxf = EsquemaTramoDxf(e, {});
  EXPECT_LT(dxf.find("D = 10 \""), dxf.find("L = 200 m"));
  EXPECT_LT(dxf.find("L = 200 m"), dxf.find(" S = 0.25%"));
  EXPECT_NE(dxf.find("\r\n11\r\n202.4\r\n"), std::string::npos);
  auto n = Entidades(dxf);
  EXPECT_EQ(n["LINE"], 14);
  EXPECT_EQ(n["TEXT"], 11);
}

TEST(ComandosPerfil, NivelesCalculadosSegunElEstado) {
  Proyecto p;
  struct Caso {
    int estado, falla;
    bool verificando;
    std::vector<int> filas;
    bool dibujable;
  } casos[] = {
      {0, 0, false, {1, 2, 3}, true},
      {10, 3, false, {1, 2}, true},   // the flow of segment 3 failed: 1 and 2 were computed
      {10, 3, false, {2, 3}, false},
      {9, 0, false, {1}, false},      // an empty rain curve: nothing was computed
      {11, 2, false, {4}, false},
      {7, 3, false, {3}, true},       // segment 3 lacks capacity but has its levels
      {7, 3, false, {4}, false},
      {7, 3, true, {4}, true},        // a verification goes on past it
      {4, 0, false, {1}, false},
  };
  for (const Caso& k : casos) {
    p.Calculo.EstadoCalculo = k.estado;
    p.Calculo.TramoFalla = k.falla;
    p.Verificando = k.verificando;
    EXPECT_EQ(NivelesCalculados(p, k.filas), k.dibujable) << k.estado << " " << k.filas.front();
  }
}

TEST(ComandosPerfil, MensajesAntesDeAbrir) {
  Camino c;
  c.p.Generales.Titulo = "Red";
  EXPECT_FALSE(PrepararPerfilSecuencia(c.s, "1-2-3"));
  EXPECT_EQ(c.UltimoMensaje(), "La secuencia de tramos indicada no existe");
  EXPECT_EQ(c.ui.mostrados.back().titulo, "Secuencia Errada");

  c.p.TablaCamaras(2, camara::k04Ancho) = 0;
  EXPECT_FALSE(PrepararPerfilSecuencia(c.s, "3-2-1"));
  EXPECT_EQ(c.UltimoMensaje(), "No ha indicado el ancho de la cámara #2");
  EXPECT_FALSE(PrepararEsquemaCamara(c.s, " 2 "));
  EXPECT_EQ(c.UltimoMensaje(), "No ha indicado el ancho de la cámara # 2 ");
  c.p.TablaCamaras(2, camara::k04Ancho) = 1.2f;

  EXPECT_FALSE(PrepararEsquemaCamara(c.s, "9"));
  EXPECT_EQ(c.UltimoMensaje(), "La cámara indicada no existe");
  EXPECT_FALSE(PrepararEsquemaTramo(c.s, "32"));
  EXPECT_EQ(c.UltimoMensaje(), "El tramo indicado no existe");
  EXPECT_FALSE(PrepararEsquemaTramo(c.s, "2-3"));
  EXPECT_EQ(c.UltimoMensaje(), "El tramo 2-3 No existe");

  // An empty rain curve stops the run before any level: nothing to draw.
  c.p.CurvaLluvia.fill(0);
  EXPECT_FALSE(PrepararPerfilSecuencia(c.s, "3-2-1"));
  EXPECT_EQ(c.UltimoMensaje(), "No es posible dibujar el perfil");

  // With the curve back the design runs and the path opens; "3 - 2" finds its segment here.
  c.p.CurvaLluvia.fill(200);
  c.p.ProyectoModificado = true;
  auto filas = PrepararPerfilSecuencia(c.s, "3-2-1");
  ASSERT_TRUE(filas) << c.UltimoMensaje();
  EXPECT_EQ(filas->size(), 2u);
  EXPECT_EQ(c.p.Calculo.EstadoCalculo, 0);
  auto fila = PrepararEsquemaTramo(c.s, "3 - 2");
  ASSERT_TRUE(fila);
  EXPECT_EQ(PropuestaEsquemaTramo(c.p, *fila), "3-2");
  EXPECT_TRUE(PrepararEsquemaCamara(c.s, "2"));
}

TEST(Perfil, CaminoMasLargoDelEjemplo) {
  // The path the command-line test draws (tests/CMakeLists.txt): the example's longest, which
  // follows the trunk through chamber 3 rather than the initial segment that leaves it.
  prueba::RedPrueba r;
  ASSERT_EQ(AbrirProyecto(r.s, std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP"),
            Resultado::Completado);
  const std::string secuencia = SecuenciaMasLarga(r.p);
  EXPECT_EQ(secuencia, "45-43-36-33-32-23-15-13-9-8-7-6-5-3-2-1");
  std::vector<int> filas = ArmarSecuencia(r.p, secuencia);
  ASSERT_EQ(filas.size(), 15u);
  Perfil perfil = CalcularPerfil(r.p, filas, false);
  EXPECT_NEAR(perfil.L, 923.48, 0.01);
  EXPECT_EQ(MarcasElevacion(perfil).size(), 9u);
}

namespace {

// The recording above, with polylines kept whole and the colour, width and dash of what
// is drawn.
class GrabadorTrazos : public Grabador {
 public:
  struct Trazo {
    std::vector<Punto> puntos;
    int color, grosor;
    bool discontinuo;
  };
  std::vector<Trazo> polilineas, lineasColor;
  int color = -1, grosor = 1;
  bool discontinuo = false;

  void Polilinea(const std::vector<Punto>& p) override {
    polilineas.push_back({p, color, grosor, discontinuo});
  }
  void Linea(Punto a, Punto b) override {
    Grabador::Linea(a, b);
    lineasColor.push_back({{a, b}, color, grosor, discontinuo});
  }
  void ColorLinea(int i) override { color = i; }
  void Grosor(int g) override { grosor = g; }
  void Discontinuo(bool activo) override { discontinuo = activo; }
};

// Vertex counts of the POLYLINE entities of a DXF text, by layer, in the order written.
std::map<std::string, std::vector<int>> VerticesPorCapa(const std::string& dxf) {
  std::map<std::string, std::vector<int>> r;
  std::istringstream s(dxf);
  std::string codigo, valor, entidad;
  std::vector<int>* actual = nullptr;
  while (std::getline(s, codigo) && std::getline(s, valor)) {
    if (!valor.empty() && valor.back() == '\r') valor.pop_back();
    if (codigo.rfind("0", 0) == 0 && codigo.size() <= 2) {
      entidad = valor;
      if (entidad == "SEQEND") actual = nullptr;
      if (entidad == "VERTEX" && actual) ++actual->back();
    } else if (codigo.rfind("8", 0) == 0 && codigo.size() <= 2 && entidad == "POLYLINE") {
      actual = &r[valor];
      actual->push_back(0);
    }
  }
  return r;
}

// The two segments of Camino (60 m, then 40 m) with their grade and energy levels; the
// second one surcharged.
struct CaminoPiezometrico : Camino {
  Perfil perfil;
  OpcionesPerfil o;
  CaminoPiezometrico() {
    Niveles(1, 101.2f, 100.6f, 99.5f, 99.0f);
    Niveles(2, 100.6f, 100.1f, 98.95f, 98.3f);
    perfil = CalcularPerfil(p, {1, 2}, false);
    o.titulo = "Proyecto";
    TramoPiezometrico a, b;
    a.hglInicial = 99.7f, a.hglFinal = 99.2f, a.eglInicial = 99.8f, a.eglFinal = 99.35f;
    b.hglInicial = 99.1f, b.hglFinal = 98.6f, b.eglInicial = 99.3f, b.eglFinal = 98.75f;
    a.calculado = b.calculado = b.presion = true;
    o.piezometrica = {a, b};
  }
  GrabadorTrazos Dibujar() const {
    GrabadorTrazos g;
    DibujarPerfil(g, perfil, o, DisponerPerfil(perfil, {0, 0, 1000, 600}, 0, 12));
    return g;
  }
};

bool Iguales(const std::vector<Punto>& a, const std::vector<Punto>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i].x - b[i].x) > 1e-9 || std::abs(a[i].y - b[i].y) > 1e-5) return false;
  return true;
}

}  // namespace

TEST(PerfilPiezometrico, LineasDeLosNivelesDados) {
  CaminoPiezometrico c;
  const ColoresPlano colores;
  // Off, the levels given change nothing: the same drawing and the same DXF, byte for byte.
  const GrabadorTrazos apagado = c.Dibujar();
  OpcionesPerfil sin = c.o;
  sin.piezometrica.clear();
  GrabadorTrazos base;
  DibujarPerfil(base, c.perfil, sin, DisponerPerfil(c.perfil, {0, 0, 1000, 600}, 0, 12));
  EXPECT_TRUE(apagado.polilineas.empty());
  EXPECT_EQ(apagado.lineas.size(), base.lineas.size());
  EXPECT_EQ(apagado.textos.size(), base.textos.size());
  EXPECT_EQ(PerfilDxf(c.perfil, c.o), PerfilDxf(c.perfil, sin));

  c.o.verPiezometrica = true;
  const GrabadorTrazos g = c.Dibujar();
  // Each line from segment start to end, the step at chamber 2 (x = 60) vertical.
  ASSERT_EQ(g.polilineas.size(), 2u);
  const auto& egl = g.polilineas[0];  // under the grade line
  const auto& hgl = g.polilineas[1];
  EXPECT_TRUE(Iguales(hgl.puntos, {{0, 99.7}, {60, 99.2}, {60, 99.1}, {100, 98.6}}));
  EXPECT_TRUE(Iguales(egl.puntos, {{0, 99.8}, {60, 99.35}, {60, 99.3}, {100, 98.75}}));
  EXPECT_EQ(hgl.color, colores.piezometrica);
  EXPECT_FALSE(hgl.discontinuo);
  EXPECT_EQ(egl.color, colores.energia);
  EXPECT_TRUE(egl.discontinuo);
  EXPECT_GT(hgl.grosor, 1);  // over the pipe lines of the same blue
  EXPECT_GT(egl.grosor, 1);
  // The surcharged second segment's grade line again in the warning colour.
  EXPECT_EQ(std::count_if(g.lineasColor.begin(), g.lineasColor.end(),
                          [&](const auto& l) {
                            return l.color == colores.enCarga && Iguales(l.puntos, {{60, 99.1}, {100, 98.6}});
                          }),
            1);
  for (const char* t : {kLeyendaPiezometrica, kLeyendaEnergia, kLeyendaEnCarga})
    EXPECT_EQ(g.Veces(t), 1) << t;
  // Nothing else moves: the lines added are the surcharged stretch and three legend samples.
  EXPECT_EQ(g.lineas.size(), base.lineas.size() + 1 + 3);
  EXPECT_EQ(g.textos.size(), base.textos.size() + 3);

  // DXF: a polyline of 2n vertices on each layer, the surcharged stretch and the legend's
  // samples; the legend's texts on the layers too.
  const std::string dxf = PerfilDxf(c.perfil, c.o);
  auto v = VerticesPorCapa(dxf);
  EXPECT_EQ(v[kCapaPiezometrica], (std::vector<int>{4, 2, 2, 2}));
  EXPECT_EQ(v[kCapaEnergia], (std::vector<int>{4, 2}));
  EXPECT_EQ(Entidades(dxf)["TEXT"], Entidades(PerfilDxf(c.perfil, sin))["TEXT"] + 3);
  EXPECT_NE(dxf.find("\r\n20\r\n99.2\r\n"), std::string::npos);  // levels as given
  // At 1:10 the lines are exaggerated about zmin with the rest: 98 + 10 x 1.7.
  c.o.exageracion = 10;
  EXPECT_NE(PerfilDxf(c.perfil, c.o).find("\r\n20\r\n115\r\n"), std::string::npos);
}

// A chamber that floods lifts the lines above the covers: the range of levels grows to hold
// them, on screen and in the DXF; lines below the covers, or not shown, leave it alone.
TEST(PerfilPiezometrico, LineasSobreLasTapasAmplianElRango) {
  CaminoPiezometrico c;
  EXPECT_EQ(ConNivelesDelAgua(c.perfil, c.o).zmax, c.perfil.zmax);  // not shown
  c.o.verPiezometrica = true;
  EXPECT_EQ(ConNivelesDelAgua(c.perfil, c.o).zmax, c.perfil.zmax);  // below the covers
  c.o.piezometrica[0].eglInicial = 104.3f;
  const Perfil ampliado = ConNivelesDelAgua(c.perfil, c.o);
  EXPECT_EQ(ampliado.zmin, c.perfil.zmin);
  EXPECT_EQ(ampliado.zmax, 105);
  EXPECT_EQ(ampliado.alto, 105 - c.perfil.zmin);
  EXPECT_EQ(ampliado.base, ampliado.zmin - ampliado.alto);
  c.o.piezometrica[0].calculado = false;  // a segment the check did not reach says nothing
  EXPECT_EQ(ConNivelesDelAgua(c.perfil, c.o).zmax, c.perfil.zmax);
}

TEST(PerfilPiezometrico, TramosSinCalcularCortanLaLinea) {
  CaminoPiezometrico c;
  c.o.verPiezometrica = true;
  c.o.piezometrica[0].calculado = false;
  c.o.piezometrica[1].presion = false;
  GrabadorTrazos g = c.Dibujar();
  ASSERT_EQ(g.polilineas.size(), 2u);
  EXPECT_TRUE(Iguales(g.polilineas[1].puntos, {{60, 99.1}, {100, 98.6}}));
  EXPECT_EQ(g.Veces(kLeyendaEnCarga), 0);  // no surcharged pipe, no third entry
  EXPECT_EQ(VerticesPorCapa(PerfilDxf(c.perfil, c.o))[kCapaPiezometrica],
            (std::vector<int>{2, 2}));

  // A title that reaches the legend's place pushes the legend under the three titles.
  auto altura = [](const GrabadorTrazos& h, const std::string& t) {
    for (const auto& x : h.textos)
      if (x.texto == t) return x.p.y;
    return 0.0;
  };
  const double alLado = altura(g, kLeyendaPiezometrica);
  EXPECT_GT(alLado, altura(g, "Perfil Longitudinal: "));
  c.o.titulo = std::string(80, 'X');
  g = c.Dibujar();
  EXPECT_LT(altura(g, kLeyendaPiezometrica), altura(g, "Perfil Longitudinal: "));

  // Levels that do not match the path (one entry for two segments) draw nothing at all.
  c.o.piezometrica.pop_back();
  g = c.Dibujar();
  EXPECT_TRUE(g.polilineas.empty());
  EXPECT_EQ(g.Veces(kLeyendaPiezometrica), 0);
  EXPECT_TRUE(VerticesPorCapa(PerfilDxf(c.perfil, c.o)).empty());
}

TEST(PerfilPiezometrico, EjemploDisenadoEnUnLectorDxfReal) {
  // The example's longest path designed as "Calcular Cotas Batea y Diámetros" does, its
  // lines from the network's check, and the DXF read back by a real reader.
  prueba::RedPrueba r;
  ASSERT_EQ(AbrirProyecto(r.s, std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP"),
            Resultado::Completado);
  r.s.config.ModoCalculo = 2;
  r.ui.respuestas = {Respuesta::Si};  // the run may put the segments in flow order
  const std::string secuencia = "45-43-36-33-32-23-15-13-9-8-7-6-5-3-2-1";
  auto filas = PrepararPerfilSecuencia(r.s, secuencia);
  ASSERT_TRUE(filas) << r.UltimoMensaje();
  ASSERT_EQ(filas->size(), 15u);
  OpcionesPerfil o;
  o.verPiezometrica = true;
  o.piezometrica = PiezometricaDelCamino(r.s, *filas);
  ASSERT_EQ(o.piezometrica.size(), 15u);
  int enCarga = 0;
  for (const TramoPiezometrico& t : o.piezometrica) {
    EXPECT_TRUE(t.calculado);
    EXPECT_GE(t.eglInicial, t.hglInicial);
    enCarga += t.presion;
  }
  const Perfil perfil = CalcularPerfil(r.p, *filas, false);
  const std::string dxf = PerfilDxf(perfil, o);

  const char* python = "/usr/bin/python3";
  const std::string guion = std::string(CAUZAL_FUENTES) + "/tests/drawing/comprobar_capas_perfil.py";
  if (!std::filesystem::exists(python)) GTEST_SKIP() << "sin " << python;
  prueba::CarpetaTemporal carpeta;
  const std::string ruta = carpeta.Ruta() + "perfil.dxf";
  prueba::Escribir(ruta, dxf);
  // Per layer: the line's 30 vertices, 2 per surcharged pipe, the legend's samples.
  std::string esperado = "30";
  for (int i = 0; i < enCarga; ++i) esperado += ",2";
  esperado += enCarga > 0 ? ",2,2" : ",2";
  const std::string orden = std::string(python) + " " + guion + " " + ruta + " " + esperado +
                            " 30,2 > " + carpeta.Ruta() + "salida.txt 2>&1";
  const int codigo = WEXITSTATUS(std::system(orden.c_str()));
  if (codigo == 77) GTEST_SKIP() << prueba::Leer(carpeta.Ruta() + "salida.txt");
  EXPECT_EQ(codigo, 0) << prueba::Leer(carpeta.Ruta() + "salida.txt");
}
