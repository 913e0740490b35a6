/*
 * Tests the readers of the seven older pluvial layouts against generated fixtures in which every
 * stored value encodes its own position. Each fixture is read from its version line through
 * LeerVersionPluvialAnterior into a project prepared as an open would prepare it. The tests then
 * check that each value lands in its column, that whatever a layout lacks keeps its new-project
 * value and that the whole file was consumed. Further tests convert each older file through the
 * current writer and reader, cut the files short to check the reported line and confirm which
 * version tags have a reader and a notice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/archivo_pluvial.h"
#include "model/archivo_pluvial_anterior.h"
#include "model/archivos.h"
#include "model/referencias.h"

// The fixtures come from tests/datos/generar_anteriores.py: every value tells where it
// belongs (segment s, column c: s*100 + c; chamber j, column c: j*1000 + c; rain value k:
// 500.5 + k), the diameters are 10 and 8 in, the chamber numbers 17, 27 and 37.5.

namespace cauzal {
namespace {

const std::string kDatos = std::string(CAUZAL_FUENTES) + "/tests/datos/";
// The value every fixture stores as the general Manning n. The reader also places it in each
// segment's Manning column, which the fixtures do not fill.
constexpr float kManning = 0.014f;  // the general Manning n of every fixture

// Reads a fixture from the data folder; a failed read is reported as a test failure and yields an
// empty string, so the test goes on and fails at its own checks.
std::string Leer(const std::string& archivo) {
  std::string error;
  auto bytes = LeerArchivoCompleto(kDatos + archivo, error);
  EXPECT_TRUE(bytes) << archivo << ": " << error;
  return bytes.value_or("");
}

// The project the open prepares before the reader: new, with the radius left at 0 and,
// as if the user had them on, the three run flags set.
Proyecto ProyectoNuevo() {
  Proyecto p;
  // Set before NuevoProyecto; the tests of the oldest layouts expect them to stay true, so
  // NuevoProyecto leaves them as they are.
  p.IgnorarRestricciones = p.DiametrosMinimos = p.Verificando = true;
  NuevoProyecto(p, DiametrosIncorporados(false), false);
  // Zero stands for a radius not yet known; the open derives it afterwards from the plan extents
  // when still zero.
  p.RadioCamaras = 0;
  return p;
}

// Consumes the version line, then dispatches on it; every reader must stop exactly at the end of
// the file, or the check reports where it stopped.
Proyecto LeerBytes(const std::string& bytes) {
  LectorRegistros r(bytes);
  std::string version = r.Linea();
  Proyecto p = ProyectoNuevo();
  EXPECT_TRUE(LeerVersionPluvialAnterior(version, r, p)) << version;
  EXPECT_TRUE(r.FinArchivo()) << version << ": left unread from line " << r.LineaActual();
  return p;
}

Proyecto LeerAnterior(const std::string& archivo) { return LeerBytes(Leer(archivo)); }

// Field-by-field comparison of everything the older files or the current format can hold; the
// tables are compared with their own equality operator.
void ExpectMismoProyecto(const Proyecto& a, const Proyecto& b) {
  EXPECT_TRUE(a.TablaTramos == b.TablaTramos);
  EXPECT_TRUE(a.TablaCamaras == b.TablaCamaras);
  EXPECT_TRUE(a.TablaDiametros == b.TablaDiametros);
  EXPECT_EQ(a.NombresCamaras, b.NombresCamaras);
  EXPECT_EQ(a.CurvaLluvia, b.CurvaLluvia);
  const DatosGenerales &g = a.Generales, &h = b.Generales;
  EXPECT_EQ(g.Titulo, h.Titulo);
  EXPECT_EQ(g.Subtitulo, h.Subtitulo);
  EXPECT_EQ(g.CoeficienteImpermeabilidad, h.CoeficienteImpermeabilidad);
  EXPECT_EQ(g.ProfundidadMinima, h.ProfundidadMinima);
  EXPECT_EQ(g.FuerzaArrastreMinima, h.FuerzaArrastreMinima);
  EXPECT_EQ(g.VelocidadMinima, h.VelocidadMinima);
  EXPECT_EQ(g.VelocidadMaxima, h.VelocidadMaxima);
  EXPECT_EQ(g.ProfundidadHidraulicaMaxima, h.ProfundidadHidraulicaMaxima);
  EXPECT_EQ(g.FormulaTiempoEntrada, h.FormulaTiempoEntrada);
  EXPECT_EQ(g.CoeficienteRetardo, h.CoeficienteRetardo);
  EXPECT_EQ(g.ConstanteVSuperficial, h.ConstanteVSuperficial);
  EXPECT_EQ(g.AnchoCamara, h.AnchoCamara);
  EXPECT_EQ(g.CaidaBatea, h.CaidaBatea);
  EXPECT_EQ(g.NManning, h.NManning);
  EXPECT_EQ(g.DiametroMinimo, h.DiametroMinimo);
  EXPECT_EQ(g.TcMinimoInicial, h.TcMinimoInicial);
  EXPECT_EQ(g.TcMinimoNoInicial, h.TcMinimoNoInicial);
  EXPECT_EQ(g.TcMaximo, h.TcMaximo);
  EXPECT_EQ(g.TeMinimo, h.TeMinimo);
  EXPECT_EQ(g.AcumularCaudales, h.AcumularCaudales);
  EXPECT_EQ(g.ImagenFondo, h.ImagenFondo);
  EXPECT_EQ(g.FondoXi, h.FondoXi);
  EXPECT_EQ(g.FondoYi, h.FondoYi);
  EXPECT_EQ(g.FondoXf, h.FondoXf);
  EXPECT_EQ(g.FondoYf, h.FondoYf);
  EXPECT_EQ(a.PlanoXmin, b.PlanoXmin);
  EXPECT_EQ(a.PlanoXmax, b.PlanoXmax);
  EXPECT_EQ(a.PlanoYmin, b.PlanoYmin);
  EXPECT_EQ(a.PlanoYmax, b.PlanoYmax);
  EXPECT_EQ(a.RadioCamaras, b.RadioCamaras);
  EXPECT_EQ(a.IgnorarRestricciones, b.IgnorarRestricciones);
  EXPECT_EQ(a.DiametrosMinimos, b.DiametrosMinimos);
  EXPECT_EQ(a.Verificando, b.Verificando);
  EXPECT_EQ(a.VerFondo, b.VerFondo);
}

const char* const kArchivos[] = {"red_0.ALP",  "red_1.ALP",  "red_2.ALP",  "red_3.ALP",
                                 "red_33.ALP", "red_34.ALP", "red_34b.ALP"};

// Expected values, traced. Segment 2, column 13 gives 213. Chamber 3, column 2 gives 3002. Rain
// value 1 gives 501.5. Exceptions: the diameter column (10 or 8 in), the Manning column, and
// columns a layout lacks, which stay 0.
TEST(ArchivoPluvialAnterior, CadaValorLlegaASuColumna) {
  const std::vector<float> kNumeros = {17, 27, 37.5f};
  struct {
    const char* archivo;
    // Columns past it are absent from that layout and stay zero.
    int ultimaColumna;    // last segment column the layout fills
    int columnaFaltante;  // segment column the layout lacks (stays 0), 0 = none
    // Chamber columns the layout stores; all others stay zero.
    std::vector<int> columnasCamara;
    // Chamber labels expected after reading; they are the text of the chamber numbers, or 1, 2 and
    // 3 when the layout has no number column.
    std::vector<std::string> etiquetas;
    // How many rain-curve values the file stores; the rest stay zero.
    int valoresCurva;
  } casos[] = {
      {"red_0.ALP", 37, 12, {2, 3, 4}, {"1", "2", "3"}, 3},
      {"red_1.ALP", 37, 12, {1, 2, 3, 4}, {"17", "27", "37.5"}, 120},
      {"red_2.ALP", 38, 12, {1, 2, 3, 4, 5, 6}, {"17", "27", "37.5"}, 120},
      {"red_3.ALP", 38, 12, {1, 2, 3, 4, 5, 6}, {"17", "27", "37.5"}, 5},
      {"red_33.ALP", 39, 0, {1, 2, 3, 4, 5, 6, 7}, {"17", "27", "37.5"}, 7},
      {"red_34.ALP", 39, 0, {1, 2, 3, 4, 5, 6, 7}, {"17", "27", "37.5"}, 120},
      {"red_34b.ALP", 39, 0, {1, 2, 3, 4, 5, 6, 7}, {"17", "27", "37.5"}, 120},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.archivo);
    Proyecto p = LeerAnterior(caso.archivo);
    ASSERT_EQ(p.NumTramos(), 2);
    ASSERT_EQ(p.NumCamaras(), 3);
    for (int s = 1; s <= 2; ++s) {
      for (int c = 1; c <= tramo::kColumnas; ++c) {
        float esperado = static_cast<float>(s * 100 + c);
        if (c == tramo::k07Diametro) esperado = s == 1 ? 10 : 8;
        else if (c == tramo::k08Manning) esperado = kManning;
        else if (c == caso.columnaFaltante || c > caso.ultimaColumna) esperado = 0;
        EXPECT_EQ(p.TablaTramos(s, c), esperado) << "tramo " << s << ", columna " << c;
      }
    }
    for (int j = 1; j <= 3; ++j) {
      for (int c = 1; c <= camara::kColumnas; ++c) {
        bool leida = std::find(caso.columnasCamara.begin(), caso.columnasCamara.end(), c) !=
                     caso.columnasCamara.end();
        float esperado = leida ? static_cast<float>(j * 1000 + c) : 0;
        // When the number column is absent, each chamber is numbered by its position: chamber 2
        // gets 2.
        if (c == camara::k01Numero) esperado = leida ? kNumeros[j - 1] : static_cast<float>(j);
        EXPECT_EQ(p.TablaCamaras(j, c), esperado) << "cámara " << j << ", columna " << c;
      }
    }
    EXPECT_EQ(p.NombresCamaras, caso.etiquetas);
    for (int k = 1; k <= kValoresCurva; ++k) {
      float esperado = k <= caso.valoresCurva ? 500.5f + k : 0;
      EXPECT_EQ(p.CurvaLluvia[k - 1], esperado) << "lluvia " << k;
    }
  }
}

// The four oldest layouts keep plan extents only from the second version on; the first two fall
// back to the new-project 0 to 800 by 0 to 600.
TEST(ArchivoPluvialAnterior, DatosGeneralesDeLasCuatroVersionesMasAntiguas) {
  // Manning n comes fourth in their first record; what they lack keeps the new-project
  // value, including the three run flags the user had on.
  Proyecto nuevo = ProyectoNuevo();
  struct {
    const char* archivo;
    const char* titulo;
    const char* subtitulo;
    float extension[4];  // Xmin, Xmax, Ymin, Ymax
  } casos[] = {
      {"red_0.ALP", "Nuevo Proyecto", "Alcantarillado Pluvial", {0, 800, 0, 600}},
      {"red_1.ALP", "Nuevo Proyecto", "Alcantarillado Pluvial", {0, 800, 0, 600}},
      {"red_2.ALP", "Población Sur — etapa 1", "Colector de la Avenida",
       {-10.5f, 950, -20.25f, 720}},
      {"red_3.ALP", "Camino Viejo Ñandú", "Red secundaria", {-10.5f, 950, -20.25f, 720}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.archivo);
    Proyecto p = LeerAnterior(caso.archivo);
    const DatosGenerales& g = p.Generales;
    EXPECT_EQ(g.Titulo, caso.titulo);
    EXPECT_EQ(g.Subtitulo, caso.subtitulo);
    EXPECT_FLOAT_EQ(g.CoeficienteImpermeabilidad, 0.71f);
    EXPECT_FLOAT_EQ(g.NManning, kManning);
    EXPECT_FLOAT_EQ(g.ProfundidadMinima, 1.35f);
    EXPECT_FLOAT_EQ(g.FuerzaArrastreMinima, 0.15f);
    EXPECT_FLOAT_EQ(g.VelocidadMinima, 0.65f);
    EXPECT_FLOAT_EQ(g.AnchoCamara, 1.25f);
    EXPECT_FLOAT_EQ(g.CaidaBatea, 0.07f);
    EXPECT_EQ(p.PlanoXmin, caso.extension[0]);
    EXPECT_EQ(p.PlanoXmax, caso.extension[1]);
    EXPECT_EQ(p.PlanoYmin, caso.extension[2]);
    EXPECT_EQ(p.PlanoYmax, caso.extension[3]);

    // Fields those layouts lack keep the new-project values.
    EXPECT_EQ(g.VelocidadMaxima, 3);
    EXPECT_FLOAT_EQ(g.ProfundidadHidraulicaMaxima, 0.85f);
    EXPECT_EQ(g.FormulaTiempoEntrada, "");
    EXPECT_EQ(g.ImagenFondo, "");
    EXPECT_EQ(g.FondoXf, 0);
    EXPECT_EQ(g.DiametroMinimo, 10);
    EXPECT_EQ(g.AcumularCaudales, 0);
    EXPECT_TRUE(p.TablaDiametros == nuevo.TablaDiametros);
    EXPECT_TRUE(p.IgnorarRestricciones && p.DiametrosMinimos && p.Verificando);
    EXPECT_EQ(p.VerFondo, -1);
    EXPECT_EQ(p.RadioCamaras, 0);  // the open derives it from the extents
  }
}

// The three intermediate layouts carry the time-of-entry formula, the image name and the diameter
// table. They store the run flags, unlike the oldest layouts: Verificando comes back false
// although it started true.
TEST(ArchivoPluvialAnterior, Versiones33a34b) {
  Proyecto nuevo = ProyectoNuevo();
  using Filas = std::vector<std::pair<float, float>>;
  struct {
    const char* archivo;
    const char* titulo;
    const char* imagen;
    float esquinas[4];  // Xi, Yi, Xf, Yf
    // Nominal and internal sizes, in the file's order.
    Filas diametros;    // empty: the new-project table
    int acumular;
    float diametroMinimo;
    // A stored radius of 0 is left for the open to derive.
    float radio;
  } casos[] = {
      {"red_33.ALP", "Loteo Las Acacias", "", {0, 0, 0, 0}, {}, 0, 10, 0},
      // An image without stored corners spans the plan extents.
      {"red_34.ALP", "Villa Ñuñoa", "Plano Base.bmp", {-10.5f, -20.25f, 950, 720},
       {{6, 6.25f}, {15, 15.5f}, {18, 18.75f}}, 1, 12, 7.5f},
      // Stored as Xi, Xf, Yi, Yf; the file ends after the first trailing value.
      {"red_34b.ALP", "Parque Industrial", "FONDO.BMP", {5.5f, 10.25f, 900.5f, 650.75f},
       {{21, 20.5f}, {24, 23.25f}}, 1, 10, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.archivo);
    Proyecto p = LeerAnterior(caso.archivo);
    const DatosGenerales& g = p.Generales;
    EXPECT_EQ(g.Titulo, caso.titulo);
    EXPECT_FLOAT_EQ(g.CoeficienteImpermeabilidad, 0.71f);
    EXPECT_FLOAT_EQ(g.ProfundidadMinima, 1.35f);
    EXPECT_FLOAT_EQ(g.FuerzaArrastreMinima, 0.15f);
    EXPECT_FLOAT_EQ(g.VelocidadMinima, 0.65f);
    EXPECT_FLOAT_EQ(g.VelocidadMaxima, 3.5f);
    EXPECT_FLOAT_EQ(g.ProfundidadHidraulicaMaxima, 0.82f);
    EXPECT_EQ(g.FormulaTiempoEntrada, "KERBY");
    EXPECT_FLOAT_EQ(g.CoeficienteRetardo, 0.4f);
    EXPECT_FLOAT_EQ(g.ConstanteVSuperficial, 2.6f);
    EXPECT_FLOAT_EQ(g.AnchoCamara, 1.25f);
    EXPECT_FLOAT_EQ(g.CaidaBatea, 0.07f);
    EXPECT_FLOAT_EQ(g.NManning, kManning);
    EXPECT_EQ(p.PlanoXmin, -10.5f);
    EXPECT_EQ(p.PlanoXmax, 950);
    EXPECT_EQ(p.PlanoYmin, -20.25f);
    EXPECT_EQ(p.PlanoYmax, 720);
    EXPECT_TRUE(p.IgnorarRestricciones);
    EXPECT_FALSE(p.Verificando);
    EXPECT_TRUE(p.DiametrosMinimos);
    EXPECT_EQ(g.ImagenFondo, caso.imagen);
    EXPECT_EQ(g.FondoXi, caso.esquinas[0]);
    EXPECT_EQ(g.FondoYi, caso.esquinas[1]);
    EXPECT_EQ(g.FondoXf, caso.esquinas[2]);
    EXPECT_EQ(g.FondoYf, caso.esquinas[3]);
    if (caso.diametros.empty()) {
      EXPECT_TRUE(p.TablaDiametros == nuevo.TablaDiametros);
    } else {
      Filas leidos;
      for (int d = 1; d <= p.NumDiametros(); ++d)
        leidos.emplace_back(p.TablaDiametros(d, diametro::k01Nominal),
                            p.TablaDiametros(d, diametro::k02Interno));
      EXPECT_EQ(leidos, caso.diametros);
    }
    EXPECT_EQ(g.AcumularCaudales, caso.acumular);
    EXPECT_EQ(g.DiametroMinimo, caso.diametroMinimo);
    EXPECT_EQ(p.RadioCamaras, caso.radio);
    EXPECT_EQ(g.TcMaximo, 20);  // never stored by these versions
    EXPECT_EQ(p.VerFondo, -1);
  }
}

TEST(ArchivoPluvialAnterior, ConvertidoSeGrabaYSeReleeIgual) {
  for (const char* archivo : kArchivos) {
    SCOPED_TRACE(archivo);
    Proyecto p = LeerAnterior(archivo);
    // What the open does after the reader of an older version.
    if (p.RadioCamaras == 0) p.RadioCamaras = (p.PlanoXmax - p.PlanoXmin) / 100;
    AnchosExcavacionDesdeDiametros(p);
    // The widths depend only on the two fixture diameters, so every layout must give the same
    // pair.
    EXPECT_FLOAT_EQ(p.TablaTramos(1, tramo::k13AnchoExcavacion), 0.26f);  // 10 in
    EXPECT_FLOAT_EQ(p.TablaTramos(2, tramo::k13AnchoExcavacion), 0.21f);  // 8 in

    // Written in the current format and read back into a fresh project, which must match field for
    // field and leave no line unread.
    LectorRegistros r(EscribirVersion35(p));
    ASSERT_EQ(r.Linea(), "Vadid Everizo 35b");
    Proyecto releido = ProyectoNuevo();
    LeerVersion35(r, releido);
    EXPECT_TRUE(r.FinArchivo());
    ExpectMismoProyecto(releido, p);
  }
}

// Removing every carriage return must not change what any layout yields.
TEST(ArchivoPluvialAnterior, FinesDeLineaLf) {
  for (const char* archivo : kArchivos) {
    SCOPED_TRACE(archivo);
    std::string lf;
    for (char c : Leer(archivo))
      if (c != '\r') lf += c;
    ExpectMismoProyecto(LeerBytes(lf), LeerAnterior(archivo));
  }
}

TEST(ArchivoPluvialAnterior, ArchivoCortadoDentroDeLasTablas) {
  // The file as stored: cut inside the second segment, after 3 + 36 + 10 lines.
  {
    LectorRegistros r(Leer("red_1_cortado.ALP"));
    ASSERT_EQ(r.Linea(), "Vadid Everizo 1");
    Proyecto p = ProyectoNuevo();
    try {
      LeerVersion1(r, p);
      FAIL() << "no ErrorLectura";
    } catch (const ErrorLectura& e) {
      EXPECT_EQ(e.Linea(), 50);
    }
  }
  // Every layout, cut just after the line of `tras`: inside the chambers, or the diameters.
  struct {
    const char* archivo;
    const char* tras;
  } casos[] = {
      {"red_0.ALP", "3002"},  {"red_1.ALP", "3002"},  {"red_2.ALP", "3002"},
      {"red_3.ALP", "3002"},  {"red_33.ALP", "3002"}, {"red_34.ALP", "3002"},
      {"red_34b.ALP", "3002"}, {"red_34.ALP", "15"},  {"red_34b.ALP", "21"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.archivo) + " tras " + caso.tras);
    std::string bytes = Leer(caso.archivo);
    // Delimited by CR LF on both sides, so the search matches a whole line holding that value and
    // not a longer number that contains it.
    std::string linea = std::string("\r\n") + caso.tras + "\r\n";
    std::size_t corte = bytes.find(linea);
    ASSERT_NE(corte, std::string::npos);
    bytes.resize(corte + linea.size());
    int lineas = 0;
    // Counts the lines kept; the error must name the next line, the first missing one.
    for (char c : bytes) lineas += c == '\n';
    LectorRegistros r(bytes);
    std::string version = r.Linea();
    Proyecto p = ProyectoNuevo();
    try {
      LeerVersionPluvialAnterior(version, r, p);
      // ADD_FAILURE, not FAIL, so one case without an exception does not stop the remaining cases.
      ADD_FAILURE() << "no ErrorLectura";
    } catch (const ErrorLectura& e) {
      EXPECT_EQ(e.Linea(), lineas + 1);
    }
  }
}

// Tags are matched exactly: case, trailing spaces and the two current tags are all refused. The
// refusal consumes nothing beyond the header and leaves the project as new.
TEST(ArchivoPluvialAnterior, SoloLasSieteVersionesAnterioresTienenLector) {
  for (const char* version : {"Vadid Everizo 35b", "Vadid Everizo 35", "Vadid Everizo 4",
                              "vadid everizo 2", "Vadid Everizo 2 ", ""}) {
    SCOPED_TRACE(version);
    LectorRegistros r(Leer("red_2.ALP"));
    r.Linea();
    Proyecto p = ProyectoNuevo();
    EXPECT_FALSE(LeerVersionPluvialAnterior(version, r, p));
    EXPECT_EQ(r.LineaActual(), 2);
    EXPECT_EQ(p.Generales.Titulo, "Nuevo Proyecto");
  }
}

TEST(ArchivoPluvialAnterior, AvisoDeLasCuatroVersionesMasAntiguas) {
  // The bare tag with no number counts as one of the four oldest and gets the notice.
  for (const char* version :
       {"Vadid Everizo", "Vadid Everizo 1", "Vadid Everizo 2", "Vadid Everizo 3"}) {
    Mensaje m = AvisoVersionAnterior(version);
    EXPECT_EQ(m.titulo, "Archivo de versión anterior") << version;
    EXPECT_EQ(m.icono, Icono::Informacion);
    EXPECT_EQ(m.botones, Botones::Aceptar);
    EXPECT_EQ(m.texto,
              "El archivo fue generado con una versión anterior del sistema.\n"
              "Cauzal ha interpretado correctamente los datos, pero es\n"
              "necesario que se suministren los caudales adicionales\n"
              "y las coordenadas de las cámaras si se desea generar\n"
              "el borrador del plano o calcular automáticamente las \n"
              "longitudes. También debe revisar los DATOS GENERALES\n"
              "para suministrar los nuevos parámetros de esta versión.\n");
  }
  // The later tags, and a tag with no reader at all, get an empty text.
  for (const char* version : {"Vadid Everizo 33", "Vadid Everizo 34", "Vadid Everizo 34b",
                              "Vadid Everizo 35", "Vadid Everizo 35b", "Vadid Everizo 4"})
    EXPECT_EQ(AvisoVersionAnterior(version).texto, "") << version;
}

}  // namespace
}  // namespace cauzal
