// The plan as a DXF drawing: the exact text of a small network, what the view options and
// the factor change, the label numbers under a comma locale, the example's entity counts,
// and the export command's file handling.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "comun/interaccion_guion.h"
#include "drawing/dxf.h"
#include "drawing/plano_dxf.h"
#include "model/archivos.h"
#include "model/comandos_archivo.h"
#include "model/referencias.h"

using namespace cauzal;
using prueba::CarpetaTemporal;
using prueba::InteraccionGuion;

namespace {

// Chambers 1 (0, 0) and 2 (100, 0) joined by an initial segment, and a chamber 3 on top of
// chamber 2 with a segment 2-3 that has no length on the plan.
Proyecto RedPequena() {
  Proyecto p;
  for (auto [x, y] : {std::pair{0.f, 0.f}, {100.f, 0.f}, {100.f, 0.f}})
    AgregarCamara(p, PropuestaCamara(p, x, y));
  for (auto [de, a] : {std::pair{1, 2}, {2, 3}}) AgregarTramo(p, PropuestaTramo(p, de, a));
  float* f = p.TablaTramos.Fila(1);
  f[tramo::k03Inicial - 1] = 1;
  f[tramo::k06Longitud - 1] = 100;
  f[tramo::k07Diametro - 1] = 10;
  f[tramo::k09CotaTapaInicial - 1] = 100.5f;
  f[tramo::k10CotaTapaFinal - 1] = 100.25f;
  f[tramo::k19Pendiente - 1] = 0.0125f;
  f[tramo::k32BateaInicial - 1] = 99;
  f[tramo::k33BateaFinal - 1] = 97.75f;
  return p;
}

// The file as one entity per line ("0 LINE 8 0 10 ..."), after checking that every line
// ends in CR LF.
std::string PorEntidades(const std::string& dxf) {
  std::vector<std::string> lineas;
  std::size_t i = 0;
  while (i < dxf.size()) {
    std::size_t j = dxf.find("\r\n", i);
    EXPECT_NE(j, std::string::npos) << "línea sin CR LF";
    if (j == std::string::npos) break;
    std::string linea = dxf.substr(i, j - i);
    EXPECT_EQ(linea.find('\n'), std::string::npos);
    lineas.push_back(linea);
    i = j + 2;
  }
  std::string r;
  for (std::size_t k = 0; k + 1 < lineas.size(); k += 2) {
    if (k > 0) r += lineas[k] == "0" ? "\n" : " ";
    r += lineas[k] + " " + lineas[k + 1];
  }
  return r + "\n";
}

int Cuenta(const std::string& dxf, const std::string& entidad) {
  int n = 0;
  for (std::size_t i = dxf.find("0\r\n" + entidad + "\r\n"); i != std::string::npos;
       i = dxf.find("0\r\n" + entidad + "\r\n", i + 1))
    if (i == 0 || dxf[i - 1] == '\n') ++n;
  return n;
}

}  // namespace

TEST(PlanoDxf, TextoExactoDeUnaRedPequena) {
  OpcionesDxf o;
  o.radio = 8;
  // Values from the tables keep 7 digits, computed ones 15; lines always on layer 0; the
  // segment whose chambers coincide writes nothing.
  EXPECT_EQ(PorEntidades(PlanoDxf(RedPequena(), o)),
            R"(0 SECTION 2 ENTITIES
0 CIRCLE 8 0 10 0 20 0 30 0 40 8
0 TEXT 8 1 10 0 20 0 30 0 40 8 1 1 71 0 72 1 73 2 11 0 21 0 31 0
0 CIRCLE 8 0 10 100 20 0 30 0 40 8
0 TEXT 8 1 10 100 20 0 30 0 40 8 1 2 71 0 72 1 73 2 11 100 21 0 31 0
0 CIRCLE 8 0 10 100 20 0 30 0 40 8
0 TEXT 8 1 10 100 20 0 30 0 40 8 1 3 71 0 72 1 73 2 11 100 21 0 31 0
0 CIRCLE 8 0 10 16 20 0 30 0 40 2
0 LINE 8 0 10 16 20 0 30 0 11 92 21 0 31 0
0 LINE 8 0 10 76.3496383882591 20 3.3265870530842 30 0 11 92 21 0 31 0
0 LINE 8 0 10 76.3496383882591 20 -3.3265870530841 30 0 11 92 21 0 31 0
0 TEXT 8 3 10 54 20 0 30 0 40 8 1 D=10"-L=100.00 71 0 72 1 73 1 11 54 21 0 31 0
0 TEXT 8 3 10 54 20 0 30 0 40 8 1 S=1.25% 71 0 72 1 73 3 11 54 21 0 31 0
0 LINE 8 0 10 16 20 0 30 0 11 27.2 21 5.6 31 0
0 LINE 8 0 10 27.2 20 5.6 30 0 11 21.6 21 11.2 31 0
0 LINE 8 0 10 21.6 20 11.2 30 0 11 16 21 0 31 0
0 LINE 8 0 10 16 20 0 30 0 11 21.6 21 11.2 31 0
0 LINE 8 0 10 21.6 20 11.2 30 0 11 24.4 21 8.4 31 0
0 LINE 8 0 10 24.4 20 8.4 30 0 11 32.8 21 16.8 31 0
0 LINE 8 0 10 32.8 20 16.8 30 0 11 60.8 21 16.8 31 0
0 TEXT 8 4 10 60.8 20 16.8 30 0 40 8 1 100.50 71 0 72 1 73 1 11 60.8 21 16.8 31 0
0 TEXT 8 4 10 60.8 20 16.8 30 0 40 8 1 99.00 71 0 72 1 73 3 11 60.8 21 16.8 31 0
0 LINE 8 0 10 92 20 0 30 0 11 80.8 21 -5.6 31 0
0 LINE 8 0 10 80.8 20 -5.6 30 0 11 86.4 21 -11.2 31 0
0 LINE 8 0 10 86.4 20 -11.2 30 0 11 92 21 0 31 0
0 LINE 8 0 10 92 20 0 30 0 11 86.4 21 -11.2 31 0
0 LINE 8 0 10 86.4 20 -11.2 30 0 11 83.6 21 -8.4 31 0
0 LINE 8 0 10 83.6 20 -8.4 30 0 11 75.2 21 -16.8 31 0
0 LINE 8 0 10 75.2 20 -16.8 30 0 11 47.2 21 -16.8 31 0
0 TEXT 8 4 10 47.2 20 -16.8 30 0 40 8 1 100.25 71 0 72 1 73 1 11 47.2 21 -16.8 31 0
0 TEXT 8 4 10 47.2 20 -16.8 30 0 40 8 1 97.75 71 0 72 1 73 3 11 47.2 21 -16.8 31 0
0 ENDSEC
0 EOF
)");
}

TEST(PlanoDxf, LasOpcionesDeVistaYElFactor) {
  Proyecto p = RedPequena();
  p.TablaCamaras(2, camara::k05X) = 100.1f;  // not exact in binary: shows the precision kept
  p.TablaCamaras(3, camara::k05X) = 100.1f;
  OpcionesDxf o;
  o.radio = 8;

  // Without circles the line starts at the chamber's centre as the table holds it, still
  // ends R short of the downstream chamber, and no initial mark is written.
  o.verCamaras = false;
  std::string sin = PorEntidades(PlanoDxf(p, o));
  EXPECT_NE(sin.find("0 LINE 8 0 10 0 20 0 30 0 11 92.0999984741211 21 0 31 0\n"), std::string::npos)
      << sin;
  EXPECT_EQ(sin.find("40 2\n"), std::string::npos);
  EXPECT_EQ(sin.find("CIRCLE"), std::string::npos);

  // Every option off: the segment's line and its two barbs, nothing else.
  o = OpcionesDxf{};
  o.radio = 8;
  o.verCamaras = o.verNumCamaras = o.verDyS = o.verCotas = false;
  std::string solo = PlanoDxf(p, o);
  EXPECT_EQ(Cuenta(solo, "LINE"), 3);
  EXPECT_EQ(Cuenta(solo, "CIRCLE") + Cuenta(solo, "TEXT"), 0);

  // A factor of 0.5 (R = 4) halves circles, texts and marks; chamber centres stay put.
  o = OpcionesDxf{};
  o.radio = 0.5f * 8;
  std::string medio = PorEntidades(PlanoDxf(p, o));
  EXPECT_NE(medio.find("0 CIRCLE 8 0 10 100.1 20 0 30 0 40 4\n"), std::string::npos) << medio;
  EXPECT_NE(medio.find("0 CIRCLE 8 0 10 8 20 0 30 0 40 1\n"), std::string::npos);
  EXPECT_NE(medio.find("40 4 1 D=10\"-L=100.00"), std::string::npos);
}

TEST(PlanoDxf, EtiquetasConComaYValoresConPunto) {
  Proyecto p = RedPequena();
  OpcionesDxf o;
  o.radio = 8;
  o.separador = ',';
  o.diametrosEnMm = true;
  std::string t = PorEntidades(PlanoDxf(p, o));
  EXPECT_NE(t.find("0 TEXT 8 3 10 54 20 0 30 0 40 8 1 D=10mm-L=100,00 "), std::string::npos) << t;
  EXPECT_NE(t.find("1 S=1,25% "), std::string::npos);
  EXPECT_NE(t.find("10 60.8 20 16.8 30 0 40 8 1 100,50 "), std::string::npos);
}

TEST(PlanoDxf, TextosEnWindows1252) {
  EscritorDxf e;
  e.Texto(1, 0, 0, 0, "Cámara Ñ", 1.5f, 1, AlineacionDxf::Medio);
  std::string bytes = e.Terminar();
  EXPECT_NE(bytes.find("\r\n1\r\nC\xE1mara \xD1\r\n"), std::string::npos);
}

TEST(PlanoDxf, CuentasDelEjemplo) {
  InteraccionGuion ui;
  Sesion s(Variante::Pluvial, ui);
  s.DiametrosComerciales = DiametrosIncorporados(false);
  ASSERT_EQ(AbrirProyecto(s, std::string(CAUZAL_FUENTES) + "/examples/red_pluvial"),
            Resultado::Completado);
  const Proyecto& p = s.proyecto;
  int iniciales = 0;
  for (int i = 1; i <= p.NumTramos(); ++i) iniciales += p.TablaTramos(i, tramo::k03Inicial) != 0;
  std::string dxf = PlanoDxf(p, OpcionesDxfDeSesion(s, 1));
  // Per chamber a circle and its number; per segment a line, two barbs, two labels and two
  // leaders of seven lines with two texts each; a circle per initial segment.
  EXPECT_EQ(Cuenta(dxf, "CIRCLE"), p.NumCamaras() + iniciales);
  EXPECT_EQ(Cuenta(dxf, "LINE"), 17 * p.NumTramos());
  EXPECT_EQ(Cuenta(dxf, "TEXT"), p.NumCamaras() + 6 * p.NumTramos());
  // The figures the reader test expects for this file.
  EXPECT_EQ(p.NumCamaras(), 45);
  EXPECT_EQ(p.NumTramos(), 45);
  EXPECT_EQ(iniciales, 16);
}

// The export command: the factor question, the file dialog, the message; the extension
// typed is kept, and a failed write leaves the previous file as it was.
TEST(PlanoDxf, ExportarConservaExtensionYArchivoAnterior) {
  CarpetaTemporal carpeta;
  InteraccionGuion ui;
  Sesion s(Variante::Pluvial, ui);
  s.proyecto = RedPequena();
  std::vector<std::string> propuestas;
  std::vector<std::optional<std::string>> respuestas{"1", "", "-2", "0.5"};
  auto pedir = [&](const std::string& pregunta, const std::string& titulo,
                   const std::string& propuesto) -> std::optional<std::string> {
    EXPECT_EQ(titulo, "Factor Textos");
    EXPECT_EQ(pregunta,
              "Introduzca el factor de reducción de textos\n(Este factor afecta textos, cámaras y flechas)");
    propuestas.push_back(propuesto);
    auto r = respuestas.front();
    respuestas.erase(respuestas.begin());
    return r;
  };

  ui.archivos = {carpeta / "plano.dxf"};
  ASSERT_EQ(ExportarPlano(s, pedir), Resultado::Completado);
  EXPECT_TRUE(ExisteArchivo(carpeta / "plano.dxf"));
  EXPECT_FALSE(ExisteArchivo(carpeta / "plano.DXF"));
  EXPECT_EQ(ui.pedidos.back().titulo, "Exportar Plano DXF");
  EXPECT_EQ(ui.mostrados.back().texto, "Se exportó exitosamente el archivo " + (carpeta / "plano.dxf"));

  // An empty answer stops silently; a factor not above zero is refused and then proposed
  // as 1 the next time.
  EXPECT_EQ(ExportarPlano(s, pedir), Resultado::Cancelado);
  EXPECT_EQ(ExportarPlano(s, pedir), Resultado::Cancelado);
  EXPECT_EQ(ui.mostrados.back().texto, "El Factor de Reducción de Textos debe ser mayor que cero");
  // The next export proposes the plan's own name in the folder last used (the project was
  // never saved); a name too long for the temporary file beside it makes the write fail,
  // and the previous drawing of that name stays whole.
  std::string largo = carpeta / (std::string(245, 'p') + ".dxf");
  { std::ofstream(largo, std::ios::binary) << "anterior"; }
  ui.archivos = {largo};
  EXPECT_EQ(ExportarPlano(s, pedir), Resultado::Error);
  EXPECT_EQ(ui.pedidos.back().rutaInicial, carpeta / "Plano");
  EXPECT_EQ(propuestas, (std::vector<std::string>{"1", "1", "1", "1"}));
  EXPECT_EQ(ui.mostrados.back().icono, Icono::Critico);
  std::string error;
  EXPECT_EQ(LeerArchivoCompleto(largo, error), std::optional<std::string>("anterior"));
  EXPECT_EQ(s.FactorTextos, 0.5f);
}

TEST(PlanoDxf, SinProyectoNoPreguntaNada) {
  InteraccionGuion ui;
  Sesion s(Variante::Pluvial, ui);
  bool preguntado = false;
  auto pedir = [&](const std::string&, const std::string&, const std::string&) {
    preguntado = true;
    return std::optional<std::string>("1");
  };
  EXPECT_EQ(ExportarPlano(s, pedir), Resultado::Cancelado);
  EXPECT_FALSE(preguntado);
  EXPECT_EQ(ui.pitidos, 1);
  ASSERT_EQ(ui.mostrados.size(), 1u);
  EXPECT_EQ(ui.mostrados[0].texto, "No se ha definido un proyecto");
}
