/*
 * Locates the program's folders: CarpetaDelEjecutable feeds CarpetaDelPrograma, whose result
 * builds a Carpetas that picks the writing folder and finds data files, and CarpetaEsquema scans
 * the program folder for a picture set. Every folder returned ends in "/", so a file name can be
 * appended directly.
 */
#include "model/carpetas.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "model/archivos.h"
#include "model/configuracion.h"
#include "model/texto.h"

namespace cauzal {

namespace fs = std::filesystem;

namespace {

// An empty path stays empty rather than becoming "/", the root.
std::string ConBarra(std::string ruta) {
  if (!ruta.empty() && ruta.back() != '/') ruta += '/';
  return ruta;
}

}  // namespace

std::string Carpetas::Escritura() const {
  const std::string& carpeta = programaEscribible ? programa : usuario;
  std::error_code ec;
  // Any error is dropped; the folder is returned whether or not it could be created.
  fs::create_directories(carpeta, ec);
  return carpeta;
}

std::string Carpetas::Buscar(const std::string& nombre) const {
  // When the program folder is writable it is the writing folder, so the user folder is searched
  // only when it is not.
  if (!programaEscribible && ExisteArchivo(usuario + nombre)) return usuario + nombre;
  if (ExisteArchivo(programa + nombre)) return programa + nombre;
  return {};
}

std::string CarpetaEsquema(const Carpetas& c, const std::string& nombre) {
  auto buscar = [&](const std::string& buscado) -> std::string {
    if (!EsNombreEsquema(buscado)) return {};
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(c.programa, ec)) {
      std::string n = e.path().filename().string();
      if (Mayusculas(n) == Mayusculas(buscado) && e.is_directory(ec)) return c.programa + n + "/";
    }
    return {};
  };
  std::string carpeta = buscar(nombre);
  // Falls back to the configured set's name when the given name finds no folder.
  return carpeta.empty() ? buscar(Configuracion().DirectorioSkin) : carpeta;
}

Carpetas CarpetasDelPrograma(const std::string& carpetaPrograma) {
  Carpetas c;
  c.programa = ConBarra(carpetaPrograma.empty() ? "./" : carpetaPrograma);
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // With XDG_CONFIG_HOME unset and HOME "/home/u", base is "/home/u/.config"; with neither set,
  // "/tmp/.config".
  std::string base = xdg && *xdg ? xdg : std::string(home && *home ? home : "/tmp") + "/.config";
  c.usuario = ConBarra(base) + "cauzal/";
  // An installed copy counts as read-only even when access grants write permission.
  c.programaEscribible =
      !EsCarpetaInstalada(c.programa) && access(c.programa.c_str(), W_OK) == 0;
  return c;
}

std::string CarpetaDelEjecutable() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Reading /proc/self/exe can fail; the current folder is the fallback.
  if (ec) return "./";
  return ConBarra(exe.parent_path().string());
}

std::string CarpetaDelPrograma(const std::string& carpetaEjecutable) {
  // The partial-flow relation table is the one file no program runs without.
  const std::string marca = "REL_HDCS.DAT";
  std::string propia = ConBarra(carpetaEjecutable.empty() ? "./" : carpetaEjecutable);
  if (ExisteArchivo(propia + marca)) return propia;
  std::string instalada = propia + "../share/cauzal/";
  if (ExisteArchivo(instalada + marca)) {
    std::error_code ec;
    fs::path normal = fs::weakly_canonical(instalada, ec);
    return ec ? instalada : ConBarra(normal.string());
  }
  return propia;
}

bool EsCarpetaInstalada(const std::string& carpetaPrograma) {
  std::string c = ConBarra(carpetaPrograma);
  const std::string fin = "/share/cauzal/";
  return c.size() >= fin.size() && c.compare(c.size() - fin.size(), fin.size(), fin) == 0;
}

}  // namespace cauzal
