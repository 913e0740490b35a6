#include "apps/comun/linea_comandos_sig.h"

#include <charconv>

#include "edit/historial.h"
#include "gis/comando_sig.h"
#include "gis/exportar_sig.h"
#include "gis/sistema_sig.h"
#include "landxml/comando_landxml.h"
#include "model/archivos.h"
#include "model/numeros.h"

namespace cauzal {
namespace {

std::optional<int> Entero(const std::string& texto) {
  int v = 0;
  auto r = std::from_chars(texto.data(), texto.data() + texto.size(), v);
  if (r.ec != std::errc() || r.ptr != texto.data() + texto.size()) return std::nullopt;
  return v;
}

bool Falta(const std::vector<std::string>& args, std::size_t n) {
  if (args.size() < n) return true;
  for (std::size_t i = 1; i < n; ++i)
    if (args[i].rfind("--", 0) == 0) return true;
  return false;
}

// --exportar-sig ENTRADA SALIDA [--epsg N] [--modo M] [--metodo K]: the design of
// --calcular, then the layers. A run that failed is written with its failure mark, exit 1.
int ExportarSigLinea(Sesion& s, const ConsolaSig& c, const std::vector<std::string>& args) {
  if (Falta(args, 3)) return c.errorUso("--exportar-sig necesita el archivo del proyecto y el de salida");
  if (!FormatoDeRuta(args[2])) return c.errorUso("--exportar-sig: la extensión de " + args[2] + " debe ser .gpkg, .shp o .geojson");
  int modo = s.config.ModoCalculo, metodo = s.config.MetodoCalculo;
  int epsg = LeerAjustesSig(s.carpetas, s.variante).epsg;
  for (std::size_t i = 3; i < args.size(); ++i) {
    const std::string texto = i + 1 < args.size() ? args[i + 1] : "";
    if (args[i] == "--epsg") {
      std::optional<int> n = Entero(texto);
      if (!n || *n <= 0) return c.errorUso("--epsg necesita un código EPSG: " + texto);
      epsg = *n;
    } else if (!c.modoMetodo(args[i], texto, modo, metodo)) {
      return c.errorUso("opción no válida para --exportar-sig: " + args[i]);
    }
    ++i;
  }
  if (epsg <= 0) return c.errorUso("--exportar-sig necesita --epsg N: no hay un sistema de coordenadas recordado");
  if (std::string e = ErrorEpsg(epsg); !e.empty()) return c.errorUso(e);
  if (!c.abrirParaCalcular(args[1])) return 2;
  c.disenar(modo, metodo);
  std::string error;
  if (!EscribirSig(s, args[2], epsg, error)) {
    c.error("No se pudo grabar el archivo " + args[2] + ": " + error);
    return 2;
  }
  return s.proyecto.Calculo.EstadoCalculo == 0 ? 0 : 1;
}

// --importar-sig ENTRADA SALIDA [options]: the menu command with the options in place of
// its dialogs; the settings are read (the plan's system), never written.
int ImportarSigLinea(Sesion& s, const ConsolaSig& c, const std::vector<std::string>& args) {
  if (Falta(args, 3)) return c.errorUso("--importar-sig necesita el archivo de entrada y el proyecto de salida");
  PedidoImportacionSig p;
  std::string generales;
  p.archivo = args[1];
  p.recordar = false;
  const AjustesSig ajustes = LeerAjustesSig(s.carpetas, s.variante);
  p.capas.epsgPlano = ajustes.epsg;
  for (std::size_t i = 3; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--no-crear-camaras") {
      p.red.crearCamaras = false;
      continue;
    }
    if (i + 1 >= args.size()) return c.errorUso("falta el valor de " + a);
    const std::string& v = args[++i];
    if (a == "--capa-camaras") p.capas.capaCamaras = v;
    else if (a == "--capa-tramos") p.capas.capaTramos = v;
    else if (a == "--campo-etiqueta") p.campoEtiqueta = v;
    else if (a == "--campo-cota") p.campoCota = v;
    else if (a == "--generales") generales = v;
    else if (a == "--sentido" && (v == "linea" || v == "cotas")) p.red.sentidoPorCotas = v == "cotas";
    else if (a == "--tolerancia") {
      std::optional<double> t = LeerNumeroArchivo(v);
      if (v.empty() || !t || !(*t >= 0) || *t > 1e6) return c.errorUso("--tolerancia necesita metros (0 o más): " + v);
      p.red.tolerancia = *t;
    } else if (a == "--epsg") {
      std::optional<int> n = Entero(v);
      if (!n || *n <= 0) return c.errorUso("--epsg necesita un código EPSG: " + v);
      if (std::string e = ErrorEpsg(*n); !e.empty()) return c.errorUso(e);
      p.capas.epsgPlano = *n;
    } else {
      return c.errorUso("opción no válida para --importar-sig: " + a);
    }
  }
  Historial h(s.proyecto);
  if (ImportarSig(s, h, p) != Resultado::Completado) return 2;
  return c.grabarImportado(args[2], generales);
}

int ExportarLandXmlLinea(Sesion& s, const ConsolaSig& c, const std::vector<std::string>& args) {
  if (Falta(args, 3)) return c.errorUso("--exportar-landxml necesita el archivo del proyecto y el archivo .xml");
  int modo = s.config.ModoCalculo, metodo = s.config.MetodoCalculo;
  for (std::size_t i = 3; i < args.size(); ++i) {
    const std::string texto = i + 1 < args.size() ? args[i + 1] : "";
    if (!c.modoMetodo(args[i], texto, modo, metodo))
      return c.errorUso("opción no válida para --exportar-landxml: " + args[i]);
    ++i;
  }
  if (!c.abrirParaCalcular(args[1])) return 2;
  c.disenar(modo, metodo);
  if (std::string e = ErrorExportacionLandXml(s.proyecto); !e.empty()) {
    c.error(e);
    return 1;
  }
  std::string error;
  if (!EscribirLandXml(s, args[2], error)) {
    c.error("No se pudo grabar el archivo " + args[2] + ": " + error);
    return 2;
  }
  return 0;
}

int ImportarLandXmlLinea(Sesion& s, const ConsolaSig& c, const std::vector<std::string>& args) {
  if (Falta(args, 3) || (args.size() != 3 && (args.size() != 5 || args[3] != "--generales")))
    return c.errorUso("--importar-landxml necesita el archivo .xml y el proyecto de salida");
  Historial h(s.proyecto);
  if (ImportarLandXml(s, h, args[1]) != Resultado::Completado) return 2;
  return c.grabarImportado(args[2], args.size() == 5 ? args[4] : "");
}

}  // namespace

bool EjecutarOpcionSig(Sesion& s, const ConsolaSig& c, const std::vector<std::string>& args, int& codigo) {
  const std::string& orden = args.at(0);
  if (orden == "--exportar-sig") codigo = ExportarSigLinea(s, c, args);
  else if (orden == "--importar-sig") codigo = ImportarSigLinea(s, c, args);
  else if (orden == "--exportar-landxml") codigo = ExportarLandXmlLinea(s, c, args);
  else if (orden == "--importar-landxml") codigo = ImportarLandXmlLinea(s, c, args);
  else return false;
  return true;
}

void AyudaSig(std::ostream& o, const char* ext) {
  o << "  --exportar-sig ENTRADA." << ext << " SALIDA.gpkg|.shp|.geojson [OPCIONES]\n"
    << "                                     diseña la red como --calcular y la escribe para\n"
    << "                                     SIG: capas camaras (puntos) y tramos (líneas);\n"
    << "                                     un Shapefile o un GeoJSON da un archivo por capa,\n"
    << "                                     SALIDA_camaras y SALIDA_tramos:\n"
    << "      --epsg N               sistema de coordenadas del plano (por omisión el\n"
    << "                             recordado por el programa)\n"
    << "      --modo M, --metodo K   como en --calcular\n"
    << "  --importar-sig ENTRADA SALIDA." << ext << " [OPCIONES]\n"
    << "                                     importa puntos (cámaras) y líneas (tramos) de\n"
    << "                                     un archivo GeoPackage, Shapefile, GeoJSON, KML o\n"
    << "                                     DXF y los graba como proyecto nuevo:\n"
    << "      --capa-camaras C, --capa-tramos T   capas de las cámaras y de los tramos (en\n"
    << "                             DXF, también capas del dibujo; por omisión todas)\n"
    << "      --campo-etiqueta F, --campo-cota F  campos de la etiqueta y de la cota de tapa\n"
    << "                             (por omisión, los campos cuyo nombre coincide)\n"
    << "      --tolerancia M         distancia [m] a la que el extremo de una línea se une a\n"
    << "                             una cámara (por omisión 0.5)\n"
    << "      --no-crear-camaras     un extremo lejos de toda cámara deja fuera la línea (por\n"
    << "                             omisión se crea una cámara allí)\n"
    << "      --sentido linea|cotas  sentido de los tramos: el de la línea (por omisión) o\n"
    << "                             de la cota mayor a la menor\n"
    << "      --epsg N               sistema del plano: las capas en otro se transforman\n"
    << "      --generales ARCHIVO    aplica los datos generales del archivo al proyecto\n"
    << "  --exportar-landxml ENTRADA." << ext << " SALIDA.xml [--modo M] [--metodo K]\n"
    << "                                     diseña la red y la escribe como red de tubos\n"
    << "                                     LandXML 1.2 (metros y milímetros)\n"
    << "  --importar-landxml ENTRADA.xml SALIDA." << ext << " [--generales ARCHIVO]\n"
    << "                                     importa la primera red de tubos de un archivo\n"
    << "                                     LandXML 1.2 y la graba como proyecto nuevo\n";
}

}  // namespace cauzal
