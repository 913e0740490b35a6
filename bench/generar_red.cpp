// generar_red TRAMOS SALIDA.ALP [SEMILLA] [--desordenada] [--restricciones] [--caidas]:
// writes a generated storm network as a project file.
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/generador_red.h"
#include "model/archivo_pluvial.h"
#include "model/archivos.h"
#include "model/referencias.h"

int main(int argc, char** argv) {
  using namespace cauzal;
  if (argc < 3) {
    std::cerr << "Uso: generar_red TRAMOS SALIDA.ALP [SEMILLA] [--desordenada] "
                 "[--restricciones] [--caidas]\n";
    return 2;
  }
  OpcionesRed o;
  o.tramos = std::atoi(argv[1]);
  for (int i = 3; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--desordenada") o.desordenada = true;
    else if (a == "--restricciones") o.restricciones = true;
    else if (a == "--caidas") o.caidas = true;
    else o.semilla = static_cast<std::uint32_t>(std::strtoul(argv[i], nullptr, 10));
  }
  Proyecto p;
  NuevoProyecto(p, DiametrosIncorporados(false), false);
  p.Generales.Titulo = "Red generada de " + std::to_string(o.tramos) + " tramos";
  GenerarRed(p, o);
  std::string error;
  if (!EscribirArchivoAtomico(argv[2], EscribirVersion35(p), error)) {
    std::cerr << "generar_red: " << error << "\n";
    return 2;
  }
  return 0;
}
