// The background image a save copies beside the project: only a picture, never onto the
// project file, and onto another file only with the user's leave.
#include <gtest/gtest.h>

#include <filesystem>

#include "comun/imagenes_prueba.h"
#include "comun/interaccion_guion.h"
#include "model/archivos.h"
#include "model/comandos_archivo.h"
#include "model/referencias.h"
#include "model/texto.h"

namespace cauzal {
namespace {

namespace fs = std::filesystem;
using prueba::BmpDePrueba;
using prueba::CarpetaTemporal;
using prueba::Escribir;
using prueba::InteraccionGuion;
using prueba::Leer;
using prueba::PngDePrueba;

struct Entorno {
  InteraccionGuion ui;
  Sesion s{Variante::Pluvial, ui};
  Entorno() {
    s.DiametrosComerciales = DiametrosIncorporados(false);
    NuevoProyecto(s);
  }
  // Saves the project as `proyecto` (a path without extension) with `imagen` as background.
  Resultado Grabar(const std::string& proyecto, const std::string& imagen) {
    s.proyecto.ArchivoProyecto = proyecto;
    s.proyecto.Generales.ImagenFondo = imagen;
    return GrabarProyecto(s, false);
  }
};

// The background image the project file on disk refers to.
std::string ImagenGrabada(const std::string& proyecto) {
  Entorno e;
  EXPECT_EQ(AbrirProyecto(e.s, proyecto), Resultado::Completado) << proyecto;
  return e.s.proyecto.Generales.ImagenFondo;
}

TEST(ImagenFondo, FirmasDeImagen) {
  using namespace std::string_literals;
  std::string emf(44, '\0');
  emf[0] = 1;
  emf.replace(40, 4, " EMF");
  struct {
    std::string bytes;
    bool imagen;
  } casos[] = {
      {BmpDePrueba(), true},
      {PngDePrueba(), true},
      {"\xFF\xD8\xFF\xE0\x00\x10JFIF"s, true},
      {"GIF87a\x01\x00"s, true},
      {"GIF89a\x01\x00"s, true},
      {"\xD7\xCD\xC6\x9A\x00\x00"s, true},          // placeable metafile
      {"\x01\x00\x09\x00\x00\x03\x10\x00"s, true},  // plain metafile
      {emf, true},
      {"BM", false},                                // the first bytes of a bitmap, no header
      {"BMW de 1987, con llantas\r\n", false},
      {"root:x:0:0:root:/root:/bin/bash\n", false},
      {"Vadid Everizo 35b\r\nNuevo Proyecto\r\n", false},  // a project file
      {"\x89PNG", false},
      {"GIF8", false},
      {"", false},
  };
  for (const auto& c : casos) EXPECT_EQ(EsImagen(c.bytes), c.imagen) << c.bytes;
}

TEST(ImagenFondo, UnaImagenSeCopiaJuntoAlProyecto) {
  struct {
    const char* nombre;
    std::string bytes;
    const char* copia;
  } casos[] = {{"fondo.bmp", BmpDePrueba(), "FONDO.BMP"}, {"plano.png", PngDePrueba(), "PLANO.PNG"}};
  for (const auto& c : casos) {
    CarpetaTemporal dir;
    fs::create_directories(dir / "imagenes");
    fs::create_directories(dir / "proyecto");
    Escribir(dir / "imagenes/" + c.nombre, c.bytes);
    Entorno e;
    ASSERT_EQ(e.Grabar(dir / "proyecto/red", dir / "imagenes/" + c.nombre), Resultado::Completado);
    EXPECT_EQ(e.s.proyecto.Generales.ImagenFondo, c.copia);
    EXPECT_EQ(Leer(dir / "proyecto/" + c.copia), c.bytes);
    EXPECT_EQ(ImagenGrabada(dir / "proyecto/red"), c.copia);
    EXPECT_TRUE(e.ui.mostrados.empty()) << c.nombre;
  }
}

TEST(ImagenFondo, LoQueNoEsImagenNoSeCopia) {
  CarpetaTemporal dir;
  fs::create_directories(dir / "datos");
  fs::create_directories(dir / "proyecto");
  Escribir(dir / "datos/passwd", "root:x:0:0:root:/root:/bin/bash\n");
  Entorno otro;  // another project named as the image
  ASSERT_EQ(otro.Grabar(dir / "datos/otro", ""), Resultado::Completado);
  std::vector<std::string> rutas = {dir / "datos/passwd", dir / "datos/otro.ALP"};
  if (fs::is_regular_file("/etc/passwd")) rutas.push_back("/etc/passwd");
  for (const std::string& ruta : rutas) {
    Entorno e;
    ASSERT_EQ(e.Grabar(dir / "proyecto/red", ruta), Resultado::Completado) << ruta;
    EXPECT_FALSE(fs::exists(dir / "proyecto/" + Mayusculas(NombreDe(ruta)))) << ruta;
    EXPECT_EQ(e.s.proyecto.Generales.ImagenFondo, ruta);
    EXPECT_EQ(ImagenGrabada(dir / "proyecto/red"), ruta);
    ASSERT_EQ(e.ui.mostrados.size(), 1u) << ruta;
    EXPECT_EQ(e.ui.mostrados[0].texto,
              "La imagen de Fondo \n[" + ruta + "]\n" +
                  "no es un archivo de imagen (BMP, JPEG, PNG, GIF, WMF o EMF)\n"
                  "y no se ha copiado a la carpeta del proyecto.\n"
                  "El proyecto se ha grabado haciendo referencia al archivo\n"
                  "original; verifique la imagen en los Datos Generales\n"
                  "del Proyecto.\n");
    EXPECT_EQ(e.ui.mostrados[0].icono, Icono::Exclamacion);
    EXPECT_EQ(e.ui.mostrados[0].titulo, "Grabar Proyecto");
  }
}

TEST(ImagenFondo, NuncaSobreElArchivoDelProyecto) {
  // A picture called as the project: copied under its name in capitals it would be the
  // project ("RED.ALP"), or on a folder that ignores case ("red.ALP").
  for (const char* proyecto : {"RED", "red"}) {
    CarpetaTemporal dir;
    fs::create_directories(dir / "imagenes");
    fs::create_directories(dir / "proyecto");
    Escribir(dir / "imagenes/red.alp", BmpDePrueba());
    Entorno e;
    ASSERT_EQ(e.Grabar(dir / "proyecto/" + proyecto, dir / "imagenes/red.alp"),
              Resultado::Completado);
    EXPECT_EQ(ImagenGrabada(dir / "proyecto/" + proyecto), dir / "imagenes/red.alp");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "proyecto"), fs::directory_iterator()), 1)
        << proyecto;
    ASSERT_EQ(e.ui.mostrados.size(), 1u);
    EXPECT_NE(e.ui.mostrados[0].texto.find("tiene el mismo nombre que el archivo del proyecto\n"),
              std::string::npos);
  }
}

TEST(ImagenFondo, OtroArchivoDelMismoNombreSoloSeReemplazaConPermiso) {
  CarpetaTemporal dir;
  fs::create_directories(dir / "imagenes");
  fs::create_directories(dir / "proyecto");
  Escribir(dir / "imagenes/otro.alp", BmpDePrueba());
  Entorno otro;
  ASSERT_EQ(otro.Grabar(dir / "proyecto/OTRO", ""), Resultado::Completado);
  const std::string proyectoAjeno = Leer(dir / "proyecto/OTRO.ALP");

  Entorno e;
  e.ui.respuestas = {Respuesta::No};
  ASSERT_EQ(e.Grabar(dir / "proyecto/red", dir / "imagenes/otro.alp"), Resultado::Completado);
  EXPECT_EQ(Leer(dir / "proyecto/OTRO.ALP"), proyectoAjeno);
  EXPECT_EQ(ImagenGrabada(dir / "proyecto/red"), dir / "imagenes/otro.alp");
  ASSERT_EQ(e.ui.mostrados.size(), 1u);  // the question, and no warning after it
  const Mensaje& pregunta = e.ui.mostrados[0];
  EXPECT_EQ(pregunta.texto, "El archivo \n[" + dir / "proyecto/OTRO.ALP" + "]\n" +
                                "ya existe en la carpeta del proyecto y es distinto de la\n"
                                "imagen de Fondo \n[" + dir / "imagenes/otro.alp" + "]\n" +
                                "Desea reemplazarlo por la imagen?\n"
                                "Si responde No, el proyecto hará referencia a la imagen\n"
                                "en su ubicación actual.");
  EXPECT_EQ(pregunta.botones, Botones::SiNo);
  EXPECT_EQ(pregunta.porDefecto, Respuesta::No);

  e.ui.respuestas = {Respuesta::Si};
  ASSERT_EQ(e.Grabar(dir / "proyecto/red", dir / "imagenes/otro.alp"), Resultado::Completado);
  EXPECT_EQ(Leer(dir / "proyecto/OTRO.ALP"), BmpDePrueba());
  EXPECT_EQ(e.s.proyecto.Generales.ImagenFondo, "OTRO.ALP");

  // The same bytes already there: nothing to ask, nothing to copy.
  e.ui.mostrados.clear();
  ASSERT_EQ(e.Grabar(dir / "proyecto/red", dir / "imagenes/otro.alp"), Resultado::Completado);
  EXPECT_TRUE(e.ui.mostrados.empty());
  EXPECT_EQ(e.s.proyecto.Generales.ImagenFondo, "OTRO.ALP");
}

TEST(ImagenFondo, ElReemplazoNoEscribeAtravesDeUnEnlace) {
  // A link of the image's name in the project folder is replaced, not the file it points to.
  CarpetaTemporal dir;
  fs::create_directories(dir / "imagenes");
  fs::create_directories(dir / "proyecto");
  Escribir(dir / "imagenes/fondo.png", PngDePrueba());
  Escribir(dir / "ajeno.txt", "no se toca");
  fs::create_symlink(dir / "ajeno.txt", dir / "proyecto/FONDO.PNG");
  Entorno e;
  e.ui.respuestas = {Respuesta::Si};
  ASSERT_EQ(e.Grabar(dir / "proyecto/red", dir / "imagenes/fondo.png"), Resultado::Completado);
  EXPECT_EQ(Leer(dir / "ajeno.txt"), "no se toca");
  EXPECT_FALSE(fs::is_symlink(dir / "proyecto/FONDO.PNG"));
  EXPECT_EQ(Leer(dir / "proyecto/FONDO.PNG"), PngDePrueba());
}

TEST(ImagenFondo, CopiaFallidaDejaLaReferenciaAlOriginal) {
  // The project file can be written, the image cannot be put beside it.
  CarpetaTemporal dir;
  fs::create_directories(dir / "imagenes");
  fs::create_directories(dir / "proyecto");
  Escribir(dir / "imagenes/fondo.bmp", BmpDePrueba());
  fs::create_directories(dir / "proyecto/FONDO.BMP");  // a folder of that name
  Entorno e;
  e.ui.respuestas = {Respuesta::Si};
  ASSERT_EQ(e.Grabar(dir / "proyecto/red", dir / "imagenes/fondo.bmp"), Resultado::Completado);
  EXPECT_EQ(ImagenGrabada(dir / "proyecto/red"), dir / "imagenes/fondo.bmp");
  EXPECT_TRUE(fs::is_directory(dir / "proyecto/FONDO.BMP"));
  EXPECT_NE(e.ui.mostrados.back().texto.find("no se pudo copiar a la carpeta del proyecto:"),
            std::string::npos);
}

}  // namespace
}  // namespace cauzal
