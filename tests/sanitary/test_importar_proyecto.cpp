// "Importar Sanitario..." in tormen and "Importar Pluvial..." in cloacal: what passes from
// the other program's file, what is refused, and the state the imported project is left in.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "comun/imagenes_prueba.h"
#include "comun/interaccion_guion.h"
#include "model/archivo_pluvial.h"
#include "sanitary/archivo_sanitario.h"
#include "model/archivos.h"
#include "sanitary/importar_proyecto.h"
#include "sanitary/programas.h"
#include "model/referencias.h"

namespace cauzal {
namespace {

using prueba::Escribir;
using prueba::Leer;

using prueba::CarpetaTemporal;
using prueba::InteraccionGuion;
namespace ts = tramo_sanitario;

const std::string kDatos = std::string(CAUZAL_FUENTES) + "/tests/datos/";

// A project file of the current layout as its own program reads it.
Proyecto LeerActual(Variante v, const std::string& archivo) {
  LectorRegistros r(Leer(kDatos + archivo));
  r.Linea();
  Proyecto p(v);
  if (v == Variante::Pluvial) LeerVersion35(r, p);
  else LeerVersion35c(r, p);
  return p;
}

// Every saved segment value tells where it was: segment s, column c -> s*100 + c.
void NumerarTramos(Proyecto& p, int guardadas) {
  for (int s = 1; s <= p.NumTramos(); ++s)
    for (int c = 1; c <= guardadas; ++c) p.TablaTramos(s, c) = static_cast<float>(s * 100 + c);
}

struct Entorno {
  InteraccionGuion ui;
  Sesion s;
  explicit Entorno(Variante v, bool milimetros = false) : s(v, ui) {
    ConfigurarPrograma(s);
    s.DiametrosEnMilimetros = milimetros;
    s.DiametrosComerciales = DiametrosIncorporados(milimetros);
    NuevoProyecto(s);
  }
};

const char* const kExito =
    "El archivo ha sido interpretado exitosamente.\n"
    "Se han importado los datos de las cámaras y los\n"
    "tramos. Debe suministrar los Datos Generales\n"
    "del proyecto.\n";

TEST(ImportarProyecto, SanitarioEnTormen) {
  CarpetaTemporal dir;
  Proyecto origen = LeerActual(Variante::Sanitario, "red_35c.ALS");
  NumerarTramos(origen, ts::kGuardadas);
  // Domestic, industrial, commercial and institutional land of segment 1.
  origen.TablaTramos(1, ts::k04AreaDomestica) = 1;
  origen.TablaTramos(1, ts::k06AreaIndustrial) = 0.5f;
  origen.TablaTramos(1, ts::k07AreaComercial) = 0.25f;
  origen.TablaTramos(1, ts::k08AreaInstitucional) = 0.25f;
  Escribir(dir / "red.ALS", EscribirVersion35c(origen));

  Entorno e(Variante::Pluvial);
  e.ui.archivos = {dir / "red.ALS"};
  ASSERT_EQ(ImportarProyecto(e.s), Resultado::Completado);
  ASSERT_EQ(e.ui.pedidos.size(), 1u);
  EXPECT_EQ(e.ui.pedidos[0].titulo, "Importar Alcantarillado Sanitario");
  EXPECT_EQ(e.ui.pedidos[0].filtro, "Alcantarillado Sanitario (*.ALS)|*.ALS");
  EXPECT_FALSE(e.ui.pedidos[0].grabar);
  EXPECT_EQ(e.s.ArchivoOtroPrograma, dir / "red");

  const Proyecto& p = e.s.proyecto;
  ASSERT_EQ(p.NumTramos(), 2);
  ASSERT_EQ(p.TablaTramos.Columnas(), tramo::kColumnas);
  for (int s = 1; s <= 2; ++s) {
    for (int c = 1; c <= tramo::kColumnas; ++c) {
      if (c == tramo::k04Area) continue;  // below
      float esperado = 0;  // time of concentration and every calculated column
      if (c <= tramo::k03Inicial) esperado = static_cast<float>(s * 100 + c);
      if (c >= tramo::k06Longitud && c <= tramo::k13AnchoExcavacion)
        esperado = static_cast<float>(s * 100 + c + 3);  // length ... trench width
      EXPECT_EQ(p.TablaTramos(s, c), esperado) << "tramo " << s << ", columna " << c;
    }
  }
  EXPECT_EQ(p.TablaTramos(1, tramo::k04Area), 2);
  EXPECT_EQ(p.TablaTramos(2, tramo::k04Area), 204 + 206 + 207 + 208);

  ASSERT_EQ(p.NumCamaras(), origen.NumCamaras());
  for (int k = 1; k <= p.NumCamaras(); ++k)
    for (int c = 1; c <= camara::kGuardadas; ++c)
      EXPECT_EQ(p.TablaCamaras(k, c), origen.TablaCamaras(k, c)) << k << ", " << c;
  EXPECT_EQ(p.NombresCamaras, origen.NombresCamaras);
  EXPECT_TRUE(p.TablaDiametros == origen.TablaDiametros);

  const DatosGenerales& g = p.Generales;
  EXPECT_EQ(g.Titulo, "Colector Sur — Población Ñuñoa");
  EXPECT_EQ(g.Subtitulo, "Alcantarillado Sanitario, etapa 2");
  EXPECT_FLOAT_EQ(g.ProfundidadMinima, 1.3f);
  EXPECT_FLOAT_EQ(g.FuerzaArrastreMinima, 0.15f);
  EXPECT_FLOAT_EQ(g.VelocidadMinima, 0.6f);
  EXPECT_FLOAT_EQ(g.ProfundidadHidraulicaMaxima, 0.8f);
  EXPECT_FLOAT_EQ(g.AnchoCamara, 1.5f);
  EXPECT_FLOAT_EQ(g.CaidaBatea, 0.03f);
  EXPECT_FLOAT_EQ(g.NManning, 0.014f);
  EXPECT_EQ(g.AcumularCaudales, 1);
  EXPECT_EQ(g.FondoXf, 2);
  EXPECT_EQ(g.FondoYi, 3);
  EXPECT_EQ(p.PlanoXmin, -10.5f);
  EXPECT_EQ(p.PlanoYmax, 700);
  EXPECT_TRUE(p.IgnorarRestricciones);
  EXPECT_TRUE(p.DiametrosMinimos);
  EXPECT_FLOAT_EQ(p.RadioCamaras, 9.5f);
  EXPECT_EQ(p.VerFondo, 0);
  // The storm-only data keep their new-project values; the return coefficient (0.85) is
  // not a retardation coefficient.
  EXPECT_EQ(g.CoeficienteRetardo, 0);
  EXPECT_FLOAT_EQ(g.CoeficienteImpermeabilidad, 0.8f);
  EXPECT_EQ(g.VelocidadMaxima, 3);
  EXPECT_EQ(g.FormulaTiempoEntrada, "");
  EXPECT_EQ(g.DiametroMinimo, 10);
  EXPECT_EQ(p.CurvaLluvia, (std::array<float, kValoresCurva>{}));

  EXPECT_TRUE(p.ProyectoModificado);
  EXPECT_EQ(p.ArchivoProyecto, "");
  EXPECT_EQ(p.VersionArchivo, "Vadid Everizo 35b");
  EXPECT_EQ(p.MaxNumeroCamara, 10);
  ASSERT_EQ(e.ui.mostrados.size(), 1u);
  EXPECT_EQ(e.ui.mostrados[0].texto, kExito);
  EXPECT_EQ(e.ui.mostrados[0].titulo, "Importar Sanitario");
  EXPECT_EQ(e.ui.mostrados[0].icono, Icono::Informacion);

  // Saved as a storm project, it opens as one with the same network.
  e.ui.archivos = {dir / "importado.ALP"};
  ASSERT_EQ(GrabarProyecto(e.s, false), Resultado::Completado);
  EXPECT_EQ(e.ui.mostrados.size(), 1u);
  Entorno otra(Variante::Pluvial);
  ASSERT_EQ(AbrirProyecto(otra.s, dir / "importado"), Resultado::Completado);
  EXPECT_TRUE(otra.s.proyecto.TablaTramos == p.TablaTramos);
}

TEST(ImportarProyecto, PluvialEnCloacal) {
  CarpetaTemporal dir;
  Proyecto origen = LeerActual(Variante::Pluvial, "red_35b.ALP");
  NumerarTramos(origen, tramo::kGuardadas);
  origen.CurvaLluvia.fill(55.5f);
  Escribir(dir / "red.ALP", EscribirVersion35(origen));

  Entorno e(Variante::Sanitario);
  ASSERT_EQ(ImportarProyecto(e.s, dir / "red.ALP"), Resultado::Completado);
  EXPECT_TRUE(e.ui.pedidos.empty());
  EXPECT_EQ(e.s.ArchivoOtroPrograma, dir / "red");

  const Proyecto& p = e.s.proyecto;
  ASSERT_EQ(p.NumTramos(), 2);
  ASSERT_EQ(p.TablaTramos.Columnas(), ts::kColumnas);
  for (int s = 1; s <= 2; ++s) {
    for (int c = 1; c <= ts::kColumnas; ++c) {
      float esperado = 0;  // density, the other land uses and every calculated column
      if (c <= ts::k04AreaDomestica) esperado = static_cast<float>(s * 100 + c);
      if (c >= ts::k09Longitud && c <= ts::k16AnchoExcavacion)
        esperado = static_cast<float>(s * 100 + c - 3);  // length ... trench width
      EXPECT_EQ(p.TablaTramos(s, c), esperado) << "tramo " << s << ", columna " << c;
    }
  }
  ASSERT_EQ(p.NumCamaras(), origen.NumCamaras());
  for (int k = 1; k <= p.NumCamaras(); ++k)
    for (int c = 1; c <= camara::kGuardadas; ++c)
      EXPECT_EQ(p.TablaCamaras(k, c), origen.TablaCamaras(k, c)) << k << ", " << c;
  EXPECT_EQ(p.NombresCamaras, origen.NombresCamaras);
  EXPECT_TRUE(p.TablaDiametros == origen.TablaDiametros);

  const DatosGenerales& g = p.Generales;
  EXPECT_EQ(g.Titulo, origen.Generales.Titulo);
  EXPECT_EQ(g.Subtitulo, "Alcantarillado Pluvial, etapa 2");
  EXPECT_FLOAT_EQ(g.ProfundidadMinima, 1.3f);
  EXPECT_FLOAT_EQ(g.FuerzaArrastreMinima, 0.15f);
  EXPECT_FLOAT_EQ(g.VelocidadMinima, 0.6f);
  EXPECT_FLOAT_EQ(g.ProfundidadHidraulicaMaxima, 0.8f);
  EXPECT_FLOAT_EQ(g.AnchoCamara, 1.5f);
  EXPECT_FLOAT_EQ(g.CaidaBatea, 0.03f);
  EXPECT_FLOAT_EQ(g.NManning, 0.015f);
  EXPECT_EQ(g.AcumularCaudales, 1);
  EXPECT_EQ(g.FondoXf, 2);
  EXPECT_EQ(p.PlanoXmax, 950);
  EXPECT_TRUE(p.DiametrosMinimos);
  EXPECT_FLOAT_EQ(p.RadioCamaras, 9.5f);
  EXPECT_EQ(p.VerFondo, 0);
  EXPECT_EQ(g.DiametroMinimo, 8);  // the file has 12
  EXPECT_EQ(g.ConsumoPorHabitante, 0);
  EXPECT_EQ(g.DensidadPoblacion, 0);
  EXPECT_EQ(g.FormulasMayoracion, (std::array<bool, kFormulasMayoracion>{}));

  EXPECT_TRUE(p.ProyectoModificado);
  EXPECT_EQ(p.ArchivoProyecto, "");
  EXPECT_EQ(p.VersionArchivo, "Deruz Ivozoz 35c");
  ASSERT_EQ(e.ui.mostrados.size(), 1u);
  EXPECT_EQ(e.ui.mostrados[0].texto, kExito);
  EXPECT_EQ(e.ui.mostrados[0].titulo, "Importar Pluvial");
}

TEST(ImportarProyecto, SoloLaVersionActualDelOtroPrograma) {
  CarpetaTemporal dir;
  auto conVersion = [](const std::string& archivo, const std::string& version) {
    std::string bytes = Leer(kDatos + archivo);
    return version + bytes.substr(bytes.find('\r'));
  };
  struct {
    Variante programa;
    std::string bytes;
    bool anterior;  // an older version of the other program; else not its file at all
  } casos[] = {
      {Variante::Sanitario, conVersion("red_35b.ALP", "Vadid Everizo 35"), true},
      {Variante::Sanitario, Leer(kDatos + "red_34b.ALP"), true},
      {Variante::Sanitario, Leer(kDatos + "red_33.ALP"), true},
      {Variante::Sanitario, Leer(kDatos + "red_0.ALP"), true},
      {Variante::Sanitario, Leer(kDatos + "red_35c.ALS"), false},
      {Variante::Sanitario, "", false},
      {Variante::Pluvial, conVersion("red_35c.ALS", "Deruz Ivozoz 35b"), true},
      {Variante::Pluvial, Leer(kDatos + "red_35.ALS"), true},
      {Variante::Pluvial, Leer(kDatos + "red_34.ALS"), true},
      {Variante::Pluvial, Leer(kDatos + "red_2.ALS"), true},
      {Variante::Pluvial, Leer(kDatos + "red_0.ALS"), true},
      {Variante::Pluvial, Leer(kDatos + "red_3.ALS"), false},
      {Variante::Pluvial, Leer(kDatos + "red_35b.ALP"), false},
  };
  for (const auto& caso : casos) {
    const bool pluvial = caso.programa == Variante::Pluvial;
    const std::string base = dir / "otro";
    Escribir(base + (pluvial ? ".ALS" : ".ALP"), caso.bytes);
    SCOPED_TRACE(caso.bytes.substr(0, caso.bytes.find('\r')));
    Entorno e(caso.programa);
    AgregarCamara(e.s.proyecto, PropuestaCamara(e.s.proyecto, 1, 2));
    e.s.proyecto.ArchivoProyecto = "/previo/proyecto";
    e.s.proyecto.ProyectoModificado = false;
    e.ui.archivos = {base};
    EXPECT_EQ(ImportarProyecto(e.s), Resultado::Error);
    EXPECT_EQ(e.s.proyecto.NumCamaras(), 1);
    EXPECT_EQ(e.s.proyecto.ArchivoProyecto, "/previo/proyecto");
    ASSERT_EQ(e.ui.mostrados.size(), 1u);
    const Mensaje& m = e.ui.mostrados[0];
    std::string esperado =
        caso.anterior
            ? "El archivo " + base + " contiene datos de una versión \nanterior de Cauzal. " +
                  "Debe convertirlo con el \nmódulo " + (pluvial ? "Sanitario" : "Pluvial") +
                  " antes de importarlo\n"
            : "El archivo " + base + " no contiene datos de Cauzal";
    EXPECT_EQ(m.texto, esperado);
    EXPECT_EQ(m.titulo, "");
    EXPECT_EQ(m.icono, Icono::Informacion);
  }
}

TEST(ImportarProyecto, ArchivoCortadoOInexistente) {
  CarpetaTemporal dir;
  std::string bytes = Leer(kDatos + "red_35c.ALS");
  Escribir(dir / "cortado.ALS", bytes.substr(0, bytes.find("C-3")));
  for (const char* nombre : {"cortado", "falta"}) {
    SCOPED_TRACE(nombre);
    Entorno e(Variante::Pluvial);
    AgregarCamara(e.s.proyecto, PropuestaCamara(e.s.proyecto, 1, 2));
    e.s.proyecto.ProyectoModificado = false;
    EXPECT_EQ(ImportarProyecto(e.s, dir / nombre), Resultado::Error);
    EXPECT_EQ(e.s.proyecto.NumCamaras(), 1);
    ASSERT_EQ(e.ui.mostrados.size(), 1u);
    EXPECT_EQ(e.ui.mostrados[0].texto.rfind("No se pudo leer el archivo " + (dir / nombre), 0),
              0u)
        << e.ui.mostrados[0].texto;
    EXPECT_EQ(e.ui.mostrados[0].titulo, "Importar Sanitario");
  }
}

TEST(ImportarProyecto, CambiosSinGrabarYDialogoCancelado) {
  CarpetaTemporal dir;
  Escribir(dir / "red.ALP", Leer(kDatos + "red_35b.ALP"));
  Entorno e(Variante::Sanitario);
  AgregarCamara(e.s.proyecto, PropuestaCamara(e.s.proyecto, 1, 2));  // modified
  e.s.ArchivoOtroPrograma = dir / "anterior";

  // Cancel at the question: no dialog.
  e.ui.respuestas = {Respuesta::Cancelar};
  e.ui.archivos = {dir / "red.ALP"};
  EXPECT_EQ(ImportarProyecto(e.s), Resultado::Cancelado);
  ASSERT_EQ(e.ui.mostrados.size(), 1u);
  EXPECT_EQ(e.ui.mostrados[0].texto, "Se han realizado cambios, desea grabar el proyecto?");
  EXPECT_EQ(e.ui.mostrados[0].botones, Botones::SiNoCancelar);
  EXPECT_TRUE(e.ui.pedidos.empty());

  // No, then the dialog is cancelled: nothing changes, the last path stays.
  e.ui.respuestas = {Respuesta::No};
  e.ui.archivos = {std::nullopt};
  EXPECT_EQ(ImportarProyecto(e.s), Resultado::Cancelado);
  EXPECT_EQ(e.ui.pedidos.size(), 1u);
  EXPECT_EQ(e.ui.pedidos[0].rutaInicial, dir / "anterior");
  EXPECT_EQ(e.s.ArchivoOtroPrograma, dir / "anterior");
  EXPECT_EQ(e.s.proyecto.NumCamaras(), 1);
  EXPECT_TRUE(e.s.proyecto.ProyectoModificado);

  // No, and a file: the changed project is replaced without being saved.
  e.ui.respuestas = {Respuesta::No};
  e.ui.archivos = {dir / "red.ALP"};
  EXPECT_EQ(ImportarProyecto(e.s), Resultado::Completado);
  EXPECT_EQ(e.s.proyecto.NumCamaras(), 3);
}

TEST(ImportarProyecto, ImagenDeFondo) {
  CarpetaTemporal dir;
  std::filesystem::create_directories(dir / "otra");
  Proyecto origen = LeerActual(Variante::Sanitario, "red_35c.ALS");
  origen.Generales.ImagenFondo = "FONDO.BMP";
  Escribir(dir / "con.ALS", EscribirVersion35c(origen));
  origen.Generales.ImagenFondo = "FALTA.BMP";
  Escribir(dir / "sin.ALS", EscribirVersion35c(origen));
  Escribir(dir / "FONDO.BMP", prueba::BmpDePrueba());

  // Beside the imported file: found, and the first save elsewhere takes a copy along.
  Entorno e(Variante::Pluvial);
  ASSERT_EQ(ImportarProyecto(e.s, dir / "con"), Resultado::Completado);
  EXPECT_EQ(e.s.proyecto.ArchivoFondo, dir / "FONDO.BMP");
  EXPECT_EQ(e.ui.mostrados.size(), 1u);
  e.ui.archivos = {dir / "otra/nuevo.ALP"};
  ASSERT_EQ(GrabarProyecto(e.s, false), Resultado::Completado);
  EXPECT_EQ(e.s.proyecto.Generales.ImagenFondo, "FONDO.BMP");
  EXPECT_EQ(Leer(dir / "otra/FONDO.BMP"), prueba::BmpDePrueba());
  EXPECT_EQ(e.ui.mostrados.size(), 1u);  // no warning from the save

  // Not found: a warning before the success message, and the import goes on.
  Entorno f(Variante::Pluvial);
  ASSERT_EQ(ImportarProyecto(f.s, dir / "sin"), Resultado::Completado);
  ASSERT_EQ(f.ui.mostrados.size(), 2u);
  EXPECT_EQ(f.ui.mostrados[0].texto, "No se encontró la imagen de Fondo\n[FALTA.BMP]\n");
  EXPECT_EQ(f.ui.mostrados[0].icono, Icono::Exclamacion);
  EXPECT_EQ(f.ui.mostrados[1].titulo, "Importar Sanitario");
  EXPECT_EQ(f.s.proyecto.ArchivoFondo, "");
  EXPECT_EQ(f.s.proyecto.NumTramos(), 2);
}

TEST(ImportarProyecto, DiametroMinimoEnLaUnidadDelPrograma) {
  struct {
    Variante programa;
    const char* archivo;
    bool milimetros;
    float diametroMinimo;
  } casos[] = {
      {Variante::Pluvial, "red_35c.ALS", false, 10},
      {Variante::Pluvial, "red_35c.ALS", true, 250},
      {Variante::Sanitario, "red_35b.ALP", false, 8},
      {Variante::Sanitario, "red_35b.ALP", true, 200},
  };
  for (const auto& caso : casos) {
    Entorno e(caso.programa, caso.milimetros);
    ASSERT_EQ(ImportarProyecto(e.s, kDatos + caso.archivo), Resultado::Completado);
    EXPECT_EQ(e.s.proyecto.Generales.DiametroMinimo, caso.diametroMinimo)
        << caso.archivo << (caso.milimetros ? " mm" : " pulg");
  }
}

}  // namespace
}  // namespace cauzal
