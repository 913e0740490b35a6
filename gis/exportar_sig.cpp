/*
 * Exports the current project through GDAL/OGR as a point layer "camaras" and a line layer
 * "tramos", in GeoPackage, Shapefile or GeoJSON. ExportarSig runs the calculation, settles the
 * EPSG code, asks for the path and calls EscribirSig. EscribirSig writes with EscribirDataset into
 * temporary names beside the output and renames them into place only after writing. Segment fields
 * and their values come from DefinicionTramos, a table of name and value function chosen by
 * variant and diameter unit. Chamber fields come from CamposCamarasSig, with the bottom level and
 * depth from FondosCamaras.
 */
#include "gis/exportar_sig.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include "engine/calculo.h"
#include "engine/hidraulica.h"
#include "engine/mapa_columnas.h"
#include "gis/gdal_comun.h"
#include "gis/sistema_sig.h"
#include "model/archivos.h"
#include "model/avisos.h"
#include "model/texto.h"

namespace cauzal {
namespace {

constexpr const char* kTitulo = "Exportar a SIG";
// Used when the project's diameters are in inches.
constexpr double kMmPorPulgada = 25.4;

std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The lowest invert of the segments that meet each chamber (m), by chamber row; NaN where
// none meets it.
std::vector<double> FondosCamaras(const Proyecto& p) {
  const MapaColumnas& m = MapaDe(p.variante);
  // Indexed by chamber row, 1-based; index 0 is unused and stays NaN.
  std::vector<double> fondo(static_cast<std::size_t>(p.NumCamaras()) + 1, NAN);
  // Chamber rows are stored as floats in the segment table and truncated here; a row of 0 or past
  // the last chamber is skipped.
  auto bajar = [&](float fila, float cota) {
    const int c = static_cast<int>(fila);
    if (c < 1 || c > p.NumCamaras()) return;
    double& f = fondo[static_cast<std::size_t>(c)];
    // NaN means no invert yet, so the first one is always taken. Example: a chamber that ends a
    // segment at 101.2 and starts another at 100.8 gets 100.8.
    if (std::isnan(f) || double{cota} < f) f = double{cota};
  };
  for (int k = 1; k <= p.NumTramos(); ++k) {
    bajar(p.TablaTramos(k, m.de), p.TablaTramos(k, m.bateaInicial));
    bajar(p.TablaTramos(k, m.a), p.TablaTramos(k, m.bateaFinal));
  }
  return fondo;
}

// One value of a segment's row for a field; NaN writes nothing.
using ValorTramo = double (*)(const Proyecto&, int k);

// Pairs an output field with the function that gives its value for segment row k; a captureless
// lambda or a template instance both fit the function pointer.
struct CampoTramo {
  CampoSig campo;
  ValorTramo valor;  // null for the two labels
};

double Celda(const Proyecto& p, int k, int columna) { return p.TablaTramos(k, columna); }
const MapaColumnas& M(const Proyecto& p) { return MapaDe(p.variante); }

// Internal diameter of a segment, m.
double Interno(const Proyecto& p, int k, bool milimetros) {
  const double d = DiametroInterno(p, p.TablaTramos(k, M(p).diametro));
  return milimetros ? d / 1000 : d * kMmPorPulgada / 1000;
}

template <bool milimetros>
double DiametroMm(const Proyecto& p, int k) {
  // Nominal diameter in millimetres whatever the project unit: 8 inches gives 203.2.
  return milimetros ? Celda(p, k, M(p).diametro) : Celda(p, k, M(p).diametro) * kMmPorPulgada;
}

// Crown level: the invert plus the internal diameter, m.
template <bool milimetros, bool inicial>
double Clave(const Proyecto& p, int k) {
  // Example: an invert of 100.00 m and an internal diameter of 0.30 m give a crown of 100.30 m.
  return Celda(p, k, inicial ? M(p).bateaInicial : M(p).bateaFinal) + Interno(p, k, milimetros);
}

// The order is the output order: the position of each entry is its OGR field index in Tramos.
// Entries 0 and 1 are the labels, which have no value function. The storm variant adds 2 area
// fields and the sanitary variant adds 5, before the common ones.
std::vector<CampoTramo> DefinicionTramos(Variante v, bool milimetros) {
  namespace t = tramo;
  namespace ts = tramo_sanitario;
  std::vector<CampoTramo> c = {
      {{"de", TipoCampoSig::Texto, "etiqueta de la cámara de aguas arriba"}, nullptr},
      {{"a", TipoCampoSig::Texto, "etiqueta de la cámara de aguas abajo"}, nullptr},
      {{"inicial", TipoCampoSig::Entero, "tramo inicial: 1 sí, 0 no"},
       [](const Proyecto& p, int k) { return Celda(p, k, M(p).inicial); }}};
  if (v == Variante::Pluvial) {
    c.push_back({{"area", TipoCampoSig::Real, "área propia, ha"}, [](const Proyecto& p, int k) { return Celda(p, k, t::k04Area); }});
    c.push_back({{"tc", TipoCampoSig::Real, "tiempo de concentración, min"}, [](const Proyecto& p, int k) { return Celda(p, k, t::k05Tc); }});
  } else {
    c.push_back({{"area_dom", TipoCampoSig::Real, "área doméstica propia, ha"}, [](const Proyecto& p, int k) { return Celda(p, k, ts::k04AreaDomestica); }});
    c.push_back({{"densidad", TipoCampoSig::Real, "densidad de población, hab/ha"}, [](const Proyecto& p, int k) { return Celda(p, k, ts::k05Densidad); }});
    c.push_back({{"area_ind", TipoCampoSig::Real, "área industrial propia, ha"}, [](const Proyecto& p, int k) { return Celda(p, k, ts::k06AreaIndustrial); }});
    c.push_back({{"area_com", TipoCampoSig::Real, "área comercial propia, ha"}, [](const Proyecto& p, int k) { return Celda(p, k, ts::k07AreaComercial); }});
    c.push_back({{"area_ins", TipoCampoSig::Real, "área institucional propia, ha"}, [](const Proyecto& p, int k) { return Celda(p, k, ts::k08AreaInstitucional); }});
  }
  const CampoTramo comunes[] = {
      {{"longitud", TipoCampoSig::Real, "longitud, m"}, [](const Proyecto& p, int k) { return Celda(p, k, M(p).longitud); }},
      {{"diametro", TipoCampoSig::Real, "diámetro nominal en la unidad del proyecto (pulgadas o mm)"},
       [](const Proyecto& p, int k) { return Celda(p, k, M(p).diametro); }},
      {{"diam_mm", TipoCampoSig::Real, "diámetro nominal, mm"}, nullptr},
      {{"manning", TipoCampoSig::Real, "n de Manning"}, [](const Proyecto& p, int k) { return Celda(p, k, M(p).manning); }},
      {{"ct_inicial", TipoCampoSig::Real, "cota de tapa inicial, m"}, [](const Proyecto& p, int k) { return Celda(p, k, M(p).tapaInicial); }},
      {{"ct_final", TipoCampoSig::Real, "cota de tapa final, m"}, [](const Proyecto& p, int k) { return Celda(p, k, M(p).tapaFinal); }},
      {{"r_inicial", TipoCampoSig::Real, "restricción de profundidad inicial, m (0 ninguna)"},
       [](const Proyecto& p, int k) { return Celda(p, k, M(p).restriccionInicial); }},
      {{"r_final", TipoCampoSig::Real, "restricción de profundidad final, m (0 ninguna)"},
       [](const Proyecto& p, int k) { return Celda(p, k, M(p).restriccionFinal); }},
      {{"ancho_exc", TipoCampoSig::Real, "ancho de excavación, m"}, [](const Proyecto& p, int k) { return Celda(p, k, M(p).anchoExcavacion); }},
      {{"pendiente", TipoCampoSig::Real, "pendiente, %"}, [](const Proyecto& p, int k) { return 100 * Celda(p, k, M(p).pendiente); }},
      {{"q_diseno", TipoCampoSig::Real, "caudal de diseño, L/s"}, [](const Proyecto& p, int k) { return Celda(p, k, M(p).qDiseno); }},
      {{"q_Q", TipoCampoSig::Real, "relación q/Q"}, [](const Proyecto& p, int k) { return Celda(p, k, M(p).qQ); }},
      {{"v_real", TipoCampoSig::Real, "velocidad real V, m/s"}, [](const Proyecto& p, int k) { return Celda(p, k, M(p).vReal); }},
      {{"batea_ini", TipoCampoSig::Real, "cota de batea inicial, m"}, [](const Proyecto& p, int k) { return Celda(p, k, M(p).bateaInicial); }},
      {{"batea_fin", TipoCampoSig::Real, "cota de batea final, m"}, [](const Proyecto& p, int k) { return Celda(p, k, M(p).bateaFinal); }},
      {{"clave_ini", TipoCampoSig::Real, "cota de clave inicial (batea más diámetro interno), m"}, nullptr},
      {{"clave_fin", TipoCampoSig::Real, "cota de clave final, m"}, nullptr},
      {{"caida", TipoCampoSig::Real, "caída en la cámara de aguas abajo, m"}, [](const Proyecto& p, int k) { return Celda(p, k, M(p).caida); }},
      {{"falla", TipoCampoSig::Entero, "1 en el tramo donde el cálculo falló o quedó insuficiente"},
       [](const Proyecto& p, int k) {
         // The failed segment and the insufficient one are both marked 1.
         return k == p.Calculo.TramoFalla || k == p.Calculo.TramoInsuficiente ? 1.0 : 0.0;
       }},
  };
  // The common fields follow the variant's own.
  c.insert(c.end(), std::begin(comunes), std::end(comunes));
  // The fields that need the diameter unit of the session.
  for (CampoTramo& x : c) {
    const std::string n = x.campo.nombre;
    if (n == "diam_mm") x.valor = milimetros ? DiametroMm<true> : DiametroMm<false>;
    else if (n == "clave_ini") x.valor = milimetros ? Clave<true, true> : Clave<false, true>;
    else if (n == "clave_fin") x.valor = milimetros ? Clave<true, false> : Clave<false, false>;
  }
  return c;
}

OGRFieldType TipoOgr(TipoCampoSig t) {
  // Any type other than text and integer is written as a real.
  return t == TipoCampoSig::Texto ? OFTString : t == TipoCampoSig::Entero ? OFTInteger : OFTReal;
}

void CrearCampos(OGRLayerH capa, const std::vector<CampoSig>& campos) {
  for (const CampoSig& c : campos) {
    OGRFieldDefnH def = OGR_Fld_Create(c.nombre, TipoOgr(c.tipo));
    // Only text fields get a width, 60 characters.
    if (c.tipo == TipoCampoSig::Texto) OGR_Fld_SetWidth(def, 60);
    // TRUE lets the driver adapt a name or type it cannot take as given.
    OGR_L_CreateField(capa, def, TRUE);
    OGR_Fld_Destroy(def);
  }
}

void Poner(OGRFeatureH f, int i, double v) {
  // A non-finite value leaves the field unset, so a chamber that no segment meets has empty
  // cota_fondo and prof_fondo.
  if (std::isfinite(v)) OGR_F_SetFieldDouble(f, i, v);
}

// Field indices 0 to 6 follow the order of CamposCamarasSig.
bool Camaras(OGRLayerH capa, const Proyecto& p) {
  const std::vector<double> fondo = FondosCamaras(p);
  const Tabla& t = p.TablaCamaras;
  for (int c = 1; c <= p.NumCamaras(); ++c) {
    OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(capa));
    OGR_F_SetFieldString(f, 0, p.Nombre(c).c_str());
    Poner(f, 1, t(c, camara::k02CotaTapa));
    Poner(f, 2, t(c, camara::k03ProfundidadMin));
    Poner(f, 3, t(c, camara::k04Ancho));
    Poner(f, 4, t(c, camara::k07QAdicional));
    const double z = fondo[static_cast<std::size_t>(c)];
    Poner(f, 5, z);
    // Cover minus the lowest invert: 102.5 - 100.8 gives 1.7; NaN when there is no invert, so
    // nothing is written.
    Poner(f, 6, double{t(c, camara::k02CotaTapa)} - z);
    OGRGeometryH g = OGR_G_CreateGeometry(wkbPoint);
    OGR_G_SetPoint_2D(g, 0, t(c, camara::k05X), t(c, camara::k06Y));
    // The feature takes ownership of the geometry, which goes with OGR_F_Destroy.
    OGR_F_SetGeometryDirectly(f, g);
    const bool ok = OGR_L_CreateFeature(capa, f) == OGRERR_NONE;
    // The feature is destroyed before a failure returns, so a failed write leaks nothing.
    OGR_F_Destroy(f);
    if (!ok) return false;
  }
  return true;
}

bool Tramos(OGRLayerH capa, const Proyecto& p, const std::vector<CampoTramo>& campos) {
  const MapaColumnas& m = MapaDe(p.variante);
  const Tabla& c = p.TablaCamaras;
  for (int k = 1; k <= p.NumTramos(); ++k) {
    const int de = static_cast<int>(p.TablaTramos(k, m.de)), a = static_cast<int>(p.TablaTramos(k, m.a));
    // So the layer can have fewer features than the table has rows.
    if (de < 1 || a < 1 || de > p.NumCamaras() || a > p.NumCamaras()) continue;  // drawn nowhere
    OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(capa));
    OGR_F_SetFieldString(f, 0, p.Nombre(de).c_str());
    OGR_F_SetFieldString(f, 1, p.Nombre(a).c_str());
    // Starts at 2 because fields 0 and 1 are the labels, set above. Integer fields ("inicial",
    // "falla") are truncated by the cast and always written; real fields go through Poner.
    for (std::size_t i = 2; i < campos.size(); ++i) {
      const double v = campos[i].valor(p, k);
      if (campos[i].campo.tipo == TipoCampoSig::Entero) OGR_F_SetFieldInteger(f, static_cast<int>(i), static_cast<int>(v));
      else Poner(f, static_cast<int>(i), v);
    }
    OGRGeometryH g = OGR_G_CreateGeometry(wkbLineString);
    // A straight line from the upstream chamber's X, Y to the downstream chamber's.
    OGR_G_AddPoint_2D(g, c(de, camara::k05X), c(de, camara::k06Y));
    OGR_G_AddPoint_2D(g, c(a, camara::k05X), c(a, camara::k06Y));
    OGR_F_SetGeometryDirectly(f, g);
    const bool ok = OGR_L_CreateFeature(capa, f) == OGRERR_NONE;
    OGR_F_Destroy(f);
    if (!ok) return false;
  }
  return true;
}

const char* Driver(FormatoSig f) {
  // GDAL's short driver names.
  return f == FormatoSig::GeoPackage ? "GPKG" : f == FormatoSig::Shapefile ? "ESRI Shapefile" : "GeoJSON";
}

// Writes the layers named in `capas` ("camaras", "tramos" or both) into a new data set at
// `ruta`; the names of the GDAL data set's own files are GDAL's.
bool EscribirDataset(const Sesion& s, const std::string& ruta, FormatoSig formato, int epsg,
                     const std::vector<std::string>& capas, std::string& error) {
  GDALDriverH driver = GDALGetDriverByName(Driver(formato));
  if (!driver) {
    error = std::string("GDAL no tiene el formato ") + Driver(formato);
    return false;
  }
  // Zero size, zero bands and GDT_Unknown: a vector-only data set.
  GDALDatasetH ds = GDALCreate(driver, ruta.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  if (!ds) {
    // The last GDAL error message that SilencioGdal captured, when there is one, says more than
    // the generic text.
    error = SilencioGdal::Ultimo().empty() ? "GDAL no pudo crear " + ruta : SilencioGdal::Ultimo();
    return false;
  }
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(srs, epsg);
  // With traditional GIS order, X is passed first, as the chamber coordinates are written below.
  OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
  // The layer creation option is passed only for Shapefile.
  char* opciones[] = {const_cast<char*>("ENCODING=UTF-8"), nullptr};
  bool ok = true;
  for (const std::string& nombre : capas) {
    const bool camaras = nombre == "camaras";
    // A layer named "camaras" is a point layer with the chamber fields; any other name is a line
    // layer with the segment fields.
    OGRLayerH capa = GDALDatasetCreateLayer(ds, nombre.c_str(), srs, camaras ? wkbPoint : wkbLineString,
                                            formato == FormatoSig::Shapefile ? opciones : nullptr);
    if (!capa) {
      ok = false;
      break;
    }
    const std::vector<CampoTramo> tramos = DefinicionTramos(s.variante, s.DiametrosEnMilimetros);
    std::vector<CampoSig> campos;
    if (camaras) campos = CamposCamarasSig();
    else
      for (const CampoTramo& c : tramos) campos.push_back(c.campo);
    CrearCampos(capa, campos);
    // Features are written inside a layer transaction. The commit is tried even when writing
    // failed, and its own result is put first so that it always runs.
    ok = OGR_L_StartTransaction(capa) == OGRERR_NONE;
    ok = ok && (camaras ? Camaras(capa, s.proyecto) : Tramos(capa, s.proyecto, tramos));
    ok = OGR_L_CommitTransaction(capa) == OGRERR_NONE && ok;
    if (!ok) break;
  }
  OSRDestroySpatialReference(srs);
  if (!ok) error = SilencioGdal::Ultimo().empty() ? "GDAL no pudo escribir las capas" : SilencioGdal::Ultimo();
  // The data set is closed on both outcomes.
  GDALClose(ds);
  return ok;
}

bool Mover(const std::string& de, const std::string& a, std::string& error) {
  std::error_code ec;
  // Replaces a file already at `a`, as std::filesystem::rename does.
  std::filesystem::rename(de, a, ec);
  if (ec) error = "no se pudo renombrar " + de + " como " + a + ": " + ec.message();
  return !ec;
}

}  // namespace

std::optional<FormatoSig> FormatoDeRuta(const std::string& ruta) {
  // The extension is compared case-blind, and ".json" also counts as GeoJSON.
  const std::string ext = Minusculas(ExtensionDe(ruta));
  if (ext == "gpkg") return FormatoSig::GeoPackage;
  if (ext == "shp") return FormatoSig::Shapefile;
  if (ext == "geojson" || ext == "json") return FormatoSig::GeoJson;
  return std::nullopt;
}

std::vector<std::string> ArchivosSig(const std::string& ruta, FormatoSig f) {
  // A GeoPackage is one file; the other formats give two, e.g. "red.shp" gives "red_camaras.shp"
  // and "red_tramos.shp".
  if (f == FormatoSig::GeoPackage) return {ruta};
  const std::string base = SinExtension(ruta), ext = "." + ExtensionDe(ruta);
  return {base + "_camaras" + ext, base + "_tramos" + ext};
}

std::vector<CampoSig> CamposCamarasSig() {
  // The order here is the field index used in Camaras.
  return {{"etiqueta", TipoCampoSig::Texto, "etiqueta de la cámara"},
          {"cota_tapa", TipoCampoSig::Real, "cota de tapa, m"},
          {"prof_min", TipoCampoSig::Real, "profundidad mínima, m"},
          {"ancho", TipoCampoSig::Real, "ancho de la cámara, m"},
          {"qadicional", TipoCampoSig::Real, "caudal adicional, L/s"},
          {"cota_fondo", TipoCampoSig::Real, "cota de batea más baja de los tramos que llegan o salen, m"},
          {"prof_fondo", TipoCampoSig::Real, "profundidad de la tapa a esa batea, m"}};
}

std::vector<CampoSig> CamposTramosSig(Variante v) {
  std::vector<CampoSig> r;
  // The unit only picks value functions; the names are the same either way.
  for (const CampoTramo& c : DefinicionTramos(v, true)) r.push_back(c.campo);
  return r;
}

bool EscribirSig(const Sesion& s, const std::string& ruta, int epsg, std::string& error) {
  const std::optional<FormatoSig> formato = FormatoDeRuta(ruta);
  if (!formato) {
    error = "la extensión de " + ruta + " debe ser .gpkg, .shp o .geojson";
    return false;
  }
  // Both checks come before GDAL is started or anything is written.
  if (std::string e = ErrorEpsg(epsg); !e.empty()) {
    error = e;
    return false;
  }
  IniciarGdal();
  SilencioGdal silencio;
  namespace fs = std::filesystem;
  const std::vector<std::string> destinos = ArchivosSig(ruta, *formato);
  if (*formato == FormatoSig::GeoPackage) {
    // Written under a temporary name beside the output and renamed over it only when complete; the
    // temporary is removed on failure.
    const std::string temporal = NombreProvisional(ruta, ".gpkg", false);
    if (temporal.empty() || !EscribirDataset(s, temporal, *formato, epsg, {"camaras", "tramos"}, error)) {
      if (error.empty()) error = "no se puede escribir en la carpeta de " + ruta;
      std::error_code ec;
      fs::remove(temporal, ec);
      return false;
    }
    return Mover(temporal, ruta, error);
  }
  if (*formato == FormatoSig::GeoJson) {
    const char* capas[] = {"camaras", "tramos"};
    std::vector<std::string> temporales;
    bool ok = true;
    // One layer per file, each to its own temporary; writing stops at the first failure.
    for (std::size_t i = 0; i < 2 && ok; ++i) {
      temporales.push_back(NombreProvisional(destinos[i], ".geojson", false));
      ok = !temporales.back().empty() && EscribirDataset(s, temporales.back(), *formato, epsg, {capas[i]}, error);
    }
    // Renames begin only after both files were written and stop at the first failure. Removing the
    // temporaries afterwards clears what was not moved; errors there are ignored.
    for (std::size_t i = 0; i < temporales.size() && ok; ++i) ok = Mover(temporales[i], destinos[i], error);
    std::error_code ec;
    for (const std::string& t : temporales) fs::remove(t, ec);
    if (!ok && error.empty()) error = "no se puede escribir en la carpeta de " + ruta;
    return ok;
  }
  // Shapefile: both layers into a folder of their own beside the output, then each file of
  // each set renamed after the output.
  const std::string carpeta = NombreProvisional(ruta, "", true);
  bool ok = !carpeta.empty() && EscribirDataset(s, carpeta, *formato, epsg, {"camaras", "tramos"}, error);
  if (ok) {
    std::error_code ec;
    // Each file in the folder is renamed after the output with its own stem as suffix: a file
    // camaras.dbf becomes <output base>_camaras.dbf.
    for (const auto& e : fs::directory_iterator(carpeta, ec)) {
      const std::string nombre = e.path().stem().string(), ext = e.path().extension().string();
      if (!Mover(e.path().string(), SinExtension(ruta) + "_" + nombre + ext, error)) ok = false;
    }
  } else if (error.empty()) {
    error = "no se puede escribir en la carpeta de " + ruta;
  }
  std::error_code ec;
  // The folder goes with anything left in it, on success or failure.
  if (!carpeta.empty()) fs::remove_all(carpeta, ec);
  return ok;
}

Resultado ExportarSig(Sesion& s, const std::function<std::optional<int>(int recordado)>& pedirEpsg) {
  Proyecto& p = s.proyecto;
  if (!HayProyecto(p)) {
    s.ui->Pitido();
    Avisar(s, "No se ha definido un proyecto", Icono::Ninguno);
    return Resultado::Cancelado;
  }
  // The calculation runs first so the result fields (q_diseno, q_Q, v_real, falla) are current.
  Calcular(s, false);  // the run's failure message, if any, is its own
  AjustesSig ajustes = LeerAjustesSig(s.carpetas, s.variante);
  std::optional<int> epsg = ajustes.epsg;
  // The callback sees the remembered code; without a callback the remembered one is used. No code,
  // or one of 0 or less, cancels.
  if (pedirEpsg) epsg = pedirEpsg(ajustes.epsg);
  if (!epsg || *epsg <= 0) return Resultado::Cancelado;
  if (std::string error = ErrorEpsg(*epsg); !error.empty()) {
    Avisar(s, error, Icono::Exclamacion, kTitulo);
    return Resultado::Error;
  }
  std::string error;
  // The code is stored only when it changed.
  if (*epsg != ajustes.epsg) {
    ajustes.epsg = *epsg;
    GrabarAjustesSig(s.carpetas, s.variante, ajustes, error);  // a setting lost is no failure
  }

  PedidoArchivo pedido;
  pedido.modo = ModoDialogo::ExportarArchivo;
  pedido.titulo = kTitulo;
  pedido.rutaInicial = p.ArchivoProyecto.empty() ? "" : p.ArchivoProyecto + ".gpkg";
  pedido.extension = "gpkg";
  pedido.filtro = "GeoPackage (*.gpkg)|*.gpkg|Shapefile (*.shp)|*.shp|GeoJSON (*.geojson)|*.geojson";
  pedido.grabar = true;
  std::optional<std::string> elegido = s.ui->ElegirArchivo(pedido);
  if (!elegido || elegido->empty()) return Resultado::Cancelado;
  std::string ruta = *elegido;
  // A path with no extension is written as GeoPackage.
  if (ExtensionDe(ruta).empty()) ruta += ".gpkg";
  bool escrito;
  {
    Espera espera(*s.ui);
    escrito = EscribirSig(s, ruta, *epsg, error);
  }
  if (!escrito) {
    Avisar(s, "No se pudo grabar el archivo " + ruta + "\n" + error, Icono::Exclamacion, kTitulo);
    return Resultado::Error;
  }
  // Reports the first file written: the .gpkg itself, or the _camaras file of the other formats.
  s.ui->ArchivoEscrito(ArchivosSig(ruta, *FormatoDeRuta(ruta)).front());
  return Resultado::Completado;
}

}  // namespace cauzal
