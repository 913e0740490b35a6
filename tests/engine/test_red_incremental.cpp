// The automatic run skips work between diameter steps; it must leave exactly what the plain
// driver (every repetition from the first segment) leaves.
#include <gtest/gtest.h>

#include <set>

#include "bench/generador_red.h"
#include "comun/red_prueba.h"
#include "comun/red_sanitaria.h"
#include "sanitary/archivo_sanitario.h"
#include "engine/calculo.h"
#include "engine/preparacion.h"
#include "model/archivo_pluvial.h"

namespace cauzal {
namespace {

struct Caso {
  bool sanitaria;
  int tramos;
  std::uint32_t semilla;
  int modo;
  int metodo;
  bool desordenada, restricciones, caidas, ignorar, minimos, sobrecarga;
  // Data the run must refuse part-way: 1 a Manning n no pipe has (no slope meets the
  // criteria), 2 a length and trench width whose excavation overflows, 3 a minimum
  // velocity no segment reaches.
  int extremo = 0;
};

std::string Describir(const Caso& c) {
  return "tramos=" + std::to_string(c.tramos) + " semilla=" + std::to_string(c.semilla) +
         " modo=" + std::to_string(c.modo) + " metodo=" + std::to_string(c.metodo) +
         " extremo=" + std::to_string(c.extremo);
}

struct Salida {
  std::string archivo;
  Tabla tramos;
  Tabla cantidades{5};
  EstadoDeCalculo estado;
  std::vector<std::string> mensajes;
};

template <typename Red>
Salida CorrerEn(const Caso& c, bool referencia) {
  Red r;
  OpcionesRed o;
  o.tramos = c.tramos;
  o.semilla = c.semilla;
  o.desordenada = c.desordenada;
  o.restricciones = c.restricciones;
  o.caidas = c.caidas;
  o.inicialEnUnion = c.caidas;  // an initial segment leaving a junction
  o.tramosPorDescarga = 30;
  GenerarRed(r.p, o);
  if (c.sobrecarga) r.p.TablaTramos(c.tramos / 2, tramo::k04Area) = 400;  // fails at 80 in
  if (c.sobrecarga && c.sanitaria)  // industrial land far beyond the largest pipe
    r.p.TablaTramos(c.tramos / 2, tramo_sanitario::k06AreaIndustrial) = 2000;
  const MapaColumnas& m = MapaDe(r.s.variante);
  const int fila = c.tramos * 3 / 4;
  if (c.extremo == 1) r.p.TablaTramos(fila, m.manning) = 108;
  if (c.extremo == 2) {
    r.p.TablaTramos(fila, m.longitud) = 1e30f;
    r.p.TablaTramos(fila, m.anchoExcavacion) = 1e10f;
  }
  if (c.extremo == 3) r.p.Generales.VelocidadMinima = 40;
  r.p.IgnorarRestricciones = c.ignorar;
  r.p.DiametrosMinimos = c.minimos;
  r.s.config.ModoCalculo = c.modo;
  r.s.config.MetodoCalculo = c.metodo;
  r.ui.respuestas = {Respuesta::Si};  // the reordering
  r.p.Verificando = false;
  if (referencia) CalcularAutomaticoReferencia(r.s);
  else CalcularAutomatico(r.s);
  Salida s;
  s.archivo = c.sanitaria ? EscribirVersion35c(r.p) : EscribirVersion35(r.p);
  s.tramos = r.p.TablaTramos;
  s.cantidades = r.p.CantidadesObra;
  s.estado = r.p.Calculo;
  for (const Mensaje& m : r.ui.mostrados) s.mensajes.push_back(m.titulo + "|" + m.texto);
  return s;
}

Salida Correr(const Caso& c, bool referencia) {
  return c.sanitaria ? CorrerEn<prueba::RedSanitaria>(c, referencia)
                     : CorrerEn<prueba::RedPrueba>(c, referencia);
}

TEST(RedIncremental, IgualQueElCalculoDesdeElPrimerTramo) {
  std::vector<Caso> casos;
  std::uint32_t semilla = 11;
  for (int modo : {1, 2})
    for (int metodo : {0, 1})
      for (int variante = 0; variante < 4; ++variante) {
        Caso c{false, 120, semilla++, modo, metodo, variante % 2 == 0, modo == 1 || variante == 1,
               variante >= 2, variante == 3, variante == 2, variante == 1};
        casos.push_back(c);
      }
  casos.push_back({false, 200, 99, 2, 0, true, false, true, false, false, false});
  casos.push_back({false, 60, 5, 2, 1, true, true, true, true, true, true});
  for (int modo : {1, 2})
    for (int metodo : {0, 1})
      casos.push_back({true, 150, semilla++, modo, metodo, true, modo == 1, true, false, false,
                       metodo == 1});
  for (int extremo : {1, 2, 3})
    for (int modo : {1, 2})
      for (int metodo : {0, 1}) {
        Caso c{false, 80, semilla++, modo, metodo, metodo == 0, modo == 1, true, false, false,
               modo == 2};
        c.extremo = extremo;
        casos.push_back(c);
      }
  for (int extremo : {1, 2}) {
    Caso c{true, 80, semilla++, 2, extremo - 1, true, false, true, false, false, true};
    c.extremo = extremo;
    casos.push_back(c);
  }
  int conFalla = 0;
  std::set<int> codigos;
  for (const Caso& c : casos) {
    Salida a = Correr(c, true), b = Correr(c, false);
    EXPECT_EQ(a.archivo, b.archivo) << Describir(c);
    EXPECT_TRUE(a.tramos == b.tramos) << Describir(c);  // working columns too
    for (int k = 1; k <= a.tramos.Filas() && !(a.tramos == b.tramos); ++k) {
      int diferentes = 0;
      for (int col = 1; col <= a.tramos.Columnas(); ++col)
        if (a.tramos(k, col) != b.tramos(k, col) && diferentes++ < 3)
          ADD_FAILURE() << "fila " << k << " col " << col << ": " << a.tramos(k, col) << " vs "
                        << b.tramos(k, col);
      if (diferentes) break;
    }
    EXPECT_TRUE(a.cantidades == b.cantidades) << Describir(c);
    EXPECT_EQ(a.estado.EstadoCalculo, b.estado.EstadoCalculo) << Describir(c);
    EXPECT_EQ(a.estado.TramoFalla, b.estado.TramoFalla) << Describir(c);
    EXPECT_EQ(a.estado.TramoInsuficiente, b.estado.TramoInsuficiente) << Describir(c);
    EXPECT_EQ(a.estado.RedCalculada, b.estado.RedCalculada) << Describir(c);
    EXPECT_EQ(a.mensajes, b.mensajes) << Describir(c);
    if (a.estado.EstadoCalculo != 0) ++conFalla;
    codigos.insert(CodigoComun(c.sanitaria ? Variante::Sanitario : Variante::Pluvial,
                               a.estado.EstadoCalculo));
  }
  EXPECT_GT(conFalla, 0);  // the cases include runs that end failing at the largest size
  // ... and runs stopped by the data checks made during a run.
  EXPECT_TRUE(codigos.count(kPendienteSinSolucion)) << "no slope-search failure";
  EXPECT_TRUE(codigos.count(kResultadoFueraDeRango)) << "no overflow failure";
}

}  // namespace
}  // namespace cauzal
