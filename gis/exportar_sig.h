// The designed network for GIS: a point layer "camaras" and a line layer "tramos" (each
// segment from its upstream chamber to its downstream one), written by GDAL as GeoPackage,
// Shapefile or GeoJSON in the plan's coordinate system. Field names fit the 10 characters
// of a Shapefile, and those of the input values are the ones the GIS import recognises, so
// that a network exported and imported back is the same.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/comandos_archivo.h"
#include "model/sesion.h"

namespace cauzal {

enum class FormatoSig { GeoPackage, Shapefile, GeoJson };

// By the extension, in any case: .gpkg, .shp, .geojson (or .json); nothing for another.
std::optional<FormatoSig> FormatoDeRuta(const std::string& ruta);

// The files an export to `ruta` gives: the GeoPackage itself; for a Shapefile, one file set
// per layer named after the output ("red.shp" gives "red_camaras.shp" and "red_tramos.shp",
// each with its .shx, .dbf, .prj and .cpg); for GeoJSON, which holds one layer a file,
// "red_camaras.geojson" and "red_tramos.geojson". The main file of each layer.
std::vector<std::string> ArchivosSig(const std::string& ruta, FormatoSig f);

enum class TipoCampoSig { Texto, Entero, Real };
struct CampoSig {
  const char* nombre;       // at most 10 characters
  TipoCampoSig tipo;
  const char* descripcion;  // for the guide and the tests
};
// The fields of each layer, in order, for the program `v`.
std::vector<CampoSig> CamposCamarasSig();
std::vector<CampoSig> CamposTramosSig(Variante v);

// Writes the network of the session's project (its results as the last run left them) to
// `ruta` in system `epsg`, each file under a temporary name beside its destination, renamed
// once complete. False with `error` set when the format, the system or the write fails.
bool EscribirSig(const Sesion& s, const std::string& ruta, int epsg, std::string& error);

// The menu command "Exportar a SIG...": designs the network as the other exports do (the
// run's own failure message comes first; a failed run is exported with its failure mark),
// asks for the file, and writes it in the system `pedirEpsg` gives (called with the
// remembered code, 0 when none; nothing cancels). Completado when written.
Resultado ExportarSig(Sesion& s, const std::function<std::optional<int>(int recordado)>& pedirEpsg);

}  // namespace cauzal
