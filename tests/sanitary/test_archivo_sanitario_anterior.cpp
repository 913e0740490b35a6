// Sanitary projects of the older layouts: where each value lands, what the layouts lack,
// and the open that converts them and saves them in the current layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "comun/interaccion_guion.h"
#include "sanitary/archivo_sanitario.h"
#include "sanitary/archivo_sanitario_anterior.h"
#include "model/archivos.h"
#include "model/comandos_archivo.h"
#include "model/referencias.h"
#include "model/texto.h"
#include "sanitary/programas.h"

// The fixtures come from tests/datos/generar_sanitarios_anteriores.py: every value tells
// where it belongs (segment s, column c: s*100 + c; a value no column takes: s*100 + 99;
// chamber j, column c: j*1000 + c), the diameters are 10 and 8 in, the chamber numbers
// 17, 27 and 37.5.

namespace cauzal {
namespace {

using prueba::CarpetaTemporal;
using prueba::InteraccionGuion;
namespace ts = tramo_sanitario;

const std::string kDatos = std::string(CAUZAL_FUENTES) + "/tests/datos/";
constexpr float kManning = 0.014f;  // the general Manning n of every fixture
constexpr float kDensidad = 210;    // the general population density

std::string Leer(const std::string& archivo) {
  std::string error;
  auto bytes = LeerArchivoCompleto(kDatos + archivo, error);
  EXPECT_TRUE(bytes) << archivo << ": " << error;
  return bytes.value_or("");
}

std::string SinCr(const std::string& bytes) {
  std::string lf;
  std::copy_if(bytes.begin(), bytes.end(), std::back_inserter(lf),
               [](char c) { return c != '\r'; });
  return lf;
}

// The project the open prepares before the reader: new, with the radius left at 0 and,
// as if the user had them on, the three run flags set.
Proyecto ProyectoNuevo() {
  Proyecto p(Variante::Sanitario);
  p.IgnorarRestricciones = p.DiametrosMinimos = p.Verificando = true;
  NuevoProyecto(p, DiametrosIncorporados(false), false);
  p.RadioCamaras = 0;
  return p;
}

Proyecto LeerBytes(const std::string& bytes) {
  LectorRegistros r(bytes);
  std::string version = r.Linea();
  Proyecto p = ProyectoNuevo();
  EXPECT_TRUE(LeerVersionSanitariaAnterior(version, r, p)) << version;
  EXPECT_TRUE(r.FinArchivo()) << version << ": left unread from line " << r.LineaActual();
  return p;
}

const char* const kArchivos[] = {"red_0.ALS",  "red_1.ALS",  "red_2.ALS", "red_33.ALS",
                                 "red_34.ALS", "red_34b.ALS", "red_35.ALS"};

// Old value k of the three oldest layouts reaches this column (value 13 none).
const std::set<int> kColumnasAntiguas = {1,  2,  3,  4,  9,  10, 12, 13, 14, 15, 16,
                                         17, 18, 19, 24, 25, 26, 27, 28, 29, 30, 31,
                                         32, 33, 34, 35, 36, 37, 38, 39, 40};

TEST(ArchivoSanitarioAnterior, CadaValorLlegaASuColumna) {
  const std::vector<std::string> kNumeros = {"17", "27", "37.5"};
  std::set<int> hasta48;
  for (int c = 1; c <= ts::kGuardadas; ++c) hasta48.insert(c);
  std::set<int> sinManning = hasta48;
  sinManning.erase(ts::k11Manning);
  std::set<int> antiguas31 = kColumnasAntiguas;
  antiguas31.erase(ts::k40Caida);  // the 32nd value, missing in the 31-value layouts
  struct {
    const char* archivo;
    std::set<int> columnasLeidas;  // segment columns that take a value of the file
    bool densidadGeneral;          // column 5 takes the general density
    std::vector<int> columnasCamara;
    std::vector<std::string> etiquetas;
  } casos[] = {
      {"red_0.ALS", antiguas31, true, {2, 3, 4}, {"1", "2", "3"}},
      {"red_1.ALS", antiguas31, true, {1, 2, 3, 4}, kNumeros},
      {"red_2.ALS", kColumnasAntiguas, true, {1, 2, 3, 4, 5, 6}, kNumeros},
      {"red_33.ALS", sinManning, false, {1, 2, 3, 4, 5, 6, 7}, kNumeros},
      {"red_34.ALS", sinManning, false, {1, 2, 3, 4, 5, 6, 7}, kNumeros},
      {"red_34b.ALS", sinManning, false, {1, 2, 3, 4, 5, 6, 7}, kNumeros},
      {"red_35.ALS", hasta48, false, {1, 2, 3, 4, 5, 6, 7}, {"C-1", "Cámara 2", "Ñ3"}},
  };
  for (const auto& caso : casos) {
    for (bool lf : {false, true}) {
      SCOPED_TRACE(std::string(caso.archivo) + (lf ? " (LF)" : ""));
      std::string bytes = Leer(caso.archivo);
      Proyecto p = LeerBytes(lf ? SinCr(bytes) : bytes);
      ASSERT_EQ(p.NumTramos(), 2);
      ASSERT_EQ(p.NumCamaras(), 3);
      for (int s = 1; s <= 2; ++s) {
        for (int c = 1; c <= ts::kColumnas; ++c) {
          float esperado = 0;
          if (caso.columnasLeidas.count(c)) esperado = static_cast<float>(s * 100 + c);
          if (c == ts::k10Diametro) esperado = s == 1 ? 10 : 8;
          if (c == ts::k11Manning && !caso.columnasLeidas.count(c)) esperado = kManning;
          if (c == ts::k05Densidad && caso.densidadGeneral) esperado = kDensidad;
          EXPECT_EQ(p.TablaTramos(s, c), esperado) << "tramo " << s << ", columna " << c;
        }
      }
      const float kNumero[] = {17, 27, 37.5f};
      for (int j = 1; j <= 3; ++j) {
        for (int c = 1; c <= camara::kColumnas; ++c) {
          bool leida = std::count(caso.columnasCamara.begin(), caso.columnasCamara.end(), c);
          float esperado = leida ? static_cast<float>(j * 1000 + c) : 0;
          if (c == camara::k01Numero) esperado = leida ? kNumero[j - 1] : static_cast<float>(j);
          EXPECT_EQ(p.TablaCamaras(j, c), esperado) << "cámara " << j << ", columna " << c;
        }
      }
      EXPECT_EQ(p.NombresCamaras, caso.etiquetas);
    }
  }
}

TEST(ArchivoSanitarioAnterior, DatosGeneralesDe33a35) {
  Proyecto nuevo = ProyectoNuevo();
  using Filas = std::vector<std::pair<float, float>>;
  const Filas kTuberias = {{6, 6.25f}, {8, 7.75f}, {10, 9.5f}};
  struct {
    const char* archivo;
    const char* titulo;
    int formula;  // the one flag set
    const char* imagen;
    float esquinas[4];  // Xi, Yi, Xf, Yf
    Filas tuberias;     // empty: the new-project table
    int acumular;
    float diametroMinimo;
  } casos[] = {
      // Corners stored as Xi, Xf, Yi, Yf.
      {"red_35.ALS", "Colector Sur — Población Ñuñoa", kHarmon, "FONDO.BMP", {1, 3, 2, 4},
       kTuberias, 1, 12},
      // Only the first trailing value.
      {"red_34b.ALS", "Villa Ñuñoa", kBabbit, "Plano Base.bmp", {1, 3, 2, 4}, kTuberias, 1, 8},
      // An image without stored corners spans the plan extents; no trailing values.
      {"red_34.ALS", "Parque Industrial", kTchobanoglous, "Plano Base.bmp",
       {-10.5f, -20, 950, 700}, kTuberias, 0, 8},
      {"red_33.ALS", "Loteo Las Acacias", kLosAngeles, "", {0, 0, 0, 0}, {}, 0, 8},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.archivo);
    Proyecto p = LeerBytes(Leer(caso.archivo));
    const DatosGenerales& g = p.Generales;
    EXPECT_EQ(g.Titulo, caso.titulo);
    EXPECT_FLOAT_EQ(g.ConsumoPorHabitante, 180.5f);
    EXPECT_EQ(g.DensidadPoblacion, kDensidad);
    EXPECT_FLOAT_EQ(g.CoeficienteRetorno, 0.85f);
    EXPECT_FLOAT_EQ(g.ContribucionIndustrial, 0.8f);
    EXPECT_FLOAT_EQ(g.ContribucionComercial, 0.45f);
    EXPECT_FLOAT_EQ(g.ContribucionInstitucional, 0.35f);
    for (int f = 0; f < kFormulasMayoracion; ++f)
      EXPECT_EQ(g.FormulasMayoracion[f], f == caso.formula) << "fórmula " << f;
    EXPECT_FLOAT_EQ(g.AporteConexionesErradas, 0.2f);
    EXPECT_FLOAT_EQ(g.AporteInfiltracion, 0.125f);
    EXPECT_FLOAT_EQ(g.ProfundidadMinima, 1.3f);
    EXPECT_FLOAT_EQ(g.FuerzaArrastreMinima, 0.15f);
    EXPECT_FLOAT_EQ(g.VelocidadMinima, 0.6f);
    EXPECT_FLOAT_EQ(g.ProfundidadHidraulicaMaxima, 0.8f);
    EXPECT_FLOAT_EQ(g.AnchoCamara, 1.5f);
    EXPECT_FLOAT_EQ(g.CaidaBatea, 0.03f);
    EXPECT_FLOAT_EQ(g.NManning, kManning);
    EXPECT_EQ(p.PlanoXmin, -10.5f);
    EXPECT_EQ(p.PlanoXmax, 950);
    EXPECT_EQ(p.PlanoYmin, -20);
    EXPECT_EQ(p.PlanoYmax, 700);
    EXPECT_TRUE(p.IgnorarRestricciones);
    EXPECT_FALSE(p.Verificando);
    EXPECT_TRUE(p.DiametrosMinimos);
    EXPECT_EQ(g.ImagenFondo, caso.imagen);
    EXPECT_EQ(g.FondoXi, caso.esquinas[0]);
    EXPECT_EQ(g.FondoYi, caso.esquinas[1]);
    EXPECT_EQ(g.FondoXf, caso.esquinas[2]);
    EXPECT_EQ(g.FondoYf, caso.esquinas[3]);
    if (caso.tuberias.empty()) {
      EXPECT_TRUE(p.TablaDiametros == nuevo.TablaDiametros);
    } else {
      Filas leidas;
      for (int d = 1; d <= p.NumDiametros(); ++d)
        leidas.emplace_back(p.TablaDiametros(d, diametro::k01Nominal),
                            p.TablaDiametros(d, diametro::k02Interno));
      EXPECT_EQ(leidas, caso.tuberias);
    }
    EXPECT_EQ(g.AcumularCaudales, caso.acumular);
    EXPECT_EQ(g.DiametroMinimo, caso.diametroMinimo);
    EXPECT_EQ(p.RadioCamaras, 0);  // never stored: the open derives it from the extents
    EXPECT_EQ(p.VerFondo, -1);
  }
}

TEST(ArchivoSanitarioAnterior, DatosGeneralesDeLasTresVersionesMasAntiguas) {
  // Their first record has the consumption, wrong connections and infiltration before the
  // Manning n, and the density opens the second. What they lack keeps the new-project value,
  // including the three run flags the user had on.
  Proyecto nuevo = ProyectoNuevo();
  struct {
    const char* archivo;
    const char* titulo;
    const char* subtitulo;
    float extension[4];  // Xmin, Xmax, Ymin, Ymax
  } casos[] = {
      {"red_0.ALS", "Nuevo Proyecto", "Alcantarillado Sanitario", {0, 800, 0, 600}},
      {"red_1.ALS", "Nuevo Proyecto", "Alcantarillado Sanitario", {0, 800, 0, 600}},
      {"red_2.ALS", "Camino Viejo Ñandú", "Red secundaria", {-10.5f, 950, -20, 700}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.archivo);
    Proyecto p = LeerBytes(Leer(caso.archivo));
    const DatosGenerales& g = p.Generales;
    EXPECT_EQ(g.Titulo, caso.titulo);
    EXPECT_EQ(g.Subtitulo, caso.subtitulo);
    EXPECT_FLOAT_EQ(g.ConsumoPorHabitante, 180.5f);
    EXPECT_FLOAT_EQ(g.AporteConexionesErradas, 0.2f);
    EXPECT_FLOAT_EQ(g.AporteInfiltracion, 0.125f);
    EXPECT_FLOAT_EQ(g.NManning, kManning);
    EXPECT_FLOAT_EQ(g.ProfundidadMinima, 1.3f);
    EXPECT_FLOAT_EQ(g.FuerzaArrastreMinima, 0.15f);
    EXPECT_FLOAT_EQ(g.VelocidadMinima, 0.6f);
    EXPECT_EQ(g.DensidadPoblacion, kDensidad);
    EXPECT_FLOAT_EQ(g.AnchoCamara, 1.5f);
    EXPECT_FLOAT_EQ(g.CaidaBatea, 0.03f);
    EXPECT_EQ(p.PlanoXmin, caso.extension[0]);
    EXPECT_EQ(p.PlanoXmax, caso.extension[1]);
    EXPECT_EQ(p.PlanoYmin, caso.extension[2]);
    EXPECT_EQ(p.PlanoYmax, caso.extension[3]);

    EXPECT_EQ(g.FormulasMayoracion, (std::array<bool, kFormulasMayoracion>{}));
    EXPECT_EQ(g.CoeficienteRetorno, 0);
    EXPECT_EQ(g.ContribucionIndustrial, 0);
    EXPECT_EQ(g.ContribucionComercial, 0);
    EXPECT_EQ(g.ContribucionInstitucional, 0);
    EXPECT_FLOAT_EQ(g.ProfundidadHidraulicaMaxima, 0.85f);
    EXPECT_EQ(g.ImagenFondo, "");
    EXPECT_TRUE(p.TablaDiametros == nuevo.TablaDiametros);
    EXPECT_EQ(g.DiametroMinimo, 8);
    EXPECT_EQ(g.AcumularCaudales, 0);
    EXPECT_TRUE(p.IgnorarRestricciones && p.DiametrosMinimos && p.Verificando);
  }
}

TEST(ArchivoSanitarioAnterior, NombreDeLaFormula) {
  const std::string original = Leer("red_33.ALS");
  struct {
    const char* nombre;
    int formula;  // -1: none
  } casos[] = {
      {"HARMON", kHarmon},   {"BABBIT", kBabbit},         {"FLORES", kFlores},
      {"ANGELES", kLosAngeles}, {"TCHOBAN", kTchobanoglous}, {"Harmon", -1},
      {"LOS ANGELES", -1},   {"", -1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    std::string bytes = original;
    std::string antes = "\"ANGELES\"";
    bytes.replace(bytes.find(antes), antes.size(), "\"" + std::string(caso.nombre) + "\"");
    Proyecto p = LeerBytes(bytes);
    for (int f = 0; f < kFormulasMayoracion; ++f)
      EXPECT_EQ(p.Generales.FormulasMayoracion[f], f == caso.formula) << "fórmula " << f;
  }
}

TEST(ArchivoSanitarioAnterior, ArchivoCortadoDentroDeLasTablas) {
  // As stored: cut inside the second segment, after 3 + 31 + 10 lines.
  {
    LectorRegistros r(Leer("red_1_cortado.ALS"));
    Proyecto p = ProyectoNuevo();
    try {
      LeerVersionSanitariaAnterior(r.Linea(), r, p);
      ADD_FAILURE() << "no ErrorLectura";
    } catch (const ErrorLectura& e) {
      EXPECT_EQ(e.Linea(), 45);
    }
  }
  // Every layout cut just after the line of `tras`: inside the chambers, or the pipe rows.
  struct {
    const char* archivo;
    const char* tras;
  } casos[] = {
      {"red_0.ALS", "3002"},  {"red_1.ALS", "3002"},   {"red_2.ALS", "3002"},
      {"red_33.ALS", "3002"}, {"red_34.ALS", "3002"},  {"red_34b.ALS", "3002"},
      {"red_35.ALS", "3002"}, {"red_35.ALS", "Ñ3"},    {"red_34.ALS", "7.75"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.archivo) + " tras " + caso.tras);
    std::string bytes = SinCr(Leer(caso.archivo));
    std::string linea = Utf8ACp1252(std::string("\n") + caso.tras + "\n");
    std::size_t corte = bytes.find(linea);
    ASSERT_NE(corte, std::string::npos);
    bytes.resize(corte + linea.size());
    int lineas = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    LectorRegistros r(bytes);
    Proyecto p = ProyectoNuevo();
    try {
      LeerVersionSanitariaAnterior(r.Linea(), r, p);
      ADD_FAILURE() << "no ErrorLectura";
    } catch (const ErrorLectura& e) {
      EXPECT_EQ(e.Linea(), lineas + 1);
    }
  }
}

TEST(ArchivoSanitarioAnterior, SoloLasSieteVersionesAnterioresTienenLector) {
  for (const char* version : {"Deruz Ivozoz 35c", "Deruz Ivozoz 35b", "Deruz Ivozoz 3",
                              "deruz ivozoz 2", "Deruz Ivozoz 2 ", "Vadid Everizo 2", ""}) {
    SCOPED_TRACE(version);
    LectorRegistros r(Leer("red_2.ALS"));
    r.Linea();
    Proyecto p = ProyectoNuevo();
    EXPECT_FALSE(LeerVersionSanitariaAnterior(version, r, p));
    EXPECT_EQ(r.LineaActual(), 2);
    EXPECT_EQ(p.Generales.Titulo, "Nuevo Proyecto");
  }
}

// --- Through the open command: conversion, save, notice --------------------------------

struct Entorno {
  InteraccionGuion ui;
  Sesion s{Variante::Sanitario, ui};
  bool configurada = (ConfigurarPrograma(s), true);
  Entorno() {
    s.DiametrosComerciales = DiametrosIncorporados(false);
    // A user whose decimal separator is the comma: labels made from numbers keep the period.
    s.SeparadorDecimal = ',';
    NuevoProyecto(s);
  }
};

void Copiar(const std::string& archivo, const std::string& destino) {
  std::ofstream(destino, std::ios::binary) << Leer(archivo);
}

std::string AvisoEsperado(const std::string& version) {
  std::string comienzo =
      "El archivo fue generado con una versión anterior del sistema.\n"
      "Cauzal ha interpretado correctamente los datos, pero es\n";
  if (version == "Deruz Ivozoz 2")
    return comienzo +
           "necesario que revise tanto los DATOS GENERALES como las\n"
           "Tablas de CAMARAS y TRAMOS para suministrar los nuevos \n"
           "parámetros de esta versión.\n";
  if (version == "Deruz Ivozoz" || version == "Deruz Ivozoz 1")
    return comienzo +
           "necesario que se suministren las coordenadas de las\n"
           "cámaras si se desea generar el borrador del plano o \n"
           "calcular automáticamente las longitudes.\n";
  return "";
}

TEST(ArchivoSanitarioAnterior, SeAbreSeConvierteYSeReabreComoActual) {
  for (const char* archivo : kArchivos) {
    SCOPED_TRACE(archivo);
    CarpetaTemporal dir;
    Copiar(archivo, dir / "red.ALS");
    for (const char* imagen : {"FONDO.BMP", "Plano Base.bmp"}) std::ofstream(dir / imagen) << "BM";
    const std::string version = Leer(archivo).substr(0, Leer(archivo).find('\r'));
    Entorno e;
    e.ui.respuestas = {Respuesta::Si};  // save the conversion at once
    ASSERT_EQ(AbrirProyecto(e.s, dir / "red"), Resultado::Completado);
    const Proyecto& p = e.s.proyecto;
    EXPECT_EQ(p.VersionArchivo, version);
    EXPECT_FALSE(p.ProyectoModificado);
    // Trench widths from the nominal diameters: 10 in and 8 in.
    EXPECT_FLOAT_EQ(p.TablaTramos(1, ts::k16AnchoExcavacion), 0.26f);
    EXPECT_FLOAT_EQ(p.TablaTramos(2, ts::k16AnchoExcavacion), 0.21f);
    EXPECT_FLOAT_EQ(p.RadioCamaras, (p.PlanoXmax - p.PlanoXmin) / 100);

    // The save question, the summary, then the notice of the three oldest versions.
    std::string aviso = AvisoEsperado(version);
    ASSERT_EQ(e.ui.mostrados.size(), aviso.empty() ? 2u : 3u);
    EXPECT_EQ(e.ui.mostrados[0].titulo, "Grabar Proyecto");
    EXPECT_NE(e.ui.mostrados[1].texto.find("Revisión: " + version + "\n"), std::string::npos);
    if (!aviso.empty()) {
      EXPECT_EQ(e.ui.mostrados[2].texto, aviso);
      EXPECT_EQ(e.ui.mostrados[2].titulo, "Archivo de versión anterior");
      EXPECT_EQ(e.ui.mostrados[2].icono, Icono::Informacion);
    }

    std::string error;
    std::string grabado = LeerArchivoCompleto(dir / "red.ALS", error).value_or("");
    EXPECT_EQ(grabado, EscribirVersion35c(p));
    ASSERT_EQ(grabado.substr(0, 18), "Deruz Ivozoz 35c\r\n");

    // Opened again: the current version, no question, no notice, the same project.
    Entorno otra;
    ASSERT_EQ(AbrirProyecto(otra.s, dir / "red"), Resultado::Completado);
    const Proyecto& q = otra.s.proyecto;
    EXPECT_EQ(q.VersionArchivo, "Deruz Ivozoz 35c");
    EXPECT_EQ(otra.ui.mostrados.size(), 1u);
    EXPECT_TRUE(q.TablaTramos == p.TablaTramos);
    EXPECT_TRUE(q.TablaCamaras == p.TablaCamaras);
    EXPECT_TRUE(q.TablaDiametros == p.TablaDiametros);
    EXPECT_EQ(q.NombresCamaras, p.NombresCamaras);
    EXPECT_EQ(EscribirVersion35c(q), grabado);
  }
}

}  // namespace
}  // namespace cauzal
