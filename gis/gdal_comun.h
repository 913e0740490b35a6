// What every use of GDAL here shares: the drivers registered once, its messages kept off
// the terminal and gathered for ours, and the temporary names of outputs written beside
// their destination and renamed when complete.
#pragma once

#include <string>

namespace cauzal {

// Registers GDAL's drivers (once per process).
void IniciarGdal();

// While alive, GDAL's messages are not printed; Ultimo() is the last error GDAL reported
// (empty when none).
class SilencioGdal {
 public:
  SilencioGdal();
  ~SilencioGdal();
  SilencioGdal(const SilencioGdal&) = delete;
  SilencioGdal& operator=(const SilencioGdal&) = delete;
  static std::string Ultimo();
};

// A name that does not exist beside `destino`, for GDAL to write into: "dir/.NAME.tmp-XXXXXX"
// followed by `sufijo` (".gpkg", or "" for a folder, which is then created).
std::string NombreProvisional(const std::string& destino, const std::string& sufijo, bool carpeta);

}  // namespace cauzal
