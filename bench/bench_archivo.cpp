// Times opening and saving a generated project: bench_archivo [TRAMOS] [--repeticiones=N].
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/generador_red.h"
#include "bench/interaccion_silenciosa.h"
#include "model/comandos_archivo.h"
#include "model/referencias.h"
#include "model/sesion.h"

namespace {

using namespace cauzal;

using Silenciosa = InteraccionSilenciosa;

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
  std::string ruta = "/tmp/bench_archivo_" + std::to_string(tramos);
  std::vector<double> grabar, abrir;
  for (int r = 0; r < repeticiones; ++r) {
    Silenciosa ui;
    Sesion s(Variante::Pluvial, ui);
    s.DiametrosComerciales = DiametrosIncorporados(false);
    NuevoProyecto(s);
    OpcionesRed o;
    o.tramos = tramos;
    GenerarRed(s.proyecto, o);
    s.proyecto.ArchivoProyecto = ruta;
    grabar.push_back(Medir([&] { GrabarProyecto(s, false); }));
    Sesion otra(Variante::Pluvial, ui);
    otra.DiametrosComerciales = s.DiametrosComerciales;
    NuevoProyecto(otra);
    abrir.push_back(Medir([&] { AbrirProyecto(otra, ruta); }));
    if (otra.proyecto.NumTramos() != tramos) {
      std::fprintf(stderr, "bench_archivo: el proyecto leído no tiene %d tramos\n", tramos);
      return 1;
    }
  }
  std::printf("%8s %14s %14s\n", "tramos", "grabar (s)", "abrir (s)");
  std::printf("%8d %14.4f %14.4f\n", tramos, Mediana(grabar), Mediana(abrir));
  std::remove((ruta + ".ALP").c_str());
  return 0;
}
