#include <gtest/gtest.h>

#include "comun/interaccion_guion.h"
#include "model/proyecto.h"
#include "model/referencias.h"

namespace cauzal {
namespace {

using prueba::InteraccionGuion;

// Chambers "1".."n" on a line and segments joining them in order.
Proyecto Cadena(int camaras) {
  Proyecto p;
  NuevoProyecto(p, DiametrosIncorporados(false), false);
  for (int i = 1; i <= camaras; ++i) {
    NuevaCamara c = PropuestaCamara(p, i * 10.0, 0);
    c.Valores[camara::k07QAdicional - 1] = static_cast<float>(i * 100);
    AgregarCamara(p, c);
  }
  for (int i = 1; i < camaras; ++i) AgregarTramo(p, PropuestaTramo(p, i, i + 1));
  return p;
}

TEST(Proyecto, NuevoProyectoTomaLosValoresPorDefecto) {
  Proyecto p;
  p.DiametrosMinimos = true;
  p.IgnorarRestricciones = true;
  p.ArchivoProyecto = "/tmp/x";
  p.ProyectoModificado = true;
  NuevoProyecto(p, DiametrosIncorporados(true), true);
  EXPECT_TRUE(p.DiametrosMinimos);
  EXPECT_TRUE(p.IgnorarRestricciones);
  EXPECT_EQ(p.ArchivoProyecto, "/tmp/x");
  EXPECT_FALSE(p.ProyectoModificado);
  EXPECT_FALSE(HayProyecto(p));
  EXPECT_EQ(p.Generales.DiametroMinimo, 250);
  EXPECT_EQ(p.NumDiametros(), 25);
  EXPECT_EQ(p.TablaDiametros(4, 1), 250);
  EXPECT_EQ(p.TablaDiametros(4, 2), 250);
  EXPECT_EQ(p.RadioCamaras, 8);
  EXPECT_EQ(p.VersionArchivo, "Vadid Everizo 35b");
  EXPECT_EQ(p.Generales.Titulo, "Nuevo Proyecto");
}

TEST(Proyecto, AgregarCamaraYTramo) {
  Proyecto p = Cadena(0);
  p.MaxNumeroCamara = 10;
  NuevaCamara c = PropuestaCamara(p, 12.345, 7.001);
  EXPECT_EQ(c.Etiqueta, "11");
  EXPECT_FLOAT_EQ(c.Valores[camara::k05X - 1], 12.35f);
  EXPECT_FLOAT_EQ(c.Valores[camara::k06Y - 1], 7.0f);
  EXPECT_FLOAT_EQ(c.Valores[camara::k03ProfundidadMin - 1], 1.2f);
  c.Etiqueta = "25b";  // the dialog may change it
  EXPECT_EQ(AgregarCamara(p, c), 1);
  EXPECT_EQ(p.MaxNumeroCamara, 25);
  EXPECT_TRUE(p.ProyectoModificado);
  AgregarCamara(p, PropuestaCamara(p, 0, 0));
  EXPECT_EQ(p.Nombre(2), "26");
  EXPECT_EQ(AgregarTramo(p, PropuestaTramo(p, 1, 2)), 1);
  EXPECT_FLOAT_EQ(p.TablaTramos(1, tramo::k08Manning), 0.013f);
  EXPECT_EQ(p.TablaTramos(1, tramo::k03Inicial), 0);
  EXPECT_EQ(p.ElementoElegido, 1);
}

TEST(Proyecto, EtiquetasYBusqueda) {
  Proyecto p = Cadena(2);
  p.Nombre(2) = "C-3";
  EXPECT_EQ(BuscarCamara(p, "C-3"), 2);
  EXPECT_EQ(BuscarCamara(p, "c-3"), 0);
  EXPECT_EQ(NumeroDeEtiqueta("C-3"), 0);
  EXPECT_EQ(NumeroDeEtiqueta("12.6b"), 13);
  EXPECT_EQ(NumeroDeEtiqueta("-4"), 0);
  p.Nombre(1) = "10";
  RecalcularMaxNumeroCamara(p);
  EXPECT_EQ(p.MaxNumeroCamara, 10);
  EXPECT_EQ(PropuestaCamara(p, 0, 0).Etiqueta, "11");
  EXPECT_FALSE(ErrorEtiquetaCamara("1,2").empty());
  EXPECT_FALSE(ErrorEtiquetaCamara("\"A").empty());
  EXPECT_TRUE(ErrorEtiquetaCamara("A\"").empty());
}

// Removing a chamber asks first only when segments start or end at it (the removal itself is
// an edit command: EliminarCamaraConTramos).
TEST(Proyecto, PreguntaAntesDeEliminarUnaCamaraConTramos) {
  Proyecto p = Cadena(3);
  AgregarCamara(p, PropuestaCamara(p, 40, 0));
  InteraccionGuion ui;
  EXPECT_FALSE(PreguntaEliminarCamara(p, 4, ui));
  const auto m = PreguntaEliminarCamara(p, 2, ui);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->titulo, "Eliminar Cámara");
  EXPECT_EQ(m->icono, Icono::Critico);
  EXPECT_EQ(m->botones, Botones::SiNo);
  EXPECT_EQ(m->porDefecto, Respuesta::No);
  EXPECT_EQ(m->texto,
            "ATENCION: Al eliminar la cámara 2 también se eliminarán los tramos 1-2, 2-3,  "
            "porque concurren a dicha cámara.\n\nEn realidad desea eliminar la cámara 2?");
  EXPECT_TRUE(ui.mostrados.empty());  // built, not asked
}

}  // namespace
}  // namespace cauzal
