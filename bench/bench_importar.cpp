// Times the text import of a generated network: bench_importar [TRAMOS] [--repeticiones=N].
// The network's tables are written as tab-separated text; a new project then imports the
// chambers and the segments through the import command (file read, fields, labels, the
// undoable step), as the menu does after its form.
// Then a chamber file whose first field is 1,000,000 double quotes, plain and with quotes
// grouping fields: the quotes are stripped in linear time (target under 0.1 s; a copy of
// the field per pair took 13 s).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/generador_red.h"
#include "bench/interaccion_silenciosa.h"
#include "edit/historial.h"
#include "import/comando_importar.h"
#include "model/archivos.h"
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

}  // namespace

int main(int argc, char** argv) {
  int tramos = 32767, repeticiones = 5;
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
  const std::string base = "/tmp/bench_importar_" + std::to_string(tramos);
  std::string error;
  if (!EscribirArchivoAtomico(base + "_camaras.txt", TextoCamaras(origen.proyecto, '\t'), error) ||
      !EscribirArchivoAtomico(base + "_tramos.txt", TextoTramos(origen.proyecto, '\t'), error)) {
    std::fprintf(stderr, "bench_importar: %s\n", error.c_str());
    return 1;
  }

  std::vector<double> camaras, tramosT;
  for (int r = 0; r < repeticiones; ++r) {
    Sesion s(Variante::Pluvial, ui);
    s.DiametrosComerciales = origen.DiametrosComerciales;
    NuevoProyecto(s);
    Historial h(s.proyecto);
    PedidoImportacion pedido;
    pedido.recordar = false;
    pedido.formulario = [](const std::string&, DefinicionImportacion& d, AsignacionColumnas& as) {
      as = AsignacionColumnas::Inicial(d.Campos(), d.Campos());
      return true;
    };
    pedido.tabla = TablaImportada::Camaras;
    pedido.archivo = base + "_camaras.txt";
    camaras.push_back(Medir([&] { ImportarTexto(s, h, pedido); }));
    s.proyecto.ProyectoModificado = false;  // no question to save between the two imports
    pedido.tabla = TablaImportada::Tramos;
    pedido.archivo = base + "_tramos.txt";
    tramosT.push_back(Medir([&] { ImportarTexto(s, h, pedido); }));
    if (s.proyecto.NumTramos() != tramos || s.proyecto.NumCamaras() != origen.proyecto.NumCamaras() ||
        s.proyecto.TablaTramos.Fila(tramos)[0] != origen.proyecto.TablaTramos.Fila(tramos)[0]) {
      std::fprintf(stderr, "bench_importar: la red importada no es la generada\n");
      return 1;
    }
  }
  std::printf("Importar %d cámaras: %.3f s (mediana de %d)\n", origen.proyecto.NumCamaras(),
              Mediana(camaras), repeticiones);
  std::printf("Importar %d tramos: %.3f s (mediana de %d)\n", tramos, Mediana(tramosT), repeticiones);

  constexpr int kComillas = 1000000;
  const std::string comillas = base + "_comillas.txt";
  if (!EscribirArchivoAtomico(comillas, std::string(kComillas, '"') + "\t100\r\nB\t99\r\n", error)) {
    std::fprintf(stderr, "bench_importar: %s\n", error.c_str());
    return 1;
  }
  for (bool agrupar : {false, true}) {
    std::vector<double> t;
    for (int r = 0; r < repeticiones; ++r) {
      Sesion s(Variante::Pluvial, ui);
      NuevoProyecto(s);
      Historial h(s.proyecto);
      PedidoImportacion pedido;
      pedido.recordar = false;
      pedido.tabla = TablaImportada::Camaras;
      pedido.archivo = comillas;
      pedido.formulario = [agrupar](const std::string&, DefinicionImportacion& d, AsignacionColumnas& as) {
        d.opciones.comillas = agrupar;
        as = AsignacionColumnas::Inicial(d.Campos(), d.Campos());
        return true;
      };
      t.push_back(Medir([&] { ImportarTexto(s, h, pedido); }));
      if (s.proyecto.NumCamaras() < 1) {
        std::fprintf(stderr, "bench_importar: el archivo de comillas no se importó\n");
        return 1;
      }
    }
    const double m = Mediana(t);
    std::printf("Importar un campo de %d comillas%s: %.3f s (mediana de %d; objetivo < 0.1 s)\n",
                kComillas, agrupar ? " (comillas agrupan)" : "", m, repeticiones);
  }
  return 0;
}
