// Points and lines of any vector file GDAL reads (GeoPackage, Shapefile, GeoJSON, KML, DXF
// lines, polylines, points and block insertions...), with their attributes as text and
// their coordinates in the plan's system. What cannot be a chamber or a segment is listed
// by layer and feature id.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace cauzal {

struct ElementoSig {
  std::string capa;
  long long fid = 0;
  std::vector<std::string> valores;  // by field of LecturaSig (campos), "" when null
};

struct PuntoSig : ElementoSig {
  double x = 0, y = 0;
};

struct LineaSig : ElementoSig {
  std::vector<std::array<double, 2>> vertices;  // at least two distinct
};

struct RechazoSig {
  std::string capa;
  long long fid = 0;
  std::string motivo;
};
// "capa tramos, elemento 12: la línea tiene un solo punto".
std::string TextoRechazo(const RechazoSig& r);

struct OpcionesLecturaSig {
  // The layers the chambers and the segments come from; empty: points and lines of every
  // layer. In a DXF file, whose single layer holds the whole drawing, a drawing layer's
  // name (the "Layer" field) also selects.
  std::string capaCamaras, capaTramos;
  int epsgPlano = 0;  // coordinates are transformed to it when a layer declares another
};

struct LecturaSig {
  // The attribute fields of the points and of the lines (the union over their layers, by
  // name without regard to case); each element's values follow these lists.
  std::vector<std::string> camposPuntos, camposLineas;
  std::vector<PuntoSig> puntos;
  std::vector<LineaSig> lineas;
  std::vector<RechazoSig> rechazos;
  std::vector<std::string> avisos;
  int epsgOrigen = 0;  // the first layer's declared system, 0 when none or not an EPSG one
};

// The files read for `ruta`: itself, or, for one file of a layer pair as a Shapefile or
// GeoJSON export writes it ("red_camaras.shp" and "red_tramos.shp"), both when both exist.
std::vector<std::string> ArchivosDeLaRed(const std::string& ruta);

// The layers of the file (and of its pair) with their geometry and count: "tramos (líneas, 45)".
std::vector<std::string> CapasSig(const std::string& ruta, std::string& error);

// Nothing with `error` set when the file does not open, a named layer does not exist or is
// empty, the plan's system is unknown, a layer's system cannot be transformed to it, or no
// point or line is left to import.
std::optional<LecturaSig> LeerSig(const std::string& ruta, const OpcionesLecturaSig& o,
                                  std::string& error);

}  // namespace cauzal
