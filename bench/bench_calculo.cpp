// Times design runs on generated networks: bench_calculo [TRAMOS...] [--repeticiones=N]
// [--modos=0,2,3] [--sanitaria]. Prints the median wall time of each size, mode and method.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/generador_red.h"
#include "bench/interaccion_silenciosa.h"
#include "engine/calculo.h"
#include "model/archivo_pluvial.h"
#include "sanitary/archivo_sanitario.h"
#include "model/archivos.h"
#include "model/referencias.h"
#include "model/sesion.h"
#include "sanitary/programas.h"

namespace {

using namespace cauzal;

using Silenciosa = InteraccionSilenciosa;

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> tamanos;
  std::vector<int> modos = {0, 2, 3};
  int repeticiones = 5;
  Variante variante = Variante::Pluvial;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--repeticiones=", 0) == 0) repeticiones = std::atoi(a.c_str() + 15);
    else if (a == "--sanitaria") variante = Variante::Sanitario;
    else if (a.rfind("--modos=", 0) == 0) {
      modos.clear();
      for (char c : a.substr(8))
        if (c >= '0' && c <= '3') modos.push_back(c - '0');
    } else tamanos.push_back(std::atoi(argv[i]));
  }
  if (tamanos.empty()) tamanos = {1000, 10000, 32767};

  std::string error, mensaje;
  auto bytes = LeerArchivoCompleto(CarpetaDelPrograma() + "REL_HDCS.DAT", error);
  auto relaciones = TablaRelacionesDesde(std::nullopt, bytes, mensaje);
  if (!relaciones) {
    std::fprintf(stderr, "bench_calculo: %s\n", mensaje.c_str());
    return 2;
  }
  std::printf("%8s %5s %7s %12s %10s\n", "tramos", "modo", "metodo", "mediana (s)", "estado");
  for (int n : tamanos) {
    // Mode 2 designs the generated network from the minimum diameter; modes 0 and 3 run on
    // that design (its diameters, and its invert depths as the restrictions of mode 3).
    Proyecto base(variante);
    NuevoProyecto(base, DiametrosIncorporados(false), false);
    OpcionesRed o;
    o.tramos = n;
    o.desordenada = true;
    GenerarRed(base, o);
    Proyecto disenado(variante), verificar(variante);
    {
      Silenciosa ui;
      Sesion s(variante, ui);
      ConfigurarPrograma(s);
      s.relaciones = *relaciones;
      s.DiametrosComerciales = DiametrosIncorporados(false);
      s.proyecto = base;
      s.config.ModoCalculo = 2;
      auto t0 = std::chrono::steady_clock::now();
      Calcular(s, false);
      std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
      std::fprintf(stderr, "(diseño previo de %d tramos: %.2f s, estado %d)\n", n, d.count(),
                   s.proyecto.Calculo.EstadoCalculo);
      // The design as saved and opened again (the working columns start empty), run once
      // in mode 0: its inverts become the existing network that mode 3 checks.
      Proyecto guardado(variante);
      NuevoProyecto(guardado, s.DiametrosComerciales, false);
      LectorRegistros lector(variante == Variante::Pluvial ? EscribirVersion35(s.proyecto)
                                                           : EscribirVersion35c(s.proyecto));
      lector.Linea();
      if (variante == Variante::Pluvial) LeerVersion35(lector, guardado);
      else LeerVersion35c(lector, guardado);
      s.proyecto = guardado;
      s.config.ModoCalculo = 0;
      Calcular(s, false);
      disenado = guardado;
      verificar = s.proyecto;
      verificar.Calculo = EstadoDeCalculo{};
      const MapaColumnas& m = MapaDe(variante);
      for (int k = 1; k <= verificar.NumTramos(); ++k) {
        verificar.TablaTramos(k, m.restriccionInicial) = verificar.TablaTramos(k, m.profInicial);
        verificar.TablaTramos(k, m.restriccionFinal) = verificar.TablaTramos(k, m.profFinal);
      }
    }
    for (int modo : modos) {
      for (int metodo : {0, 1}) {
        std::vector<double> tiempos;
        int estado = 0;
        for (int r = 0; r < repeticiones; ++r) {
          Silenciosa ui;
          Sesion s(variante, ui);
          ConfigurarPrograma(s);
      ConfigurarPrograma(s);
          s.relaciones = *relaciones;
          s.DiametrosComerciales = DiametrosIncorporados(false);
          s.proyecto = modo == 2 || modo == 1 ? base : modo == 3 ? verificar : disenado;
          s.proyecto.Calculo = EstadoDeCalculo{};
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
