/*
 * Opens a vector file, and its layer-pair partner when there is one, through GDAL, and turns each
 * feature into a chamber point or a segment line carrying its attributes as text, or into a
 * rejection with a reason. Abrir yields the data sets. Lector::Leer first checks the named layers
 * with ComprobarCapa, then LeerCapa walks every layer and picks a transformation to the plan's
 * system, LeerElemento sorts each feature, and Valores places its attributes in a union of fields
 * shared across layers. Counters gathered along the way become warnings once every layer is read.
 * DXF input has its own rules for texts, drawing layers, block definitions and closed outlines.
 */
#include "gis/lector_sig.h"

#include <charconv>
#include <cpl_conv.h>
#include <cstring>
#include <cmath>
#include <gdal.h>
#include <map>
#include <memory>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include "gis/gdal_comun.h"
#include "gis/sistema_sig.h"
#include "model/archivos.h"
#include "model/texto.h"

namespace cauzal {
namespace {

std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// to_chars without a format gives the shortest text that reads back as the same double (0.1 gives
// "0.1"), so real attributes keep their value through the text.
std::string TextoReal(double v) {
  char t[32];
  auto r = std::to_chars(t, t + sizeof t, v);
  return std::string(t, r.ptr);
}

// The data set open for the life of the object; DXF block insertions read as points.
class Dataset {
 public:
  // The option is thread-local, set before the open and cleared by the destructor, so it applies
  // only to reads made while this object lives.
  explicit Dataset(const std::string& ruta) {
    IniciarGdal();
    CPLSetThreadLocalConfigOption("DXF_INLINE_BLOCKS", "FALSE");
    // A failed open leaves ds_ null, which callers test through operator*; with a SilencioGdal
    // alive, GDAL's reason is then in SilencioGdal::Ultimo.
    ds_ = GDALOpenEx(ruta.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  }
  ~Dataset() {
    if (ds_) GDALClose(ds_);
    CPLSetThreadLocalConfigOption("DXF_INLINE_BLOCKS", nullptr);
  }
  Dataset(const Dataset&) = delete;
  Dataset& operator=(const Dataset&) = delete;
  GDALDatasetH operator*() const { return ds_; }
  // Tested by driver name, so a DXF file is recognised by what GDAL opened it as, not by its
  // extension.
  bool Dxf() const {
    return ds_ && std::string(GDALGetDriverShortName(GDALGetDatasetDriver(ds_))) == "DXF";
  }

 private:
  GDALDatasetH ds_ = nullptr;
};

enum class Papel { Ninguno, Puntos, Lineas, Ambos };

// Reads every layer of the given data sets into one LecturaSig; its field indices, counters and
// plan system persist across layers, so the union of fields and the warnings cover all data sets
// together.
class Lector {
 public:
  Lector(std::vector<const Dataset*> datasets, const OpcionesLecturaSig& o) : datasets_(std::move(datasets)), o_(o) {}
  ~Lector() {
    if (plano_) OSRDestroySpatialReference(plano_);
  }
  Lector(const Lector&) = delete;
  Lector& operator=(const Lector&) = delete;

  std::optional<LecturaSig> Leer(std::string& error);

 private:
  bool ComprobarCapa(const std::string& nombre, std::string& error);
  bool LeerCapa(OGRLayerH capa, std::string& error);
  void LeerElemento(OGRLayerH capa, OGRFeatureH f, OGRCoordinateTransformationH t, bool puntos,
                    bool lineas, const std::string& filtro);
  void Valores(OGRFeatureH f, bool punto, ElementoSig& e);
  // Records the feature by layer name and id; reading then goes on with the next feature.
  void Rechazar(OGRLayerH capa, OGRFeatureH f, const std::string& motivo) {
    r_.rechazos.push_back({OGR_L_GetName(capa), OGR_F_GetFID(f), motivo});
  }

  std::vector<const Dataset*> datasets_;
  const Dataset* ds_ = nullptr;  // the one being read
  const OpcionesLecturaSig& o_;
  // Null when epsgPlano is 0, and then no layer is transformed.
  OGRSpatialReferenceH plano_ = nullptr;
  LecturaSig r_;
  std::map<std::string, std::size_t> indicePuntos_, indiceLineas_;  // by field name in lower case
  std::vector<int> mapaCampos_;  // of the layer being read: its field -> the union's
  // textos_ counts skipped DXF texts and sinSistema_ counts layers without a declared system; both
  // only feed warnings.
  int textos_ = 0, sinSistema_ = 0;
  bool geograficas_ = false;  // coordinates left in degrees
};

// A DXF file's drawing layer of that name holds a feature.
bool TieneCapaDibujo(OGRLayerH capa, const std::string& nombre) {
  // Without a "Layer" field the layer holds no drawing layers. The scan stops at the first feature
  // whose drawing layer matches, ignoring case, and reading is reset before and after so the later
  // full read starts from the first feature.
  const int campo = OGR_FD_GetFieldIndex(OGR_L_GetLayerDefn(capa), "Layer");
  if (campo < 0) return false;
  OGR_L_ResetReading(capa);
  bool hay = false;
  while (OGRFeatureH f = OGR_L_GetNextFeature(capa)) {
    hay = Minusculas(OGR_F_GetFieldAsString(f, campo)) == Minusculas(nombre);
    OGR_F_Destroy(f);
    if (hay) break;
  }
  OGR_L_ResetReading(capa);
  return hay;
}

bool Lector::ComprobarCapa(const std::string& nombre, std::string& error) {
  // An empty name asks for no particular layer, so there is nothing to check.
  if (nombre.empty()) return true;
  std::string lista;
  for (const Dataset* ds : datasets_) {
    for (int i = 0; i < GDALDatasetGetLayerCount(**ds); ++i) {
      OGRLayerH capa = GDALDatasetGetLayer(**ds, i);
      // The first case-insensitive match in any data set decides, and a match without features is
      // an error even if another data set has a layer of that name.
      if (Minusculas(OGR_L_GetName(capa)) == Minusculas(nombre)) {
        if (OGR_L_GetFeatureCount(capa, TRUE) == 0) {
          error = "la capa «" + nombre + "» está vacía";
          return false;
        }
        return true;
      }
      // In a DXF file a drawing-layer name found inside any layer also satisfies the request.
      if (ds->Dxf() && TieneCapaDibujo(capa, nombre)) return true;
      // Every layer looked at, across all data sets, is listed for the error given when nothing
      // matches.
      lista += std::string(lista.empty() ? "" : ", ") + OGR_L_GetName(capa);
    }
  }
  error = "el archivo no tiene la capa «" + nombre + "» (tiene: " + lista + ")";
  return false;
}

std::optional<LecturaSig> Lector::Leer(std::string& error) {
  // A plan system is validated and built only when one is given; ErrorEpsg's text is returned as
  // it is.
  if (o_.epsgPlano > 0) {
    if (std::string e = ErrorEpsg(o_.epsgPlano); !e.empty()) {
      error = e;
      return std::nullopt;
    }
    plano_ = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(plano_, o_.epsgPlano);
    // Traditional GIS order keeps x as easting or longitude and y as northing or latitude whatever
    // axis order the EPSG definition declares, so transformations do not swap x and y.
    OSRSetAxisMappingStrategy(plano_, OAMS_TRADITIONAL_GIS_ORDER);
  }
  // Both named layers are checked before any feature is read, so a wrong name fails without
  // partial results.
  if (!ComprobarCapa(o_.capaCamaras, error) || !ComprobarCapa(o_.capaTramos, error)) return std::nullopt;
  for (const Dataset* ds : datasets_) {
    // ds_ tells LeerCapa and LeerElemento which data set is being read, and so whether the DXF
    // rules apply.
    ds_ = ds;
    for (int i = 0; i < GDALDatasetGetLayerCount(**ds); ++i)
      if (!LeerCapa(GDALDatasetGetLayer(**ds, i), error)) return std::nullopt;
  }
  if (textos_ > 0)
    r_.avisos.push_back(std::to_string(textos_) + " textos del dibujo no se importan");
  // Layers without a system are left untransformed; the warning names the plan's code, so it is
  // given only when a plan system exists.
  if (sinSistema_ > 0 && plano_)
    r_.avisos.push_back("Hay capas sin sistema de coordenadas: sus coordenadas se toman en el del plano (EPSG " +
                        std::to_string(o_.epsgPlano) + ")");
  if (geograficas_)
    r_.avisos.push_back("Las coordenadas del archivo son geográficas (grados) y quedan así: indique el sistema "
                        "de coordenadas del plano (código EPSG) para transformarlas a metros");
  // Rejections alone make no result: with no point or line left, the first rejection is appended
  // to the error as an example.
  if (r_.puntos.empty() && r_.lineas.empty()) {
    error = "el archivo no tiene puntos ni líneas que importar";
    if (!r_.rechazos.empty()) error += " (" + TextoRechazo(r_.rechazos.front()) + ")";
    return std::nullopt;
  }
  return std::move(r_);
}

bool Lector::LeerCapa(OGRLayerH capa, std::string& error) {
  const std::string nombre = OGR_L_GetName(capa);
  // A DXF file's block definitions are read as a layer of their own, at the origin.
  if (ds_->Dxf() && nombre != "entities") return true;
  // With no layer requested, every layer is read for that kind; in DXF every layer passes here and
  // selection moves to the drawing layer in LeerElemento.
  auto elegida = [&](const std::string& pedida) {
    return pedida.empty() || Minusculas(pedida) == Minusculas(nombre) || ds_->Dxf();
  };
  const bool puntos = elegida(o_.capaCamaras), lineas = elegida(o_.capaTramos);
  // A layer named for neither chambers nor segments is skipped without rejections.
  if (!puntos && !lineas) return true;
  // The coordinate transformation to the plan's system, when the layer declares another.
  OGRCoordinateTransformationH t = nullptr;
  OGRSpatialReferenceH srs = OGR_L_GetSpatialRef(capa);
  // epsgOrigen takes the first layer whose system identifies as an EPSG code, and later layers are
  // not compared with it. Identification runs on a clone so the layer's own system is left
  // unchanged.
  if (srs && r_.epsgOrigen == 0) {
    OGRSpatialReferenceH copia = OSRClone(srs);
    OSRAutoIdentifyEPSG(copia);
    const char* codigo = OSRGetAuthorityCode(copia, nullptr);
    const char* autoridad = OSRGetAuthorityName(copia, nullptr);
    if (codigo && autoridad && std::string(autoridad) == "EPSG") std::from_chars(codigo, codigo + std::strlen(codigo), r_.epsgOrigen);
    OSRDestroySpatialReference(copia);
  }
  if (!srs) ++sinSistema_;
  // Degrees stay when the layer is geographic and either no plan system is given or the plan
  // system is geographic too, since no transformation to metres happens then.
  if (srs && OSRIsGeographic(srs) && (!plano_ || OSRIsGeographic(plano_))) geograficas_ = true;
  // OSRIsSame avoids a transformation when the layer is already in the plan system; the source is
  // cloned so the traditional axis order can be set without changing the layer's system.
  if (srs && plano_ && !OSRIsSame(srs, plano_)) {
    OGRSpatialReferenceH origen = OSRClone(srs);
    OSRSetAxisMappingStrategy(origen, OAMS_TRADITIONAL_GIS_ORDER);
    t = OCTNewCoordinateTransformation(origen, plano_);
    OSRDestroySpatialReference(origen);
    // A transformation that cannot be built fails the whole read, not only this layer.
    if (!t) {
      error = "las coordenadas de la capa «" + nombre + "» no se pueden transformar al sistema del plano (EPSG " +
              std::to_string(o_.epsgPlano) + "): " + SilencioGdal::Ultimo();
      return false;
    }
  }
  // The union of the fields, for the elements this layer gives.
  OGRFeatureDefnH def = OGR_L_GetLayerDefn(capa);
  mapaCampos_.assign(static_cast<std::size_t>(OGR_FD_GetFieldCount(def)), -1);
  const std::string filtro = ds_->Dxf() ? "" : nombre;
  // The reset puts the cursor back at the start after any earlier scan, such as the one in
  // TieneCapaDibujo.
  OGR_L_ResetReading(capa);
  while (OGRFeatureH f = OGR_L_GetNextFeature(capa)) {
    LeerElemento(capa, f, t, puntos, lineas, filtro);
    OGR_F_Destroy(f);
  }
  // Each layer builds its own transformation and frees it once its features are read.
  if (t) OCTDestroyCoordinateTransformation(t);
  return true;
}

// The union index of each field of the layer for points or lines, made on first use.
void Lector::Valores(OGRFeatureH f, bool punto, ElementoSig& e) {
  // Returns nothing; it fills e.valores so that each position matches the union of fields
  // (camposPuntos or camposLineas), extending the union with any field seen for the first time.
  std::vector<std::string>& campos = punto ? r_.camposPuntos : r_.camposLineas;
  std::map<std::string, std::size_t>& indice = punto ? indicePuntos_ : indiceLineas_;
  OGRFeatureDefnH def = OGR_F_GetDefnRef(f);
  const int n = OGR_FD_GetFieldCount(def);
  std::vector<std::pair<std::size_t, std::string>> valores;
  for (int i = 0; i < n; ++i) {
    OGRFieldDefnH campo = OGR_FD_GetFieldDefn(def, i);
    const std::string nombre = OGR_Fld_GetNameRef(campo);
    // Names are keyed in lower case, so "Cota" in one layer and "COTA" in another share an index;
    // the spelling seen first is the one listed.
    auto [it, nuevo] = indice.emplace(Minusculas(nombre), campos.size());
    if (nuevo) campos.push_back(nombre);
    std::string valor;
    // Null or unset fields give an empty string.
    if (OGR_F_IsFieldSetAndNotNull(f, i))
      valor = OGR_Fld_GetType(campo) == OFTReal ? TextoReal(OGR_F_GetFieldAsDouble(f, i))
                                                : std::string(OGR_F_GetFieldAsString(f, i));
    valores.emplace_back(it->second, std::move(valor));
  }
  // Values are sized to the union as it stands now, so fields added by later layers leave earlier
  // elements shorter. E.g. with union [id, cota], a layer with COTA and nombre maps COTA to 1 and
  // adds nombre as 2, and its element gets ["", value, value].
  e.valores.assign(campos.size(), "");
  for (auto& [i, v] : valores) e.valores[i] = std::move(v);
}

// A ring needs at least four points, the last equal to the first by exact comparison:
// (0,0),(1,0),(0,1),(0,0) is a closed triangle.
bool Cerrada(OGRGeometryH g) {
  const int n = OGR_G_GetPointCount(g);
  return n >= 4 && OGR_G_GetX(g, 0) == OGR_G_GetX(g, n - 1) && OGR_G_GetY(g, 0) == OGR_G_GetY(g, n - 1);
}

// Any NaN or infinite x or y makes the geometry unusable.
bool Finitas(OGRGeometryH g) {
  const int n = OGR_G_GetPointCount(g);
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(OGR_G_GetX(g, i)) || !std::isfinite(OGR_G_GetY(g, i))) return false;
  return true;
}

void Lector::LeerElemento(OGRLayerH capa, OGRFeatureH f, OGRCoordinateTransformationH t, bool puntos,
                          bool lineas, const std::string& /*filtro*/) {
  const bool dxf = ds_->Dxf();
  const char* estilo = OGR_F_GetStyleString(f);
  // DXF texts come as features with a LABEL style; they are counted for a warning and are neither
  // imported nor rejected.
  if (dxf && estilo && std::string(estilo).rfind("LABEL", 0) == 0) {  // a text of the drawing
    ++textos_;
    return;
  }
  if (dxf) {
    // A drawing layer named for the chambers or the segments selects by it.
    const int i = OGR_F_GetFieldIndex(f, "Layer");
    // A feature without a Layer field counts as the empty drawing layer, which matches only when
    // no layer was asked for that kind.
    const std::string dibujo = i >= 0 ? Minusculas(OGR_F_GetFieldAsString(f, i)) : "";
    // A requested name that differs turns that kind off for this feature only; the other kind
    // stays open.
    if (!o_.capaCamaras.empty() && dibujo != Minusculas(o_.capaCamaras)) puntos = false;
    if (!o_.capaTramos.empty() && dibujo != Minusculas(o_.capaTramos)) lineas = false;
    if (!puntos && !lineas) return;
  }
  OGRGeometryH g0 = OGR_F_GetGeometryRef(f);
  if (!g0 || OGR_G_IsEmpty(g0)) return Rechazar(capa, f, "no tiene geometría");
  // The linear approximation turns curve geometries into line strings with GDAL's default step, so
  // the tests below see only linear types.
  OGRGeometryH g = OGR_G_GetLinearGeometry(g0, 0, nullptr);
  OGRwkbGeometryType tipo = wkbFlatten(OGR_G_GetGeometryType(g));
  // A multi-geometry of one part is reduced to that part, which is cloned before its owner is
  // destroyed; several parts stay multi and are rejected below by type.
  if ((tipo == wkbMultiPoint || tipo == wkbMultiLineString) && OGR_G_GetGeometryCount(g) == 1) {
    OGRGeometryH parte = OGR_G_Clone(OGR_G_GetGeometryRef(g, 0));
    OGR_G_DestroyGeometry(g);
    g = parte;
    tipo = wkbFlatten(OGR_G_GetGeometryType(g));
  }
  // A manhole drawn as a circle (or any closed outline) is a chamber at its centre.
  if (dxf && tipo == wkbLineString && Cerrada(g)) {
    // OGR_G_Centroid writes into the new point, which then replaces the outline.
    OGRGeometryH centro = OGR_G_CreateGeometry(wkbPoint);
    OGR_G_Centroid(g, centro);
    OGR_G_DestroyGeometry(g);
    g = centro;
    tipo = wkbPoint;
  }
  // Transformation follows the reduction to a point, so a circle's centre is transformed rather
  // than its outline.
  if (t && OGR_G_Transform(g, t) != OGRERR_NONE) {
    OGR_G_DestroyGeometry(g);
    return Rechazar(capa, f, "sus coordenadas no se pueden transformar al sistema del plano");
  }
  // Only single points and line strings pass; polygons and multi-part geometries are rejected by
  // type name.
  if (tipo != wkbPoint && tipo != wkbLineString) {
    const std::string nombre = OGRGeometryTypeToName(tipo);
    OGR_G_DestroyGeometry(g);
    return Rechazar(capa, f, "la geometría " + nombre + " no es un punto (cámara) ni una línea (tramo)");
  }
  if (!Finitas(g)) {
    OGR_G_DestroyGeometry(g);
    return Rechazar(capa, f, "sus coordenadas no son números");
  }
  if (tipo == wkbPoint) {
    // A point outside the chambers' selection is rejected rather than dropped, so it shows in the
    // list of rejections.
    if (!puntos) {
      OGR_G_DestroyGeometry(g);
      return Rechazar(capa, f, "un punto en la capa de los tramos");
    }
    PuntoSig p;
    p.capa = OGR_L_GetName(capa);
    p.fid = OGR_F_GetFID(f);
    p.x = OGR_G_GetX(g, 0);
    p.y = OGR_G_GetY(g, 0);
    Valores(f, true, p);
    r_.puntos.push_back(std::move(p));
  } else {
    if (!lineas) {
      OGR_G_DestroyGeometry(g);
      return Rechazar(capa, f, "una línea en la capa de las cámaras");
    }
    LineaSig l;
    l.capa = OGR_L_GetName(capa);
    l.fid = OGR_F_GetFID(f);
    for (int i = 0; i < OGR_G_GetPointCount(g); ++i) {
      const std::array<double, 2> v{OGR_G_GetX(g, i), OGR_G_GetY(g, i)};
      // Consecutive repeated vertices are dropped: (0,0),(0,0),(5,0) keeps two vertices, and a
      // line collapsed to one position is rejected below.
      if (l.vertices.empty() || l.vertices.back() != v) l.vertices.push_back(v);
    }
    if (l.vertices.size() < 2) {
      OGR_G_DestroyGeometry(g);
      return Rechazar(capa, f, "la línea tiene un solo punto");
    }
    Valores(f, false, l);
    r_.lineas.push_back(std::move(l));
  }
  OGR_G_DestroyGeometry(g);
}

}  // namespace

std::string TextoRechazo(const RechazoSig& r) {
  return "capa " + r.capa + ", elemento " + std::to_string(r.fid) + ": " + r.motivo;
}

std::vector<std::string> ArchivosDeLaRed(const std::string& ruta) {
  // The pair is recognised by the suffix before the extension, and the partner keeps the same
  // extension.
  const std::string base = SinExtension(ruta), ext = "." + ExtensionDe(ruta);
  for (auto [propio, otro] : {std::pair{"_camaras", "_tramos"}, std::pair{"_tramos", "_camaras"}}) {
    if (!TerminaCon(base, propio)) continue;
    const std::string pareja = base.substr(0, base.size() - std::strlen(propio)) + otro + ext;
    // A missing partner ends the search, and the file is read alone.
    if (!ExisteArchivo(pareja)) break;
    // The chambers' file comes first whichever of the two was given: "red_tramos.shp" with
    // "red_camaras.shp" present gives both, chambers first.
    return std::string(propio) == "_camaras" ? std::vector<std::string>{ruta, pareja}
                                             : std::vector<std::string>{pareja, ruta};
  }
  return {ruta};
}

namespace {

// The data sets of the file and of its pair, or nothing with `error` set.
std::vector<std::unique_ptr<Dataset>> Abrir(const std::string& ruta, std::string& error) {
  // Each Dataset keeps its file open for as long as the returned pointer lives.
  std::vector<std::unique_ptr<Dataset>> r;
  for (const std::string& archivo : ArchivosDeLaRed(ruta)) {
    r.push_back(std::make_unique<Dataset>(archivo));
    // The first file GDAL cannot open discards the others; the error names it only when it is the
    // partner, not the file asked for.
    if (!**r.back()) {
      // The reason is GDAL's last error, which the callers' SilencioGdal gathers.
      const std::string motivo = SilencioGdal::Ultimo();
      error = "GDAL no reconoce el archivo " + (archivo == ruta ? std::string() : archivo + " ") +
              "como datos vectoriales" + (motivo.empty() ? "" : " (" + motivo + ")");
      return {};
    }
  }
  return r;
}

}  // namespace

std::vector<std::string> CapasSig(const std::string& ruta, std::string& error) {
  // Errors stay silenced for the whole listing; when Abrir fails the loop sees nothing, and the
  // list comes back empty with error set.
  SilencioGdal silencio;
  std::vector<std::string> r;
  for (const auto& ds : Abrir(ruta, error)) {
    for (int i = 0; i < GDALDatasetGetLayerCount(**ds); ++i) {
      OGRLayerH capa = GDALDatasetGetLayer(**ds, i);
      const OGRwkbGeometryType tipo = wkbFlatten(OGR_L_GetGeomType(capa));
      // The kind comes from the layer's declared geometry type, and any other type, unknown or
      // mixed included, reads as "mixta"; the count is forced even where the driver cannot give it
      // cheaply.
      const char* clase = tipo == wkbPoint || tipo == wkbMultiPoint           ? "puntos"
                          : tipo == wkbLineString || tipo == wkbMultiLineString ? "líneas"
                                                                                : "mixta";
      r.push_back(std::string(OGR_L_GetName(capa)) + " (" + clase + ", " +
                  std::to_string(OGR_L_GetFeatureCount(capa, TRUE)) + ")");
    }
  }
  return r;
}

std::optional<LecturaSig> LeerSig(const std::string& ruta, const OpcionesLecturaSig& o,
                                  std::string& error) {
  SilencioGdal silencio;
  // abiertos owns the data sets and outlives the Lector, which keeps only raw pointers to them.
  std::vector<std::unique_ptr<Dataset>> abiertos = Abrir(ruta, error);
  if (abiertos.empty()) return std::nullopt;
  std::vector<const Dataset*> datasets;
  for (const auto& ds : abiertos) datasets.push_back(ds.get());
  Lector lector(std::move(datasets), o);
  return lector.Leer(error);
}

}  // namespace cauzal
