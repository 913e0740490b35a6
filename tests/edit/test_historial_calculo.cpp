// The history across calculation runs: a run's reorder and fill-in are a step of it, so every
// edit made before a run is undone on its own segment, and "modified" follows the distance
// from the saved state.
#include <gtest/gtest.h>

#include <functional>

#include "comun/red_prueba.h"
#include "edit/comandos.h"
#include "edit/comandos_plano.h"
#include "edit/historial.h"
#include "edit/paso_calculo.h"
#include "edit/tabla_editor.h"
#include "engine/calculo.h"

namespace cauzal {
namespace {

using prueba::RedPrueba;

// Four chambers on a line; the segments stand out of calculation order (2-3 before the head
// segment 1-2), so a run must reorder them. The project counts as just saved.
struct Desordenada : RedPrueba {
  Historial h{p};
  Desordenada() {
    for (int i = 0; i < 4; ++i) Camara(100 - static_cast<float>(i), 60.0f * static_cast<float>(i), 0);
    Tramo(2, 3, false);
    Tramo(1, 2, true);
    Tramo(3, 4, false);
    p.ProyectoModificado = false;
    h.MarcarGrabado();
  }
  // A run as the windows make it: what it reorders and fills in becomes one step.
  void Calcular() {
    ui.respuestas = {Respuesta::Si};  // "Reordenamiento de Tramos"
    RegistroCorrida corrida(h);
    cauzal::Calcular(s, false);
  }
  // The Manning n of the segment that joins chambers `de` and `a`, wherever it stands.
  float Manning(int de, int a) const {
    for (int k = 1; k <= p.NumTramos(); ++k)
      if (p.TablaTramos(k, tramo::k01CamaraDe) == static_cast<float>(de) &&
          p.TablaTramos(k, tramo::k02CamaraA) == static_cast<float>(a))
        return p.TablaTramos(k, tramo::k08Manning);
    return -1;
  }
};

// Everything a step may touch (the chambers' working column, which every run rewrites and no
// file keeps, left out).
struct Foto {
  Tabla camaras, tramos, diametros;
  std::vector<std::string> nombres;
  OpcionesPlano plano;
  explicit Foto(const Proyecto& p)
      : camaras(p.TablaCamaras), tramos(p.TablaTramos), diametros(p.TablaDiametros),
        nombres(p.NombresCamaras), plano(OpcionesPlanoDe(p)) {
    for (int c = 1; c <= camaras.Filas(); ++c) camaras(c, camara::k08Salidas) = 0;
  }
  bool operator==(const Foto&) const = default;
};

// The case that put an old value into the wrong segment: the n of 2-3 changed, a run that
// reorders, then undo, redo and undo again.
TEST(HistorialYCalculo, LaEdicionSeDeshaceEnSuTramoTrasReordenar) {
  Desordenada r;
  auto n = std::make_unique<CambiarCeldas>("Cambiar celda", TablaEditada::Tramos);
  n->Poner(r.p, 1, tramo::k08Manning, 0.020f);
  r.h.Ejecutar(std::move(n));
  r.Calcular();
  ASSERT_EQ(r.p.TablaTramos(1, tramo::k01CamaraDe), 1);  // reordered: 1-2 first
  ASSERT_EQ(r.h.NombreDeshacer(), "Calcular");

  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    r.h.Deshacer();
    r.h.Deshacer();
    EXPECT_FLOAT_EQ(r.Manning(2, 3), 0.013f);
    EXPECT_FLOAT_EQ(r.Manning(1, 2), 0.013f);
    EXPECT_FALSE(r.p.ProyectoModificado);
    r.h.Rehacer();
    r.h.Rehacer();
    EXPECT_FLOAT_EQ(r.Manning(2, 3), 0.020f);
    EXPECT_FLOAT_EQ(r.Manning(1, 2), 0.013f);
    EXPECT_TRUE(r.p.ProyectoModificado);
  }
}

// Each kind of edit, then a run that reorders: undo to the start gives back the project as
// it was, redo to the end the project as the run left it, one undo the project of before the
// run.
TEST(HistorialYCalculo, CadaEdicionSeguidaDeUnReordenamiento) {
  using Edicion = std::function<std::unique_ptr<Comando>(const Proyecto&)>;
  const DisenoEditor tramos = CrearDiseno(TipoEditor::Tramos, Variante::Pluvial, false);
  const std::vector<std::pair<const char*, Edicion>> casos = {
      {"celdas",
       [](const Proyecto& p) {
         auto c = std::make_unique<CambiarCeldas>("Cambiar celda", TablaEditada::Tramos);
         c->Poner(p, 1, tramo::k04Area, 0.5f);
         c->Poner(p, 3, tramo::k07Diametro, 12);
         return c;
       }},
      {"fila insertada",
       [](const Proyecto& p) {
         std::vector<float> fila(static_cast<std::size_t>(p.TablaTramos.Columnas()), 0.0f);
         fila[tramo::k01CamaraDe - 1] = 1;
         fila[tramo::k02CamaraA - 1] = 3;
         fila[tramo::k03Inicial - 1] = 1;
         fila[tramo::k06Longitud - 1] = 120;
         fila[tramo::k07Diametro - 1] = 10;
         fila[tramo::k08Manning - 1] = 0.013f;
         return std::make_unique<InsertarFilas>("Insertar Tramo", TablaEditada::Tramos, 2, fila);
       }},
      {"fila eliminada",
       [](const Proyecto&) {
         return std::make_unique<EliminarFilas>("Eliminar Tramo", TablaEditada::Tramos, 3);
       }},
      {"fila movida",
       [](const Proyecto&) { return std::make_unique<MoverFila>("Mover", TablaEditada::Tramos, 3, 1); }},
      {"cámaras ordenadas",
       [](const Proyecto& p) {
         auto c = std::make_unique<CambiarCeldas>("Cambiar celda", TablaEditada::Camaras);
         c->Poner(p, 1, camara::k01Numero, 9);  // chamber 1 sorts last
         auto paso = std::make_unique<Compuesto>("Ordenar");
         paso->Agregar(std::move(c));
         return paso;
       }},
      {"pegado",
       [&tramos](const Proyecto& p) {
         return Pegar(p, tramos, 2, 4, LeerBloque("0.2\t7\n0.3\t8\n"), false, Separadores{}).comando;
       }},
      {"cámara movida en el plano",
       [](const Proyecto& p) {
         auto c = std::make_unique<CambiarCeldas>("Mover Cámara", TablaEditada::Camaras);
         c->Poner(p, 2, camara::k05X, 75);
         c->Poner(p, 2, camara::k06Y, 30);
         return c;
       }},
      {"extensiones del plano",
       [](const Proyecto& p) {
         return std::make_unique<CambiarPlano>("Dimensiones del Plano", p, ConExtensiones(p, -10, 300, -5, 200));
       }},
  };
  for (const auto& [nombre, edicion] : casos) {
    SCOPED_TRACE(nombre);
    Desordenada r;
    const Foto inicio(r.p);
    auto c = edicion(r.p);
    ASSERT_TRUE(c);
    ASSERT_TRUE(r.h.Ejecutar(std::move(c)));
    // The sort of the chambers rides on the same case: it is its own step.
    if (std::string(nombre) == "cámaras ordenadas") r.h.Ejecutar(std::make_unique<OrdenarCamaras>(r.p));
    const Foto editado(r.p);
    const int pasos = r.h.Pasos();
    r.Calcular();
    ASSERT_EQ(r.h.Pasos(), pasos + 1);
    const Foto calculado(r.p);

    while (r.h.PuedeDeshacer()) r.h.Deshacer();
    EXPECT_EQ(Foto(r.p), inicio);
    EXPECT_FALSE(r.p.ProyectoModificado);
    while (r.h.PuedeRehacer()) r.h.Rehacer();
    EXPECT_EQ(Foto(r.p), calculado);
    EXPECT_TRUE(r.p.ProyectoModificado);
    EXPECT_FALSE(r.p.Calculo.RedCalculada);  // a redo is no run
    r.h.Deshacer();
    EXPECT_EQ(Foto(r.p), editado);
  }
}

// A run that changes no input (the segments already in order, the lengths and levels as they
// are) is no step; the results it writes are not an edit.
TEST(HistorialYCalculo, UnaCorridaSinCambiosDeEntradaNoEsUnPaso) {
  Desordenada r;
  r.Calcular();
  ASSERT_EQ(r.h.Pasos(), 1);
  r.Calcular();
  EXPECT_EQ(r.h.Pasos(), 1);
  EXPECT_TRUE(r.p.Calculo.RedCalculada);
}

// The unsaved mark is the distance from the saved state, and the observer hears what moved.
TEST(HistorialYCalculo, ModificadoEsLaDistanciaAlEstadoGrabado) {
  Desordenada r;
  std::vector<unsigned> avisos;
  r.h.FijarObservador([&](unsigned c) { avisos.push_back(c); });
  auto celda = [&](float v) {
    auto c = std::make_unique<CambiarCeldas>("Cambiar celda", TablaEditada::Tramos);
    c->Poner(r.p, 1, tramo::k04Area, v);
    return c;
  };
  r.h.Ejecutar(celda(1));
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0], cambio::kTramos | cambio::kModificado);
  r.h.Ejecutar(celda(2));
  EXPECT_EQ(avisos.back(), cambio::kTramos);  // still unsaved: no news of the mark
  r.p.ProyectoModificado = false;           // saved, as the file commands do
  r.h.Deshacer();
  EXPECT_TRUE(r.p.ProyectoModificado);
  r.h.Rehacer();
  EXPECT_FALSE(r.p.ProyectoModificado);
  EXPECT_EQ(avisos.back(), cambio::kTramos | cambio::kModificado);
  // A new step after an undo drops the saved state out of reach.
  r.h.Deshacer();
  r.h.Ejecutar(celda(3));
  r.h.Deshacer();
  EXPECT_TRUE(r.p.ProyectoModificado);
  // The plan extents are a step of their own, for the plan only.
  r.h.MarcarGrabado();
  r.h.Ejecutar(std::make_unique<CambiarPlano>("Ajustar Plano", r.p, ConExtensiones(r.p, 0, 400, 0, 300)));
  EXPECT_EQ(avisos.back(), cambio::kPlano | cambio::kModificado);
  EXPECT_FLOAT_EQ(r.p.RadioCamaras, 4);
  r.h.Deshacer();
  EXPECT_FALSE(r.p.ProyectoModificado);
}

// The run hands the failing segment to a dialog: the run's step closes before the dialog's
// edit and opens after it, so both undo in their order.
TEST(HistorialYCalculo, LaEdicionDelTramoFallidoVaDespuesDelPasoDeLaCorrida) {
  Desordenada r;
  const Foto inicio(r.p);
  {
    RegistroCorrida corrida(r.h);
    MoverFila(std::string("fuera del historial"), TablaEditada::Tramos, 2, 1).Hacer(r.p);
    corrida.Cerrar();
    auto c = std::make_unique<CambiarCeldas>("Tramo", TablaEditada::Tramos);
    c->Poner(r.p, 1, tramo::k04Area, 3);
    r.h.Ejecutar(std::move(c));
    corrida.Abrir();
  }
  ASSERT_EQ(r.h.Pasos(), 2);
  EXPECT_EQ(r.h.NombreDeshacer(), "Tramo");
  r.h.Deshacer();
  r.h.Deshacer();
  EXPECT_EQ(Foto(r.p), inicio);
}

}  // namespace
}  // namespace cauzal
