// Times the hydraulic grade line check on designed networks:
// bench_linea_piezometrica [TRAMOS...] [--proyecto=ARCHIVO] [--repeticiones=N] [--lista]
// Each generated network (default 32,767 segments) is designed in mode 2 first; a project
// file is designed as it is. Prints the median time of the check with each kind of chamber
// loss and how many segments and chambers it flags; --lista names them.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/generador_red.h"
#include "bench/interaccion_silenciosa.h"
#include "engine/calculo.h"
#include "engine/linea_piezometrica.h"
#include "model/archivos.h"
#include "model/comandos_archivo.h"
#include "model/numeros.h"
#include "model/referencias.h"
#include "model/sesion.h"
#include "sanitary/programas.h"

namespace {

using namespace cauzal;

std::string Entero(long long v) {
  char b[32];
  auto r = std::to_chars(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}

std::string Segundos(double s) { return FormatoMascara(s, "0.0000"); }

void Linea(const std::string& s) { std::fputs((s + "\n").c_str(), stdout); }

// Segments of `l` whose flag `bandera` is set, as "row (from-to)" by the chambers' labels.
template <typename F>
std::vector<std::string> Marcados(const Proyecto& p, const LineaPiezometrica& l, F bandera) {
  std::vector<std::string> v;
  const MapaColumnas& m = MapaDe(p.variante);
  for (int k = 1; k <= p.NumTramos(); ++k) {
    if (!bandera(l.tramos[static_cast<std::size_t>(k)])) continue;
    const int de = static_cast<int>(p.TablaTramos(k, m.de)), a = static_cast<int>(p.TablaTramos(k, m.a));
    v.push_back(Entero(k) + " (" + p.Nombre(de) + "-" + p.Nombre(a) + ")");
  }
  return v;
}

void Informe(const Proyecto& p, const LineaPiezometrica& l, bool lista) {
  auto imprimir = [&](const char* titulo, const std::vector<std::string>& v) {
    std::string s = std::string("  ") + titulo + ": " + Entero(static_cast<long long>(v.size()));
    if (lista)
      for (const auto& x : v) s += "\n    " + x;
    Linea(s);
  };
  imprimir("tramos a presión", Marcados(p, l, [](const TramoPiezometrico& t) { return t.presion; }));
  imprimir("tramos con la corona bajo el agua de su cámara final",
           Marcados(p, l, [](const TramoPiezometrico& t) { return t.coronaBajoAgua; }));
  imprimir("tramos supercríticos", Marcados(p, l, [](const TramoPiezometrico& t) {
             return t.regimen == Regimen::Supercritico;
           }));
  imprimir("tramos sin calcular",
           Marcados(p, l, [](const TramoPiezometrico& t) { return !t.calculado; }));
  std::vector<std::string> camaras;
  for (int c = 1; c <= p.NumCamaras(); ++c)
    if (l.camaras[static_cast<std::size_t>(c)].sobreTapa) camaras.push_back(p.Nombre(c));
  imprimir("cámaras con agua sobre tapa menos revancha", camaras);
  imprimir("cámaras sin salida", CamarasSinSalida(p, '.'));
}

bool Disenar(Sesion& s) {
  s.config.ModoCalculo = kBateasYDiametros;
  s.proyecto.Calculo = EstadoDeCalculo{};
  Calcular(s, false);
  return s.proyecto.Calculo.EstadoCalculo == kSinFalla;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> tamanos;
  std::string proyecto;
  int repeticiones = 5;
  bool lista = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--repeticiones=", 0) == 0) repeticiones = std::max(1, static_cast<int>(NumeroInicial(a.substr(15))));
    else if (a.rfind("--proyecto=", 0) == 0) proyecto = a.substr(11);
    else if (a == "--lista") lista = true;
    else tamanos.push_back(static_cast<int>(NumeroInicial(a)));
  }
  if (tamanos.empty() && proyecto.empty()) tamanos = {32767};

  std::string error, mensaje;
  auto bytes = LeerArchivoCompleto(CarpetaDelPrograma() + "REL_HDCS.DAT", error);
  auto relaciones = TablaRelacionesDesde(std::nullopt, bytes, mensaje);
  if (!relaciones) {
    std::fputs(("bench_linea_piezometrica: " + mensaje + "\n").c_str(), stderr);
    return 2;
  }
  std::vector<std::pair<std::string, Proyecto>> redes;
  auto sesion = [&](InteraccionSilenciosa& ui, Variante v) {
    Sesion s(v, ui);
    ConfigurarPrograma(s);
    s.relaciones = *relaciones;
    s.DiametrosComerciales = DiametrosIncorporados(false);
    return s;
  };
  if (!proyecto.empty()) {
    InteraccionSilenciosa ui;
    Sesion s = sesion(ui, proyecto.ends_with(".ALS") || proyecto.ends_with(".als") ? Variante::Sanitario
                                                                               : Variante::Pluvial);
    if (AbrirProyecto(s, proyecto) != Resultado::Completado || !Disenar(s)) {
      std::fputs(("bench_linea_piezometrica: no se pudo diseñar " + proyecto + "\n").c_str(), stderr);
      return 2;
    }
    redes.emplace_back(proyecto, s.proyecto);
  }
  for (int n : tamanos) {
    InteraccionSilenciosa ui;
    Sesion s = sesion(ui, Variante::Pluvial);
    NuevoProyecto(s.proyecto, s.DiametrosComerciales, false);
    OpcionesRed o;
    o.tramos = n;
    GenerarRed(s.proyecto, o);
    if (!Disenar(s)) {
      std::fputs("bench_linea_piezometrica: el diseño de la red falló\n", stderr);
      return 2;
    }
    redes.emplace_back(Entero(n) + " tramos", s.proyecto);
  }

  const struct {
    const char* nombre;
    OpcionesPiezometrica::Perdidas perdidas;
  } metodos[] = {{"HEC-22", OpcionesPiezometrica::Perdidas::Hec22},
                 {"K V2/2g", OpcionesPiezometrica::Perdidas::Coeficiente},
                 {"sin pérdidas", OpcionesPiezometrica::Perdidas::Ninguna}};
  for (const auto& [nombre, p] : redes) {
    for (const auto& metodo : metodos) {
      OpcionesPiezometrica o;
      o.perdidas = metodo.perdidas;
      std::vector<double> tiempos;
      LineaPiezometrica l;
      for (int r = 0; r < repeticiones; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        l = CalcularLineaPiezometrica(p, o);
        std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
        tiempos.push_back(d.count());
      }
      std::sort(tiempos.begin(), tiempos.end());
      Linea(nombre + ", " + metodo.nombre + ": mediana " + Segundos(tiempos[tiempos.size() / 2]) + " s");
      Informe(p, l, lista);
    }
  }
  return 0;
}
