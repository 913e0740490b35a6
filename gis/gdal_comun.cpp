/*
 * Wraps the GDAL calls every reader and writer here shares: registering the drivers once, a scoped
 * quiet error handler whose last message feeds our errors, and hidden random temporary names
 * beside a destination.
 */
#include "gis/gdal_comun.h"

#include <cpl_error.h>
#include <filesystem>
#include <gdal.h>
#include <mutex>
#include <random>

#include "model/archivos.h"

namespace cauzal {

void IniciarGdal() {
  // call_once makes concurrent first calls register the drivers exactly once.
  static std::once_flag una;
  std::call_once(una, [] { GDALAllRegister(); });
}

SilencioGdal::SilencioGdal() {
  // Resetting first means Ultimo reports only errors raised while this object lives.
  CPLErrorReset();
  CPLPushErrorHandler(CPLQuietErrorHandler);
}

SilencioGdal::~SilencioGdal() { CPLPopErrorHandler(); }

std::string SilencioGdal::Ultimo() {
  const char* m = CPLGetLastErrorMsg();
  return m ? m : "";
}

std::string NombreProvisional(const std::string& destino, const std::string& sufijo, bool carpeta) {
  static std::mt19937_64 azar{std::random_device{}()};
  static const char kLetras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  namespace fs = std::filesystem;
  for (int intento = 0; intento < 100; ++intento) {
    std::string marca;
    // Six characters drawn from 36 make the mark; a name already taken, or a folder that cannot be
    // created, is retried up to 100 times.
    for (int i = 0; i < 6; ++i) marca += kLetras[azar() % (sizeof kLetras - 1)];
    const std::string ruta = CarpetaDe(destino) + "." + NombreDe(destino) + ".tmp-" + marca + sufijo;
    std::error_code ec;
    if (fs::exists(ruta, ec)) continue;
    if (carpeta && !fs::create_directory(ruta, ec)) continue;
    return ruta;
  }
  return {};  // a folder that cannot be written
}

}  // namespace cauzal
