// Times design runs on generated networks: bench_calculo [TRAMOS...] [--repeticiones=N]
// [--modos=0,2,3]. Prints the median wall time of each size, mode and method.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/generador_red.h"
#include "engine/calculo.h"
#include "model/archivo_pluvial.h"
#include "model/archivos.h"
#include "model/referencias.h"
#include "model/sesion.h"

namespace {

using namespace cauzal;

class Silenciosa : public Interaccion {
 public:
  Respuesta Mostrar(const Mensaje& m) override {
    return m.botones == Botones::Aceptar ? Respuesta::Aceptar : Respuesta::Si;
  }
  std::optional<std::string> ElegirArchivo(const PedidoArchivo&) override { return std::nullopt; }
};

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> tamanos;
  std::vector<int> modos = {0, 2};
  int repeticiones = 5;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--repeticiones=", 0) == 0) repeticiones = std::atoi(a.c_str() + 15);
    else if (a.rfind("--modos=", 0) == 0) {
      modos.clear();
      for (char c : a.substr(8))
        if (c >= '0' && c <= '3') modos.push_back(c - '0');
    } else tamanos.push_back(std::atoi(argv[i]));
  }
  if (tamanos.empty()) tamanos = {1000, 10000, 32767};

  std::string error, mensaje;
  auto bytes = LeerArchivoCompleto(CarpetaDelEjecutable() + "REL_HDCS.DAT", error);
  auto relaciones = TablaRelacionesDesde(std::nullopt, bytes, mensaje);
  if (!relaciones) {
    std::fprintf(stderr, "bench_calculo: %s\n", mensaje.c_str());
    return 2;
  }
  std::printf("%8s %5s %7s %12s %10s\n", "tramos", "modo", "metodo", "mediana (s)", "estado");
  for (int n : tamanos) {
    Proyecto base;
    NuevoProyecto(base, DiametrosIncorporados(false), false);
    OpcionesRed o;
    o.tramos = n;
    o.restricciones = true;
    GenerarRed(base, o);
    for (int modo : modos) {
      for (int metodo : {0, 1}) {
        std::vector<double> tiempos;
        int estado = 0;
        for (int r = 0; r < repeticiones; ++r) {
          Silenciosa ui;
          Sesion s(Variante::Pluvial, ui);
          s.relaciones = *relaciones;
          s.DiametrosComerciales = DiametrosIncorporados(false);
          s.proyecto = base;
          s.config.ModoCalculo = modo;
          s.config.MetodoCalculo = metodo;
          auto t0 = std::chrono::steady_clock::now();
          Calcular(s, false);
          auto t1 = std::chrono::steady_clock::now();
          tiempos.push_back(std::chrono::duration<double>(t1 - t0).count());
          estado = s.proyecto.Calculo.EstadoCalculo;
        }
        std::printf("%8d %5d %7d %12.4f %10d\n", n, modo, metodo, Mediana(tiempos), estado);
        std::fflush(stdout);
      }
    }
  }
  return 0;
}
