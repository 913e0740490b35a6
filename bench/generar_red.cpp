// generar_red TRAMOS SALIDA.ALP [SEMILLA] [options]:
// writes a generated storm network (or with --sanitaria a sanitary one) as a project file.
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/generador_red.h"
#include "model/archivo_pluvial.h"
#include "sanitary/archivo_sanitario.h"
#include "model/archivos.h"
#include "model/referencias.h"

int main(int argc, char** argv) {
  using namespace cauzal;
  if (argc < 3) {
    std::cerr << "Uso: generar_red TRAMOS SALIDA.ALP|SALIDA.ALS [SEMILLA] [--sanitaria] "
                 "[--desordenada] [--restricciones] [--caidas] [--inicial-en-union] "
                 "[--descargas=N] [--titulo=T]\n";
    return 2;
  }
  OpcionesRed o;
  std::string titulo;
  bool sanitaria = false;
  o.tramos = std::atoi(argv[1]);
  for (int i = 3; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--sanitaria") sanitaria = true;
    else if (a == "--desordenada") o.desordenada = true;
    else if (a == "--restricciones") o.restricciones = true;
    else if (a == "--caidas") o.caidas = true;
    else if (a == "--inicial-en-union") o.inicialEnUnion = true;
    else if (a.rfind("--descargas=", 0) == 0) o.tramosPorDescarga = std::atoi(a.c_str() + 12);
    else if (a.rfind("--titulo=", 0) == 0) titulo = a.substr(9);
    else o.semilla = static_cast<std::uint32_t>(std::strtoul(argv[i], nullptr, 10));
  }
  Proyecto p(sanitaria ? Variante::Sanitario : Variante::Pluvial);
  NuevoProyecto(p, DiametrosIncorporados(false), false);
  p.Generales.Titulo = titulo.empty() ? "Red generada de " + std::to_string(o.tramos) + " tramos" : titulo;
  GenerarRed(p, o);
  std::string error;
  if (!EscribirArchivoAtomico(argv[2], sanitaria ? EscribirVersion35c(p) : EscribirVersion35(p),
                              error)) {
    std::cerr << "generar_red: " << error << "\n";
    return 2;
  }
  return 0;
}
