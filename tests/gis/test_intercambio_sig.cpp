// Networks to GIS and back: the bundled examples through a GeoPackage give back the same
// tables, and as Shapefile and GeoJSON a file per layer with its fields and system, the pair
// read back whole; a CAD
// survey whose lines stop short of the points joins them within the tolerance; hostile
// files are refused or left out with a message that names the layer and feature.
#include <gtest/gtest.h>

#include <cmath>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include "comun/sesion_completa.h"
#include "edit/historial.h"
#include "engine/calculo.h"
#include "gis/comando_sig.h"
#include "gis/exportar_sig.h"
#include "gis/gdal_comun.h"
#include "gis/sistema_sig.h"
#include "model/comandos_archivo.h"

namespace cauzal {
namespace {

using prueba::CarpetaTemporal;
using prueba::SesionCompleta;

// The file imported into the session with the default options.
Resultado Importar(SesionCompleta& d, const std::string& ruta, PedidoImportacionSig p = {}) {
  p.archivo = ruta;
  p.recordar = false;
  Historial h(d.s.proyecto);
  return ImportarSig(d.s, h, p);
}

std::string Mensajes(const prueba::InteraccionGuion& ui) {
  std::string t;
  for (const Mensaje& m : ui.mostrados) t += m.texto + "\n";
  return t;
}

void AbrirYDisenar(SesionCompleta& origen, const char* ejemplo) {
  ASSERT_EQ(AbrirProyecto(origen.s, std::string(CAUZAL_FUENTES) + "/examples/" + ejemplo), Resultado::Completado);
  origen.s.config.ModoCalculo = 2;
  Calcular(origen.s, false);
  ASSERT_EQ(origen.s.proyecto.Calculo.EstadoCalculo, kSinFalla);
}

constexpr std::pair<Variante, const char*> kEjemplos[] = {{Variante::Pluvial, "red_pluvial.ALP"},
                                                          {Variante::Sanitario, "red_sanitaria.ALS"}};

TEST(IntercambioSig, LosEjemplosVanAGeoPackageYVuelvenIguales) {
  CarpetaTemporal carpeta;
  for (auto [variante, ejemplo] : kEjemplos) {
    SCOPED_TRACE(ejemplo);
    SesionCompleta origen(variante);
    AbrirYDisenar(origen, ejemplo);
    const std::string ruta = carpeta / "red.gpkg";
    std::string error;
    ASSERT_TRUE(EscribirSig(origen.s, ruta, 32719, error)) << error;
    SesionCompleta destino(variante);
    ASSERT_EQ(Importar(destino, ruta), Resultado::Completado) << Mensajes(destino.ui);
    prueba::MismaRed(origen.s.proyecto, destino.s.proyecto);
  }
}

// Each layer's file of a Shapefile or GeoJSON export: its features, field names and system;
// the pair imports back whole.
TEST(IntercambioSig, ShapefileYGeoJsonDanUnArchivoPorCapaConSusCampos) {
  CarpetaTemporal carpeta;
  SesionCompleta origen(Variante::Sanitario);
  AbrirYDisenar(origen, "red_sanitaria.ALS");
  const Proyecto& p = origen.s.proyecto;
  for (const char* nombre : {"red.shp", "red.geojson"}) {
    SCOPED_TRACE(nombre);
    const std::string ruta = carpeta / nombre;
    std::string error;
    ASSERT_TRUE(EscribirSig(origen.s, ruta, 32719, error)) << error;
    const std::vector<std::string> archivos = ArchivosSig(ruta, *FormatoDeRuta(ruta));
    ASSERT_EQ(archivos.size(), 2u);
    EXPECT_EQ(NombreDe(archivos[0]), ExtensionDe(ruta) == "shp" ? "red_camaras.shp" : "red_camaras.geojson");
    const std::vector<CampoSig> campos[] = {CamposCamarasSig(), CamposTramosSig(Variante::Sanitario)};
    const int cuantos[] = {p.NumCamaras(), p.NumTramos()};
    for (std::size_t i = 0; i < 2; ++i) {
      GDALDatasetH ds = GDALOpenEx(archivos[i].c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
      ASSERT_NE(ds, nullptr) << archivos[i];
      OGRLayerH capa = GDALDatasetGetLayer(ds, 0);
      EXPECT_EQ(OGR_L_GetFeatureCount(capa, TRUE), cuantos[i]);
      OGRFeatureDefnH def = OGR_L_GetLayerDefn(capa);
      ASSERT_EQ(OGR_FD_GetFieldCount(def), static_cast<int>(campos[i].size()));
      for (int f = 0; f < OGR_FD_GetFieldCount(def); ++f) {
        EXPECT_STREQ(OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(def, f)), campos[i][static_cast<std::size_t>(f)].nombre);
        EXPECT_LE(std::string(campos[i][static_cast<std::size_t>(f)].nombre).size(), 10u);
      }
      OGRSpatialReferenceH srs = OGR_L_GetSpatialRef(capa);
      ASSERT_NE(srs, nullptr);
      OGRSpatialReferenceH copia = OSRClone(srs);
      OSRAutoIdentifyEPSG(copia);
      EXPECT_STREQ(OSRGetAuthorityCode(copia, nullptr), "32719");
      OSRDestroySpatialReference(copia);
      GDALClose(ds);
    }
    // Either file of the pair reads both back.
    for (const std::string& archivo : archivos) {
      SesionCompleta destino(Variante::Sanitario);
      ASSERT_EQ(Importar(destino, archivo), Resultado::Completado) << Mensajes(destino.ui);
      prueba::MismaRed(p, destino.s.proyecto);
    }
  }
  // No temporary file or folder is left beside the outputs.
  for (const auto& e : std::filesystem::directory_iterator(carpeta.Ruta()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// A DXF as a survey draws it: manholes as points, a block and a circle, pipes as lines and a
// polyline whose ends stop a few centimetres off, and a label as a text.
constexpr const char* kLevantamiento =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nPOZO\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
    "  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n0.6\n  0\nENDBLK\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nPOINT\n  8\nCAMARAS\n 10\n100.0\n 20\n200.0\n 30\n95.5\n"
    "  0\nPOINT\n  8\nCAMARAS\n 10\n150.0\n 20\n200.0\n 30\n95.0\n"
    "  0\nINSERT\n  8\nCAMARAS\n  2\nPOZO\n 10\n200.0\n 20\n210.0\n 30\n94.0\n"
    "  0\nCIRCLE\n  8\nCAMARAS\n 10\n260.0\n 20\n210.0\n 30\n0\n 40\n0.6\n"
    "  0\nLINE\n  8\nCOLECTOR\n 10\n100.12\n 20\n200.08\n 30\n0\n 11\n149.9\n 21\n199.95\n 31\n0\n"
    "  0\nLWPOLYLINE\n  8\nCOLECTOR\n 90\n3\n 70\n0\n 10\n150.1\n 20\n200.05\n 10\n175\n 20\n206\n 10\n199.85\n 20\n209.9\n"
    "  0\nLINE\n  8\nCOLECTOR\n 10\n200.2\n 20\n210.1\n 11\n259.7\n 21\n210.2\n"
    "  0\nLINE\n  8\nCOLECTOR\n 10\n259.9\n 20\n209.9\n 11\n300.0\n 21\n215.0\n"
    "  0\nTEXT\n  8\nROTULOS\n 10\n100\n 20\n201\n 40\n1.0\n  1\nC-1\n"
    "  0\nENDSEC\n  0\nEOF\n";

TEST(IntercambioSig, UnDxfDeLevantamientoSeUneConLaTolerancia) {
  CarpetaTemporal carpeta;
  const std::string ruta = carpeta / "levantamiento.dxf";
  prueba::Escribir(ruta, kLevantamiento);

  // Within 0.5 m every end joins a chamber; the free end of the last line makes one.
  SesionCompleta d(Variante::Pluvial);
  ASSERT_EQ(Importar(d, ruta), Resultado::Completado) << Mensajes(d.ui);
  const Proyecto& p = d.s.proyecto;
  ASSERT_EQ(p.NumCamaras(), 5);
  ASSERT_EQ(p.NumTramos(), 4);
  EXPECT_NEAR(p.TablaCamaras(3, camara::k05X), 200.0, 1e-3);  // the block, at its insertion
  EXPECT_NEAR(p.TablaCamaras(4, camara::k05X), 260.0, 1e-3);  // the circle, at its centre
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(p.TablaTramos(k, tramo::k01CamaraDe), static_cast<float>(k)) << k;
    EXPECT_EQ(p.TablaTramos(k, tramo::k02CamaraA), static_cast<float>(k + 1)) << k;
  }
  // The polyline keeps its length along its vertices, not the chord.
  const double largo = std::hypot(24.9, 5.95) + std::hypot(24.85, 3.9);
  EXPECT_NEAR(p.TablaTramos(2, tramo::k06Longitud), largo, 1e-3);
  EXPECT_EQ(p.TablaTramos(1, tramo::k03Inicial), 1.0f);
  EXPECT_EQ(p.TablaTramos(2, tramo::k03Inicial), 0.0f);
  EXPECT_NE(Mensajes(d.ui).find("1 textos del dibujo no se importan"), std::string::npos);

  // Too tight a tolerance, and no chambers made: the lines are reported by their feature.
  SesionCompleta estricta(Variante::Pluvial);
  PedidoImportacionSig p2;
  p2.red.tolerancia = 0.01;
  p2.red.crearCamaras = false;
  ASSERT_EQ(Importar(estricta, ruta, p2), Resultado::Completado) << Mensajes(estricta.ui);
  EXPECT_EQ(estricta.s.proyecto.NumTramos(), 0);
  EXPECT_NE(Mensajes(estricta.ui).find("su extremo inicial no está a menos de 0.01 m de ninguna cámara"),
            std::string::npos)
      << Mensajes(estricta.ui);
}

TEST(IntercambioSig, ElSentidoPuedeSalirDeLasCotas) {
  CarpetaTemporal carpeta;
  const std::string ruta = carpeta / "red.geojson";
  // A line drawn against the flow: from the low chamber to the high one.
  prueba::Escribir(ruta, R"({"type":"FeatureCollection","features":[
    {"type":"Feature","properties":{"etiqueta":"A","cota_tapa":100},"geometry":{"type":"Point","coordinates":[0,0]}},
    {"type":"Feature","properties":{"etiqueta":"B","cota_tapa":99},"geometry":{"type":"Point","coordinates":[50,0]}},
    {"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[50,0],[0,0]]}}]})");
  for (bool porCotas : {false, true}) {
    SesionCompleta d(Variante::Pluvial);
    PedidoImportacionSig p;
    p.red.sentidoPorCotas = porCotas;
    ASSERT_EQ(Importar(d, ruta, p), Resultado::Completado) << Mensajes(d.ui);
    const Proyecto& r = d.s.proyecto;
    EXPECT_EQ(r.Nombre(static_cast<int>(r.TablaTramos(1, tramo::k01CamaraDe))), porCotas ? "A" : "B");
    EXPECT_EQ(r.TablaTramos(1, tramo::k09CotaTapaInicial), porCotas ? 100.0f : 99.0f);
  }
}

// A GeoPackage written through GDAL, the geometries given as WKT ("NAN": a line to a point of
// NaNs; a point of NaNs is an empty point to a GeoPackage).
std::string GeoPackage(const std::string& ruta,
                       const std::vector<std::pair<const char*, std::vector<std::string>>>& capas) {
  IniciarGdal();
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GPKG"), ruta.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  for (const auto& [nombre, geometrias] : capas) {
    OGRLayerH capa = GDALDatasetCreateLayer(ds, nombre, nullptr, wkbUnknown, nullptr);
    for (const std::string& wkt : geometrias) {
      OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(capa));
      OGRGeometryH g = nullptr;
      if (wkt == "NAN") {
        g = OGR_G_CreateGeometry(wkbLineString);
        OGR_G_AddPoint_2D(g, 0, 0);
        OGR_G_AddPoint_2D(g, NAN, NAN);
      } else {
        char* texto = const_cast<char*>(wkt.c_str());
        OGR_G_CreateFromWkt(&texto, nullptr, &g);
      }
      OGR_F_SetGeometryDirectly(f, g);
      EXPECT_EQ(OGR_L_CreateFeature(capa, f), OGRERR_NONE);
      OGR_F_Destroy(f);
    }
  }
  GDALClose(ds);
  return ruta;
}

TEST(IntercambioSig, LosArchivosHostilesDanUnMensajeClaro) {
  CarpetaTemporal carpeta;
  const std::string mixto = GeoPackage(carpeta / "mixto.gpkg",
      {{"red", {"POINT (0 0)", "POINT (10 0)", "LINESTRING (0 0,10 0)", "POLYGON ((0 0,1 0,1 1,0 0))",
                "LINESTRING (5 5,5 5)", "NAN"}},
       {"vacia", {}}});
  // What is left out, by layer and feature; the rest imports.
  SesionCompleta d(Variante::Pluvial);
  ASSERT_EQ(Importar(d, mixto), Resultado::Completado) << Mensajes(d.ui);
  EXPECT_EQ(d.s.proyecto.NumTramos(), 1);
  const std::string m = Mensajes(d.ui);
  for (const char* esperado : {"capa red, elemento 4: la geometría Polygon no es un punto (cámara) ni una línea (tramo)",
                               "capa red, elemento 5: la línea tiene un solo punto",
                               "capa red, elemento 6: sus coordenadas no son números"})
    EXPECT_NE(m.find(esperado), std::string::npos) << esperado << "\n" << m;

  // What refuses the file.
  struct Caso {
    std::string archivo, capaCamaras;
    int epsg;
    const char* esperado;
  };
  prueba::Escribir(carpeta / "texto.txt", "no es un SIG\n");
  const Caso casos[] = {
      {mixto, "vacia", 0, "la capa «vacia» está vacía"},
      {mixto, "pozos", 0, "el archivo no tiene la capa «pozos» (tiene: red, vacia)"},
      {mixto, "", 999999, "EPSG 999999 no es un sistema de coordenadas conocido"},
      {GeoPackage(carpeta / "poligonos.gpkg", {{"manzanas", {"POLYGON ((0 0,1 0,1 1,0 0))"}}}), "", 0,
       "el archivo no tiene puntos ni líneas que importar (capa manzanas, elemento 1"},
      {carpeta / "texto.txt", "", 0, "GDAL no reconoce el archivo"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.esperado);
    SesionCompleta e(Variante::Pluvial);
    PedidoImportacionSig p;
    p.capas.capaCamaras = c.capaCamaras;
    p.capas.epsgPlano = c.epsg;
    EXPECT_EQ(Importar(e, c.archivo, p), Resultado::Error);
    EXPECT_NE(Mensajes(e.ui).find(c.esperado), std::string::npos) << Mensajes(e.ui);
  }
  std::string error;
  SesionCompleta origen(Variante::Pluvial);
  EXPECT_FALSE(EscribirSig(origen.s, carpeta / "x.gpkg", 999999, error));
  EXPECT_EQ(error, "EPSG 999999 no es un sistema de coordenadas conocido");
}

TEST(IntercambioSig, LasCapasEnOtroSistemaSeTransformanAlDelPlano) {
  CarpetaTemporal carpeta;
  const std::string ruta = carpeta / "geograficas.geojson";
  // Two points 0.001 degrees apart on the equator at 69° W, in WGS 84.
  prueba::Escribir(ruta, R"({"type":"FeatureCollection","features":[
    {"type":"Feature","properties":{},"geometry":{"type":"Point","coordinates":[-69.0,-0.0]}},
    {"type":"Feature","properties":{},"geometry":{"type":"Point","coordinates":[-68.999,-0.0]}}]})");
  SesionCompleta d(Variante::Pluvial);
  PedidoImportacionSig p;
  p.capas.epsgPlano = 32719;  // UTM 19 S: 69° W is its central meridian, easting 500000
  ASSERT_EQ(Importar(d, ruta, p), Resultado::Completado) << Mensajes(d.ui);
  const Tabla& c = d.s.proyecto.TablaCamaras;
  EXPECT_NEAR(c(1, camara::k05X), 500000, 0.1);
  EXPECT_NEAR(c(1, camara::k06Y), 10000000, 0.1);
  EXPECT_NEAR(double{c(2, camara::k05X)} - double{c(1, camara::k05X)}, 111.3, 0.2);
}

TEST(IntercambioSig, LosAjustesSeRecuerdanFueraDelProyecto) {
  AjustesSig a;
  a.epsg = 32719;
  a.tolerancia = 0.25;
  a.crearCamaras = false;
  a.sentidoPorCotas = true;
  a.campos["camaras.1"] = "NOMBRE";
  const std::string texto = TextoAjustesSig(a);
  EXPECT_NE(texto.find("epsg = 32719\r\n"), std::string::npos);
  const AjustesSig b = LeerTextoAjustesSig(texto);
  EXPECT_EQ(b.epsg, 32719);
  EXPECT_EQ(b.tolerancia, 0.25);
  EXPECT_FALSE(b.crearCamaras);
  EXPECT_TRUE(b.sentidoPorCotas);
  EXPECT_EQ(b.campos.at("camaras.1"), "NOMBRE");
  EXPECT_EQ(NombreEpsg(32719), "WGS 84 / UTM zone 19S");
}

}  // namespace
}  // namespace cauzal
