// Paths and folders: absolute project paths, the program folder of a build and of an
// installed copy, and system errors as the user reads them.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "comun/interaccion_guion.h"
#include "model/archivos.h"
#include "model/carpetas.h"

namespace cauzal {
namespace {

namespace fs = std::filesystem;
using prueba::CarpetaTemporal;

TEST(Archivos, RutaAbsolutaDesdeLaCarpetaActual) {
  CarpetaTemporal dir;
  fs::path antes = fs::current_path();
  fs::current_path(dir.Ruta());
  std::string actual = fs::current_path().string();
  EXPECT_EQ(RutaAbsoluta("grande"), actual + "/grande");
  EXPECT_EQ(RutaAbsoluta("./sub/../grande"), actual + "/grande");
  EXPECT_EQ(RutaAbsoluta("/otra/carpeta/red"), "/otra/carpeta/red");
  EXPECT_EQ(RutaAbsoluta(""), "");
  fs::current_path(antes);
}

TEST(Archivos, ErroresDelSistemaEnCastellanoConElTextoDelSistema) {
  struct Caso {
    int numero;
    const char* texto;
  };
  for (Caso c : {Caso{ENOENT, "No existe el archivo o la carpeta"},
                 Caso{EACCES, "Permiso denegado"}, Caso{ENOSPC, "No queda espacio en el disco"},
                 Caso{EROFS, "El sistema de archivos es de solo lectura"},
                 Caso{EOWNERDEAD, "Error del sistema"}}) {
    EXPECT_EQ(TextoErrorSistema(c.numero),
              std::string(c.texto) + " (" + std::strerror(c.numero) + ")");
  }
  std::string error;
  EXPECT_FALSE(LeerArchivoCompleto("/no/existe/red.ALP", error));
  EXPECT_EQ(error.rfind("No existe el archivo o la carpeta (", 0), 0u) << error;
}

TEST(Carpetas, CarpetaDelProgramaCompiladaEInstalada) {
  CarpetaTemporal dir;
  // A build: the data beside the executable.
  fs::create_directories(dir / "build/bin");
  prueba::Escribir(dir / "build/bin/REL_HDCS.DAT", "x");
  EXPECT_EQ(CarpetaDelPrograma(dir / "build/bin"), dir / "build/bin/");
  // An installed or unpacked copy: bin/ beside share/cauzal/, which is never written.
  fs::create_directories(dir / "usr/bin");
  fs::create_directories(dir / "usr/share/cauzal");
  prueba::Escribir(dir / "usr/share/cauzal/REL_HDCS.DAT", "x");
  std::string instalada = CarpetaDelPrograma(dir / "usr/bin/");
  EXPECT_EQ(instalada, fs::weakly_canonical(dir / "usr/share/cauzal").string() + "/");
  EXPECT_TRUE(EsCarpetaInstalada(instalada));
  EXPECT_FALSE(CarpetasDelPrograma(instalada).programaEscribible);
  EXPECT_FALSE(EsCarpetaInstalada(dir / "build/bin/"));
  // Nothing anywhere: the executable's folder, where the start-up reports what is missing.
  EXPECT_EQ(CarpetaDelPrograma(dir / "vacia"), dir / "vacia/");
}

}  // namespace
}  // namespace cauzal
