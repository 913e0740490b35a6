// Times the exchange with GIS and LandXML of a generated network: bench_sig [TRAMOS]
// [--repeticiones=N]. The network (undesigned: its levels are zero, the work is the same)
// written as a GeoPackage and as a Shapefile set through GDAL, and read back through the
// import command (reading, joins within the tolerance, the text import's checks, the
// undoable step); then written as LandXML and read back.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/generador_red.h"
#include "bench/interaccion_silenciosa.h"
#include "edit/historial.h"
#include "gis/comando_sig.h"
#include "gis/exportar_sig.h"
#include "landxml/comando_landxml.h"
#include "landxml/landxml.h"
#include "model/referencias.h"

namespace {

using namespace cauzal;

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <typename F>
double Medir(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Informar(const char* que, std::vector<double> t) { std::printf("%-28s %8.3f s\n", que, Mediana(std::move(t))); }

}  // namespace

int main(int argc, char** argv) {
  int tramos = 32767, repeticiones = 3;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--repeticiones=", 0) == 0) repeticiones = std::atoi(a.c_str() + 15);
    else tramos = std::atoi(argv[i]);
  }
  InteraccionSilenciosa ui;
  Sesion origen(Variante::Pluvial, ui);
  origen.DiametrosComerciales = DiametrosIncorporados(false);
  NuevoProyecto(origen);
  OpcionesRed o;
  o.tramos = tramos;
  GenerarRed(origen.proyecto, o);
  const std::string base = "/tmp/bench_sig_" + std::to_string(tramos);
  std::printf("%d cámaras, %d tramos\n", origen.proyecto.NumCamaras(), origen.proyecto.NumTramos());
  for (const char* ext : {".gpkg", ".shp"}) {
    std::vector<double> escribir, leer;
    const std::string ruta = base + ext;
    for (int r = 0; r < repeticiones; ++r) {
      std::string error;
      escribir.push_back(Medir([&] {
        if (!EscribirSig(origen, ruta, 32719, error)) std::fprintf(stderr, "bench_sig: %s\n", error.c_str()), std::exit(1);
      }));
      if (std::string(ext) == ".shp") continue;
      Sesion destino(Variante::Pluvial, ui);
      destino.DiametrosComerciales = origen.DiametrosComerciales;
      Historial h(destino.proyecto);
      PedidoImportacionSig p;
      p.archivo = ruta;
      p.recordar = false;
      leer.push_back(Medir([&] {
        if (ImportarSig(destino, h, p) != Resultado::Completado) std::fprintf(stderr, "bench_sig: importar\n"), std::exit(1);
      }));
    }
    Informar((std::string("escribir ") + ext).c_str(), escribir);
    if (!leer.empty()) Informar((std::string("importar ") + ext).c_str(), leer);
  }
  std::vector<double> escribir, leer;
  for (int r = 0; r < repeticiones; ++r) {
    std::string texto;
    escribir.push_back(Medir([&] { texto = TextoLandXml(origen); }));
    Proyecto nuevo(Variante::Pluvial);
    NuevoProyecto(nuevo, origen.DiametrosComerciales, false);
    std::string error;
    leer.push_back(Medir([&] {
      if (!LeerLandXml(texto, nuevo, false, error)) std::fprintf(stderr, "bench_sig: %s\n", error.c_str()), std::exit(1);
    }));
  }
  Informar("escribir LandXML", escribir);
  Informar("leer LandXML", leer);
  return 0;
}
