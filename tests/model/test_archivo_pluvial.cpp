/*
 * Tests that open, save, convert and reject pluvial project files, on disk and in memory. Each
 * test copies the fixtures into a temporary folder, builds a session through Entorno and drives
 * AbrirProyecto or GrabarProyecto. It then checks the project fields, the bytes written, the
 * messages shown by the scripted interface and the completion callback. The scripted interface
 * answers prompts from queued responses and chosen files, and records every message and file
 * request for the assertions. EscribirVersion35, LeerVersion35 and AnchosExcavacionDesdeDiametros
 * are also exercised directly, without a session.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "comun/imagenes_prueba.h"
#include "comun/interaccion_guion.h"
#include "model/archivo_pluvial.h"
#include "model/archivo_pluvial_anterior.h"
#include "model/archivos.h"
#include "model/comandos_archivo.h"
#include "model/referencias.h"

namespace cauzal {
namespace {

using prueba::Escribir;
using prueba::Leer;

using prueba::CarpetaTemporal;
using prueba::InteraccionGuion;

// Built from the source-root macro. Tests only read this fixture and write copies into temporary
// folders, because a save rewrites the file it opened.
const std::string kFixture = std::string(CAUZAL_FUENTES) + "/tests/datos/red_35b.ALP";

// Pluvial session wired to a scripted interface; completados collects every path the session
// reports as completed through AlCompletarArchivo.
struct Entorno {
  // Declared before s so it is constructed first: the session is built holding this interface.
  InteraccionGuion ui;
  Sesion s{Variante::Pluvial, ui};
  std::vector<std::string> completados;
  Entorno() {
    s.DiametrosComerciales = DiametrosIncorporados(false);
    // The lambda captures this, so an Entorno must stay where it was built; a copy or move would
    // leave the callback writing into the old object.
    s.AlCompletarArchivo = [this](const std::string& r) { completados.push_back(r); };
    // Runs last, after the diameter list and callback are in place on the session.
    NuevoProyecto(s);
  }
};

TEST(ArchivoPluvial, ProyectoNuevoGrabadoAlMomento) {
  Proyecto p;
  NuevoProyecto(p, DiametrosIncorporados(false), false);
  // Expected text, line by line: the version header, title, subtitle, the general-data records
  // with booleans written as #FALSE#, then the image line left empty and the background corners.
  std::string esperado =
      "Vadid Everizo 35b\r\nNuevo Proyecto\r\nAlcantarillado Pluvial\r\n"
      "0,0,.8,1.2,.12,.75,3\r\n.85,\"\",0,0,1.2,.05,.013\r\n0,800,0,600,#FALSE#,#FALSE#\r\n"
      "#FALSE#\r\n\r\n0,0,0,0\r\n25\r\n";
  // Each built-in diameter becomes a pair of identical integer lines, so the expected text assumes
  // whole-number values with equal nominal and internal sizes.
  for (float d : DiametrosIncorporados(false)) {
    std::string t = std::to_string(static_cast<int>(d));
    esperado += t + "\r\n" + t + "\r\n";
  }
  // An empty rain curve is written as 120 lines of a zero padded by spaces.
  for (int k = 0; k < 120; ++k) esperado += " 0 \r\n";
  // Trailing defaults of a new project. The last value, -1, is the one later tests read back as
  // VerFondo.
  esperado += "0\r\n10\r\n8\r\n10\r\n5\r\n20\r\n5\r\n-1\r\n";
  EXPECT_EQ(EscribirVersion35(p), esperado);
}

// Round trip: every field parsed from the fixture must survive a save unchanged, down to the last
// byte.
TEST(ArchivoPluvial, AbrirYGrabarDevuelveLosMismosBytes) {
  CarpetaTemporal dir;
  std::string original = Leer(kFixture);
  Escribir(dir / "red.ALP", original);
  Entorno e;
  // Opened by the path without extension; the reader adds .ALP, and that bare path is what the
  // callback and the summary title report.
  ASSERT_EQ(AbrirProyecto(e.s, dir / "red"), Resultado::Completado);
  const Proyecto& p = e.s.proyecto;
  EXPECT_EQ(p.Generales.Titulo, "Colector Norte — Villa Ñuñoa");
  EXPECT_EQ(p.NumTramos(), 2);
  EXPECT_EQ(p.NumCamaras(), 3);
  EXPECT_EQ(p.Nombre(1), "C-3");
  EXPECT_EQ(p.Nombre(2), "Cámara 2");
  // Values that mark their own position (segment 2, column 13 holds 213) show that each column
  // lands where it belongs.
  EXPECT_EQ(p.TablaTramos(2, tramo::k13AnchoExcavacion), 213);
  EXPECT_FLOAT_EQ(p.TablaTramos(2, tramo::k19Pendiente), 1.5e-5f);
  EXPECT_EQ(p.TablaTramos(2, tramo::k39Reservada), 239);
  EXPECT_FLOAT_EQ(p.CurvaLluvia[1], 250.5f);
  EXPECT_EQ(p.Generales.FormulaTiempoEntrada, "KERBY");
  EXPECT_FLOAT_EQ(p.PlanoXmin, -10.5f);
  EXPECT_TRUE(p.IgnorarRestricciones);
  EXPECT_TRUE(p.DiametrosMinimos);
  EXPECT_EQ(p.Generales.AcumularCaudales, 1);
  EXPECT_EQ(p.VerFondo, 0);
  EXPECT_EQ(p.MaxNumeroCamara, 10);
  // A fresh open leaves the project unmodified, which is why the next save needs no prompt.
  EXPECT_FALSE(p.ProyectoModificado);
  EXPECT_EQ(e.completados, std::vector<std::string>{dir / "red"});
  ASSERT_EQ(e.ui.mostrados.size(), 1u);  // the summary
  EXPECT_EQ(e.ui.mostrados[0].titulo, dir / "red");
  EXPECT_EQ(e.ui.mostrados[0].texto,
            "Título:  Colector Norte — Villa Ñuñoa\nSubtítulo:  Alcantarillado Pluvial, etapa 2\n"
            "Cámaras:  3\nTramos: 2\n\nRevisión: Vadid Everizo 35b\n");

  ASSERT_EQ(GrabarProyecto(e.s, false), Resultado::Completado);
  EXPECT_EQ(Leer(dir / "red.ALP"), original);
  // The save reports completion as well, so the callback has fired once for the open and once for
  // the save.
  EXPECT_EQ(e.completados.size(), 2u);
}

// The file is stripped of carriage returns and named with a lowercase extension. Both must still
// open, and the save keeps that name and restores CR LF.
TEST(ArchivoPluvial, LeeFinesDeLineaLfYExtensionMinuscula) {
  CarpetaTemporal dir;
  std::string original = Leer(kFixture), lf;
  for (char c : original)
    if (c != '\r') lf += c;
  Escribir(dir / "red.alp", lf);
  Entorno e;
  ASSERT_EQ(AbrirProyecto(e.s, dir / "red.alp"), Resultado::Completado);
  ASSERT_EQ(GrabarProyecto(e.s, false), Resultado::Completado);
  EXPECT_EQ(Leer(dir / "red.alp"), original);  // written back where it came from, CR LF
  // No second file with the uppercase default extension appears next to it.
  EXPECT_FALSE(ExisteArchivo(dir / "red.ALP"));
}

// Each broken or foreign file must fail with an Error result. The project already in memory, with
// its one chamber and previous path, must stay as it was.
TEST(ArchivoPluvial, ArchivosQueNoSePuedenAbrirDejanElProyectoIntacto) {
  CarpetaTemporal dir;
  std::string original = Leer(kFixture);
  // Truncated right before that name appears, so the reader runs out of lines in the middle of the
  // tables.
  Escribir(dir / "cortado.ALP", original.substr(0, original.find("C\xE1mara 2")));
  Escribir(dir / "ajeno.ALP", "Otro programa 1.0\r\n1,2,3\r\n");
  // Non-numeric text where a number is expected, placed 200 bytes in.
  Escribir(dir / "texto.ALP", original.substr(0, 200) + "abc\r\n");
  Escribir(dir / "sanitario.ALS", "Deruz Ivozoz 35c\r\n");
  struct {
    std::string ruta;
    std::string fragmento;
  } casos[] = {
      {dir / "cortado", "Fin de archivo inesperado en la línea"},
      {dir / "ajeno", "no contiene datos de Cauzal"},
      // Named with its own extension: refused as what it is, not as a missing ".ALS.ALP".
      {dir / "sanitario.ALS", "no contiene datos de Cauzal"},
      {dir / "no_existe", "No se pudo leer el archivo"},
      {dir / "texto", "Valor no numérico"},
  };
  // A new Entorno per case, so messages and completions of one case cannot satisfy the checks of
  // another.
  for (const auto& c : casos) {
    Entorno e;
    AgregarCamara(e.s.proyecto, PropuestaCamara(e.s.proyecto, 1, 2));
    // Cleared so any change made by the failed open would show up.
    e.s.proyecto.ProyectoModificado = false;
    e.s.proyecto.ArchivoProyecto = "/previo/proyecto";
    EXPECT_EQ(AbrirProyecto(e.s, c.ruta), Resultado::Error) << c.ruta;
    EXPECT_EQ(e.s.proyecto.ArchivoProyecto, "/previo/proyecto");
    EXPECT_EQ(e.s.proyecto.NumCamaras(), 1);
    ASSERT_FALSE(e.ui.mostrados.empty());
    EXPECT_NE(e.ui.mostrados.back().texto.find(c.fragmento), std::string::npos)
        << e.ui.mostrados.back().texto;
    // A failed open never reports completion.
    EXPECT_TRUE(e.completados.empty());
  }
}

// The fixture's header is rewritten to the previous version tag. The file then goes through
// conversion: new trench widths, and a save prompt that is declined, leaving the file untouched.
TEST(ArchivoPluvial, Version35SeConvierteYOfreceGrabar) {
  CarpetaTemporal dir;
  std::string v35 = Leer(kFixture);
  v35.replace(0, std::string("Vadid Everizo 35b").size(), "Vadid Everizo 35");
  Escribir(dir / "viejo.ALP", v35);
  Entorno e;
  e.ui.respuestas = {Respuesta::No};  // do not save the conversion yet
  ASSERT_EQ(AbrirProyecto(e.s, dir / "viejo"), Resultado::Completado);
  EXPECT_EQ(Leer(dir / "viejo.ALP"), v35);
  const Proyecto& p = e.s.proyecto;
  EXPECT_EQ(p.VersionArchivo, "Vadid Everizo 35");
  // Trench widths from the nominal diameters (columns 7 of the fixture: 107 and 207 in).
  EXPECT_FLOAT_EQ(p.TablaTramos(1, tramo::k13AnchoExcavacion), 2.72f);
  EXPECT_FLOAT_EQ(p.TablaTramos(2, tramo::k13AnchoExcavacion), 5.26f);
  ASSERT_GE(e.ui.mostrados.size(), 2u);
  // The save prompt comes before the summary. The summary still shows the old revision, since
  // nothing was written.
  EXPECT_EQ(e.ui.mostrados[0].titulo, "Grabar Proyecto");
  EXPECT_EQ(e.ui.mostrados[0].texto,
            "Este proyecto fué creado con una versión anterior \ndel programa y será convertido "
            "a la versión actual.\nDesea grabar el proyecto en este momento?\n");
  EXPECT_NE(e.ui.mostrados[1].texto.find("Revisión: Vadid Everizo 35\n"), std::string::npos);

  e.ui.respuestas = {Respuesta::Si};
  ASSERT_EQ(GrabarProyecto(e.s, false), Resultado::Completado);
  // Once saved, the file carries the current header.
  EXPECT_EQ(Leer(dir / "viejo.ALP").substr(0, 19), "Vadid Everizo 35b\r\n");
}

// Both older layouts are converted and saved at once. Only the oldest of the two also shows the
// notice about missing data.
TEST(ArchivoPluvial, VersionesAnterioresAbrenConAvisoYConversion) {
  struct {
    const char* archivo;
    bool aviso;
  } casos[] = {{"red_1", true}, {"red_34", false}};
  for (const auto& c : casos) {
    CarpetaTemporal dir;
    std::string original = Leer(std::string(CAUZAL_FUENTES) + "/tests/datos/" + c.archivo + ".ALP");
    Escribir(dir / "viejo.ALP", original);
    Entorno e;
    e.ui.respuestas = {Respuesta::Si};  // save the conversion at once
    ASSERT_EQ(AbrirProyecto(e.s, dir / "viejo"), Resultado::Completado) << c.archivo;
    EXPECT_EQ(Leer(dir / "viejo.ALP").substr(0, 19), "Vadid Everizo 35b\r\n");
    ASSERT_GE(e.ui.mostrados.size(), 2u);
    EXPECT_EQ(e.ui.mostrados[0].titulo, "Grabar Proyecto");
    // Finds the summary by its revision line rather than by position, since the prompt comes
    // first.
    std::size_t resumen = 0;
    while (resumen < e.ui.mostrados.size() &&
           e.ui.mostrados[resumen].texto.find("Revisión: Vadid Everizo") == std::string::npos)
      ++resumen;
    ASSERT_LT(resumen, e.ui.mostrados.size()) << c.archivo;
    // The notice of the oldest versions comes right after the summary.
    bool hayAviso = resumen + 1 < e.ui.mostrados.size() &&
                    e.ui.mostrados[resumen + 1].titulo == "Archivo de versión anterior";
    EXPECT_EQ(hayAviso, c.aviso) << c.archivo;
  }
}

// Diameters of 10 and 8 in give 0.254 and 0.2032 m, stored as 0.26 and 0.21. A zero diameter
// leaves the width at zero.
TEST(ArchivoPluvial, AnchoDeExcavacionDesdeElDiametro) {
  Proyecto p;
  p.TablaTramos.Redimensionar(3);
  p.TablaTramos(1, tramo::k07Diametro) = 10;
  p.TablaTramos(2, tramo::k07Diametro) = 8;
  p.TablaTramos(3, tramo::k07Diametro) = 0;
  AnchosExcavacionDesdeDiametros(p);
  EXPECT_FLOAT_EQ(p.TablaTramos(1, tramo::k13AnchoExcavacion), 0.26f);
  EXPECT_FLOAT_EQ(p.TablaTramos(2, tramo::k13AnchoExcavacion), 0.21f);
  EXPECT_EQ(p.TablaTramos(3, tramo::k13AnchoExcavacion), 0);
}

// Save-as onto an existing file. Declining the overwrite cancels with nothing changed; accepting
// writes there and switches the project to that path.
TEST(ArchivoPluvial, GrabarComoSobreArchivoExistente) {
  CarpetaTemporal dir;
  Escribir(dir / "otro.ALP", "contenido ajeno");
  Entorno e;
  AgregarCamara(e.s.proyecto, PropuestaCamara(e.s.proyecto, 1, 2));
  e.s.proyecto.ArchivoProyecto = dir / "mio";
  // The scripted file dialog returns this path, as if the user picked it.
  e.ui.archivos = {dir / "otro.ALP"};
  e.ui.respuestas = {Respuesta::No};
  // The project was changed by adding a chamber, so after the cancel it stays marked modified.
  EXPECT_EQ(GrabarProyecto(e.s, true), Resultado::Cancelado);
  EXPECT_EQ(e.ui.mostrados.back().texto, "El archivo ya existe, desea reemplazarlo?");
  EXPECT_EQ(e.ui.mostrados.back().titulo, "Reemplazar Archivo");
  EXPECT_EQ(e.s.proyecto.ArchivoProyecto, dir / "mio");
  EXPECT_EQ(Leer(dir / "otro.ALP"), "contenido ajeno");
  EXPECT_FALSE(ExisteArchivo(dir / "mio.ALP"));
  EXPECT_TRUE(e.s.proyecto.ProyectoModificado);

  e.ui.archivos = {dir / "otro.ALP"};
  e.ui.respuestas = {Respuesta::Si};
  EXPECT_EQ(GrabarProyecto(e.s, true), Resultado::Completado);
  // The stored path drops the extension, as with opens.
  EXPECT_EQ(e.s.proyecto.ArchivoProyecto, dir / "otro");
  EXPECT_EQ(Leer(dir / "otro.ALP").substr(0, 17), "Vadid Everizo 35b");
  EXPECT_FALSE(e.s.proyecto.ProyectoModificado);
  // The last file request asked for the pluvial extension and filter.
  EXPECT_EQ(e.ui.pedidos.back().extension, "ALP");
  EXPECT_EQ(e.ui.pedidos.back().filtro, "Alcantarillado Pluvial (*.ALP)|*.ALP");
}

TEST(ArchivoPluvial, FalloAlGrabarConservaElArchivoAnterior) {
  // Folder permissions do not stop root, so the failure could not be produced.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  CarpetaTemporal dir;
  Escribir(dir / "red.ALP", "anterior");
  // Read and search only: the folder can no longer take new files, so the save must fail and the
  // existing file must keep its old contents.
  std::filesystem::permissions(dir.Ruta(), std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
  Entorno e;
  e.s.proyecto.ArchivoProyecto = dir / "red";
  EXPECT_EQ(GrabarProyecto(e.s, false), Resultado::Error);
  // Made writable again before anything else touches the folder.
  std::filesystem::permissions(dir.Ruta(), std::filesystem::perms::owner_all);
  EXPECT_EQ(Leer(dir / "red.ALP"), "anterior");
  // The failure is reported with the critical icon.
  EXPECT_EQ(e.ui.mostrados.back().icono, Icono::Critico);
}

TEST(ArchivoPluvial, FalloAlGrabarSobreUnaCarpeta) {
  // A target that cannot be replaced (a folder of that name) fails without damage.
  CarpetaTemporal dir;
  std::filesystem::create_directory(dir / "red.ALP");
  Entorno e;
  e.s.proyecto.ArchivoProyecto = dir / "red";
  e.s.proyecto.ProyectoModificado = true;
  EXPECT_EQ(GrabarProyecto(e.s, false), Resultado::Error);
  EXPECT_TRUE(e.s.proyecto.ProyectoModificado);
  // The folder is still there, so the target was not deleted before the write failed.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "red.ALP"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Ruta()),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left behind
}

// Saving copies the background image next to the project under an uppercase name and stores only
// that name. A later open looks for it in the project's own folder and warns when it is missing.
TEST(ArchivoPluvial, LaImagenDeFondoViajaConElProyecto) {
  CarpetaTemporal dir;
  std::filesystem::create_directories(dir / "imagenes");
  std::filesystem::create_directories(dir / "proyecto");
  std::filesystem::create_directories(dir / "copia");
  Escribir(dir / "imagenes/fondo.bmp", prueba::BmpDePrueba());
  Entorno e;
  e.s.proyecto.Generales.ImagenFondo = dir / "imagenes/fondo.bmp";
  e.s.proyecto.ArchivoProyecto = dir / "proyecto/red";
  ASSERT_EQ(GrabarProyecto(e.s, false), Resultado::Completado);
  // The stored reference becomes the bare file name, so the project can be moved together with the
  // image.
  EXPECT_EQ(e.s.proyecto.Generales.ImagenFondo, "FONDO.BMP");
  EXPECT_EQ(Leer(dir / "proyecto/FONDO.BMP"), prueba::BmpDePrueba());
  // A save that copies the image shows no message.
  EXPECT_TRUE(e.ui.mostrados.empty());

  // Both files copied to another folder: the image is found there.
  std::filesystem::copy_file(dir / "proyecto/red.ALP", dir / "copia/red.ALP");
  std::filesystem::copy_file(dir / "proyecto/FONDO.BMP", dir / "copia/FONDO.BMP");
  Entorno otra;
  ASSERT_EQ(AbrirProyecto(otra.s, dir / "copia/red"), Resultado::Completado);
  // The bare name is resolved against the folder the project was opened from.
  EXPECT_EQ(otra.s.proyecto.ArchivoFondo, dir / "copia/FONDO.BMP");
  EXPECT_EQ(otra.ui.mostrados.size(), 1u);  // only the summary

  // Without the image: the open warns after the summary, the save after writing.
  std::filesystem::remove(dir / "copia/FONDO.BMP");
  Entorno sin;
  ASSERT_EQ(AbrirProyecto(sin.s, dir / "copia/red"), Resultado::Completado);
  ASSERT_EQ(sin.ui.mostrados.size(), 2u);
  EXPECT_EQ(sin.ui.mostrados[1].texto, "No se encontró la imagen de Fondo\n[FONDO.BMP]\n");
  // The save still completes even though the image cannot be copied, and warns after writing.
  EXPECT_EQ(GrabarProyecto(sin.s, false), Resultado::Completado);
  EXPECT_NE(sin.ui.mostrados.back().texto.find("no se encontró. El proyecto se ha grabado"),
            std::string::npos);
}

TEST(ArchivoPluvial, ColaDeArchivoOpcional) {
  // A file that ends inside the rain curve keeps zeros and the trailing defaults.
  std::string original = Leer(kFixture);
  // The search starts 30 bytes past a line holding 250.5, so the cut lands on a later zero line of
  // the curve. Everything after it is left out.
  std::size_t corte = original.find(" 0 \r\n", original.find(" 250.5 \r\n") + 30);
  LectorRegistros r(original.substr(0, corte));
  ASSERT_EQ(r.Linea(), "Vadid Everizo 35b");
  Proyecto p;
  NuevoProyecto(p, DiametrosIncorporados(false), false);
  // Zeroed before reading: the check at the end shows that a missing tail does not set it.
  p.RadioCamaras = 0;
  // Called directly after the header line was consumed, bypassing the session.
  LeerVersion35(r, p);
  EXPECT_FLOAT_EQ(p.CurvaLluvia[4], 250.5f);
  EXPECT_EQ(p.CurvaLluvia[119], 0);
  // These equal the new-project trailer values, kept because the file ends before them.
  EXPECT_EQ(p.Generales.DiametroMinimo, 10);
  EXPECT_EQ(p.Generales.TeMinimo, 5);
  EXPECT_EQ(p.VerFondo, -1);
  EXPECT_EQ(p.RadioCamaras, 0);
}

}  // namespace
}  // namespace cauzal
