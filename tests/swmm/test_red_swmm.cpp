// The model file of the bundled examples read back section by section and compared with the
// designed project: names, counts, lengths, diameters, levels, offsets, flows and the map.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "comun/red_prueba.h"
#include "comun/red_sanitaria.h"
#include "engine/calculo.h"
#include "engine/hidraulica.h"
#include "leer_inp.h"
#include "model/comandos_archivo.h"
#include "model/texto.h"
#include "swmm/archivo_inp.h"
#include "swmm/hietograma.h"

namespace cauzal {
namespace {

double Num(const std::string& s) { return std::stod(s); }

template <typename Red>
void ComprobarEjemplo(const std::string& archivo, int metodo) {
  SCOPED_TRACE(archivo + " método " + std::to_string(metodo));
  Red r;
  ASSERT_EQ(AbrirProyecto(r.s, std::string(CAUZAL_FUENTES) + "/examples/" + archivo),
            Resultado::Completado);
  // With the upstream flows taken before the 1.5 L/s minimum, a segment's design flow is
  // exactly what the constant inflows upstream of it add up to.
  r.p.Generales.AcumularCaudales = 1;
  r.s.config.ModoCalculo = kBateasYDiametros;
  r.s.config.MetodoCalculo = metodo;
  Calcular(r.s, false);
  ASSERT_EQ(r.p.Calculo.EstadoCalculo, kSinFalla);
  std::string error;
  const prueba::ArchivoInp inp = prueba::LeerInp(Cp1252AUtf8(BytesInp(r.s)));
  EXPECT_TRUE(inp.errores.empty());

  const Proyecto& p = r.p;
  const MapaColumnas& m = MapaDe(r.s.variante);
  const bool pluvial = r.s.variante == Variante::Pluvial;

  EXPECT_EQ(inp.titulo, (std::vector<std::string>{p.Generales.Titulo, p.Generales.Subtitulo}));
  std::map<std::string, std::string> opciones;
  for (const auto& l : inp["OPTIONS"]) opciones[l.at(0)] = l.at(1);
  EXPECT_EQ(opciones["FLOW_UNITS"], "LPS");
  EXPECT_EQ(opciones["FLOW_ROUTING"], "DYNWAVE");
  EXPECT_EQ(opciones["LINK_OFFSETS"], "DEPTH");
  EXPECT_EQ(opciones["END_TIME"], "01:00:00");

  // Nodes: names unique without regard to case, each at its chamber's place.
  struct Nodo {
    double cota, profundidad = 0, x = 0, y = 0, caudal = 0;
    bool descarga;
    int coordenadas = 0;
  };
  std::map<std::string, Nodo> nodos;
  std::set<std::string> mayusculas;
  std::map<std::string, double> profundidadInicial;
  for (const auto& l : inp["JUNCTIONS"]) {
    ASSERT_EQ(l.size(), 6u);
    nodos[l[0]] = {Num(l[1]), Num(l[2]), 0, 0, 0, false};
    EXPECT_TRUE(mayusculas.insert(Mayusculas(l[0])).second) << l[0];
    profundidadInicial[l[0]] = Num(l[3]);
    EXPECT_EQ(l[4] + l[5], "00");
  }
  for (const auto& l : inp["OUTFALLS"]) {
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[2], "FREE");
    nodos[l[0]] = {Num(l[1]), 0, 0, 0, 0, true};
    EXPECT_TRUE(mayusculas.insert(Mayusculas(l[0])).second) << l[0];
  }
  for (const auto& l : inp["COORDINATES"]) {
    ASSERT_EQ(l.size(), 3u);
    ASSERT_TRUE(nodos.count(l[0])) << l[0];
    nodos[l[0]].x = Num(l[1]);
    nodos[l[0]].y = Num(l[2]);
    ++nodos[l[0]].coordenadas;
  }
  for (const auto& l : inp["INFLOWS"]) {
    ASSERT_EQ(l.size(), 7u);
    ASSERT_TRUE(nodos.count(l[0])) << l[0];
    EXPECT_EQ(l[1] + "|" + l[2] + "|" + l[3] + "|" + l[4] + "|" + l[5], "FLOW||FLOW|1.0|1.0");
    nodos[l[0]].caudal += Num(l[6]);
  }
  for (const auto& [nombre, n] : nodos) EXPECT_EQ(n.coordenadas, 1) << nombre;

  // Conduits, in segment order, with their sections.
  const auto& conductos = inp["CONDUITS"];
  const auto& secciones = inp["XSECTIONS"];
  ASSERT_EQ(static_cast<int>(conductos.size()), p.NumTramos());
  ASSERT_EQ(secciones.size(), conductos.size());
  std::map<std::string, std::vector<int>> entran;  // conduits arriving at each node
  std::set<std::string> usados;
  int caidas = 0, iniciales = 0;
  for (int k = 1; k <= p.NumTramos(); ++k) {
    const auto& l = conductos[k - 1];
    SCOPED_TRACE("tramo " + std::to_string(k) + " " + l.at(0));
    ASSERT_EQ(l.size(), 9u);
    EXPECT_TRUE(mayusculas.insert(Mayusculas(l[0])).second);
    const int de = static_cast<int>(r(k, m.de)), a = static_cast<int>(r(k, m.a));
    // A node stands for its chamber: its name, or its name with a suffix, at its place.
    for (auto [nodo, camara] : {std::pair{l[1], de}, std::pair{l[2], a}}) {
      ASSERT_TRUE(nodos.count(nodo));
      EXPECT_EQ(nodo.rfind(NombreSwmm(p.Nombre(camara), ""), 0), 0u);
      EXPECT_NEAR(nodos[nodo].x, p.TablaCamaras(camara, camara::k05X), 1e-3);
      EXPECT_NEAR(nodos[nodo].y, p.TablaCamaras(camara, camara::k06Y), 1e-3);
      usados.insert(nodo);
    }
    EXPECT_FALSE(nodos[l[1]].descarga);
    EXPECT_NEAR(Num(l[3]), r(k, m.longitud), 1e-3);
    EXPECT_NEAR(Num(l[4]), r(k, m.manning), 1e-4);
    const double z1 = Num(l[5]), z2 = Num(l[6]);
    EXPECT_GE(z1, 0);
    EXPECT_GE(z2, 0);
    EXPECT_NEAR(nodos[l[1]].cota + z1, r(k, m.bateaInicial), 2e-4);
    EXPECT_NEAR(nodos[l[2]].cota + z2, r(k, m.bateaFinal), 2e-4);
    if (r(k, m.caida) >= 0.75f) {
      ++caidas;
      EXPECT_NEAR(z2, r(k, m.caida), 2e-4);  // the drop is the arriving pipe's offset
    }
    if (r(k, m.inicial) == 1) ++iniciales;
    // The run starts at the steady state: the design flow before the minimum, and the
    // junction at its normal depth in the pipe leaving it, as the design's relations give it
    // (they hold for the flow after the minimum, so only where the minimum did not raise it).
    const int antesDelMinimoCol = pluvial ? tramo::k40QSinMinimo : tramo_sanitario::k49QSinMinimo;
    EXPECT_NEAR(Num(l[7]), r(k, antesDelMinimoCol), 1e-3);
    if (r(k, antesDelMinimoCol) >= 1.5f && r(k, m.qQ) < 0.8f) {
      EXPECT_NEAR(profundidadInicial[l[1]] - z1, r(k, m.tirante), 0.03 * Num(secciones[k - 1][2]) + 1e-3);
    }

    const auto& x = secciones[k - 1];
    ASSERT_EQ(x.size(), 7u);
    EXPECT_EQ(x[0], l[0]);
    EXPECT_EQ(x[1], "CIRCULAR");
    const double interno = DiametroInterno(p, r(k, m.diametro)) * 0.0254;
    EXPECT_NEAR(Num(x[2]), interno, 1e-4);
    EXPECT_EQ(x[3] + x[4] + x[5] + x[6], "0001");
    entran[l[2]].push_back(k - 1);
  }
  EXPECT_EQ(usados.size(), nodos.size());  // no node without a pipe
  std::cout << archivo << ": " << nodos.size() << " nodos, " << conductos.size()
            << " conductos, " << caidas << " cámaras de caída, " << iniciales
            << " tramos iniciales\n";

  // Junction depths reach the chamber's cover level.
  for (const auto& l : inp["JUNCTIONS"]) {
    int c = 0;
    for (int k = 1; k <= p.NumTramos() && !c; ++k)
      if (conductos[k - 1][1] == l[0]) c = static_cast<int>(r(k, m.de));
      else if (conductos[k - 1][2] == l[0]) c = static_cast<int>(r(k, m.a));
    ASSERT_NE(c, 0) << l[0];
    EXPECT_NEAR(nodos[l[0]].cota + nodos[l[0]].profundidad,
                p.TablaCamaras(c, camara::k02CotaTapa), 2e-4) << l[0];
  }

  // Steady flows: what each conduit carries once the constant inflows have gone through the
  // network is the segment's design flow before the minimum.
  std::function<double(int)> caudal = [&](int i) {
    const std::string& desde = conductos[i][1];
    double q = nodos[desde].caudal;
    for (int j : entran[desde]) q += caudal(j);
    return q;
  };
  const int antesDelMinimo = pluvial ? tramo::k40QSinMinimo : tramo_sanitario::k49QSinMinimo;
  for (int k = 1; k <= p.NumTramos(); ++k)
    EXPECT_NEAR(caudal(k - 1), r(k, antesDelMinimo), 2e-3 + 1e-5 * r(k, antesDelMinimo))
        << "tramo " << k;

  // Every object reported; every chamber's cover in a tag; the land as subcatchments.
  EXPECT_EQ(inp["REPORT"], (std::vector<std::vector<std::string>>{
                               {"INPUT", "NO"}, {"CONTROLS", "NO"}, {"SUBCATCHMENTS", "ALL"},
                               {"NODES", "ALL"}, {"LINKS", "ALL"}}));
  EXPECT_EQ(inp["TAGS"].size(), nodos.size());
  int conArea = 0;
  for (int k = 1; k <= p.NumTramos(); ++k) conArea += (pluvial ? r(k, tramo::k04Area) : r(k, tramo_sanitario::k04AreaDomestica)) > 0;
  EXPECT_GE(static_cast<int>(inp["SUBCATCHMENTS"].size()), conArea);
  EXPECT_EQ(opciones["IGNORE_RAINFALL"], "YES");

  const auto& mapa = inp["MAP"];
  ASSERT_EQ(mapa.size(), 2u);
  ASSERT_EQ(mapa[0].size(), 5u);
  EXPECT_NEAR(Num(mapa[0][1]), p.PlanoXmin, 1e-3);
  EXPECT_NEAR(Num(mapa[0][2]), p.PlanoYmin, 1e-3);
  EXPECT_NEAR(Num(mapa[0][3]), p.PlanoXmax, 1e-3);
  EXPECT_NEAR(Num(mapa[0][4]), p.PlanoYmax, 1e-3);
  EXPECT_EQ(mapa[1], (std::vector<std::string>{"UNITS", "METERS"}));
}

TEST(RedSwmm, EjemplosLeidosDeVueltaComoElProyecto) {
  for (int metodo : {kMetodoBatea, kMetodoEnergia}) {
    ComprobarEjemplo<prueba::RedPrueba>("red_pluvial.ALP", metodo);
    ComprobarEjemplo<prueba::RedSanitaria>("red_sanitaria.ALS", metodo);
  }
}

// The storm form: the design storm on the land, the chambers' additional inflows only, a run
// that starts dry and lasts the storm and the drainage after it.
TEST(RedSwmm, FormaTormentaLlueveSobreLasSubcuencas) {
  prueba::RedPrueba r;
  ASSERT_EQ(AbrirProyecto(r.s, std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP"), Resultado::Completado);
  r.s.config.ModoCalculo = kBateasYDiametros;
  r.p.TablaCamaras(3, camara::k07QAdicional) = 12.5f;
  Calcular(r.s, false);
  ASSERT_EQ(r.p.Calculo.EstadoCalculo, kSinFalla);
  OpcionesSwmm o;
  o.forma = FormaSwmm::Tormenta;
  o.tormenta = {30, 5, 0.4};
  const prueba::ArchivoInp inp = prueba::LeerInp(Cp1252AUtf8(BytesInp(r.s, o)));
  std::map<std::string, std::string> opciones;
  for (const auto& l : inp["OPTIONS"]) opciones[l.at(0)] = l.at(1);
  EXPECT_EQ(opciones["IGNORE_RAINFALL"], "NO");
  EXPECT_EQ(opciones["END_TIME"], "01:30:00");  // 30 min of rain and an hour after it
  EXPECT_EQ(inp["RAINGAGES"], (std::vector<std::vector<std::string>>{{"Lluvia", "INTENSITY", "00:05", "1.0", "TIMESERIES", "Tormenta"}}));

  // Six blocks and the end of the rain; their depth is the curve's for 30 minutes.
  const auto& serie = inp["TIMESERIES"];
  ASSERT_EQ(serie.size(), 7u);
  double lamina = 0;
  for (const auto& l : serie) lamina += Num(l.at(2)) * 5 / 60;
  EXPECT_NEAR(lamina, LaminaCurva(r.p.CurvaLluvia, 30), 0.01);
  EXPECT_EQ(serie[2][1], "00:10");  // the peak: block floor(0.4 × 6) = 2
  EXPECT_EQ(serie[6], (std::vector<std::string>{"Tormenta", "00:30", "0.000"}));

  const MapaColumnas& m = MapaDe(r.s.variante);
  const auto& cuencas = inp["SUBCATCHMENTS"];
  int conArea = 0;
  for (int k = 1; k <= r.p.NumTramos(); ++k) conArea += r(k, tramo::k04Area) > 0;
  ASSERT_EQ(static_cast<int>(cuencas.size()), conArea);
  const auto& conductos = inp["CONDUITS"];
  for (const auto& c : cuencas) {
    int k = 1;
    while (k <= r.p.NumTramos() && conductos[static_cast<std::size_t>(k - 1)][0] != c[0]) ++k;
    ASSERT_LE(k, r.p.NumTramos()) << c[0];
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(c[2], conductos[static_cast<std::size_t>(k - 1)][1]);  // the segment's upstream node
    EXPECT_NEAR(Num(c[3]), r(k, tramo::k04Area), 1e-4);
    EXPECT_NEAR(Num(c[4]), 100 * r.p.Generales.CoeficienteImpermeabilidad, 0.01);
    EXPECT_NEAR(Num(c[5]), r(k, tramo::k04Area) * 10000 / r(k, m.longitud), 2e-3);
    // The plane's kinematic-wave equilibrium time at the design intensity is Te.
    const double n = 0.015, l = r(k, m.longitud), s = Num(c[6]) / 100;
    const double i = r(k, tramo::k17Intensidad) / kLpsHaPorMmH / 3.6e6;
    const double te = std::pow(n * l / (std::sqrt(s) * std::pow(i, 2.0 / 3)), 0.6) / 60;
    if (s > 0.0001 && s < 1) {
      EXPECT_NEAR(te, r(k, tramo::k15Te), 0.01 * r(k, tramo::k15Te));
    }
  }
  // Only the chambers' additional inflows enter as constant flows, once for each segment
  // leaving the chamber as the design adds them; nothing starts wet.
  double adicional = 0, entradas = 0;
  for (int k = 1; k <= r.p.NumTramos(); ++k) adicional += r.p.TablaCamaras(static_cast<int>(r(k, m.de)), camara::k07QAdicional);
  for (const auto& l : inp["INFLOWS"]) entradas += Num(l.at(6));
  EXPECT_GE(adicional, 12.5);
  EXPECT_NEAR(entradas, adicional, 1e-3);
  for (const auto& l : inp["JUNCTIONS"]) EXPECT_EQ(l[3], "0.0000") << l[0];
  for (const auto& l : conductos) EXPECT_EQ(l[7], "0.000") << l[0];

  // The sanitary program has no design storm.
  prueba::RedSanitaria san;
  ASSERT_EQ(AbrirProyecto(san.s, std::string(CAUZAL_FUENTES) + "/examples/red_sanitaria.ALS"), Resultado::Completado);
  Calcular(san.s, false);
  EXPECT_NE(ErrorExportacionSwmm(san.p, o).find("solo de las redes pluviales"), std::string::npos);
}

TEST(RedSwmm, DiametroInternoEnMetrosEnAmbasUnidades) {
  for (bool milimetros : {false, true}) {
    prueba::RedPrueba r;
    r.s.DiametrosEnMilimetros = milimetros;
    NuevoProyecto(r.p, DiametrosIncorporados(milimetros), milimetros);
    r.p.Generales.FormulaTiempoEntrada = "FAA";
    r.p.CurvaLluvia.fill(200);
    // The pipe table gives the internal diameter of the nominal one.
    const float nominal = milimetros ? 250.0f : 10.0f, interno = milimetros ? 240.0f : 9.5f;
    r.p.TablaDiametros.AgregarFila();
    r.p.TablaDiametros(r.p.NumDiametros(), diametro::k01Nominal) = nominal;
    r.p.TablaDiametros(r.p.NumDiametros(), diametro::k02Interno) = interno;
    r.Camara(101, 0, 0);
    r.Camara(100, 60, 0);
    r.Tramo(1, 2, true, 0.05f, 60, nominal);
    Calcular(r.s, false);
    ASSERT_EQ(r.Estado(), kSinFalla) << r.UltimoMensaje();
    const RedSwmm red = ConstruirRedSwmm(r.s);
    ASSERT_EQ(red.conductos.size(), 1u);
    EXPECT_NEAR(red.conductos[0].diametro, milimetros ? 0.240 : 9.5 * 0.0254, 1e-6) << milimetros;
  }
}

TEST(RedSwmm, NombresValidosYUnicos) {
  struct Caso {
    std::string etiqueta, nombre;
  };
  const Caso casos[] = {
      {"12", "12"},
      {" C 3 ", "C_3"},                          // blanks at the ends go, inside become "_"
      {"a;b\"c", "a_b_c"},                       // a comment and a quote would split it
      {"[x]", "_x]"},                            // a line may not open a section
      {"Cámara", "Cámara"},                      // one character in the file's code page
      {"", "vacía"},
      {std::string(40, 'x'), std::string(31, 'x')},
      {std::string(30, 'x') + "ñé", std::string(30, 'x') + "ñ"},
  };
  for (const Caso& c : casos) EXPECT_EQ(NombreSwmm(c.etiqueta, "vacía"), c.nombre) << c.etiqueta;

  // Labels the model would take for one: "a" and "A", two long ones alike in their first 31
  // characters. Every name stays within the length and none repeats.
  prueba::RedPrueba r;
  const std::string largo(35, 'L');
  for (const std::string& etiqueta :
       std::vector<std::string>{"a", "A", largo + "1", largo + "2", "a-A"}) {
    r.Camara(100);
    r.p.Nombre(r.p.NumCamaras()) = etiqueta;
  }
  r.Tramo(1, 2, true);
  r.Tramo(3, 4, true);
  r.Tramo(5, 2, true);
  Calcular(r.s, false);
  ASSERT_EQ(r.Estado(), kSinFalla) << r.UltimoMensaje();
  const RedSwmm red = ConstruirRedSwmm(r.s);
  std::set<std::string> vistos;
  std::vector<std::string> todos;
  for (const NodoSwmm& n : red.nodos) todos.push_back(n.nombre);
  for (const ConductoSwmm& c : red.conductos) todos.push_back(c.nombre);
  for (const std::string& n : todos) {
    EXPECT_LE(n.size(), 31u) << n;
    EXPECT_TRUE(vistos.insert(Mayusculas(n)).second) << n;
  }
  const std::string l31(31, 'L'), l29(29, 'L');
  EXPECT_EQ(todos, (std::vector<std::string>{"a", "A_2", "A_2_D2", l31, l29 + "_2", "a-A",
                                             "a-A_2", l29 + "_3", "a-A-A"}));
}

}  // namespace
}  // namespace cauzal
