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

TEST(Proyecto, EliminarCamaraSinTramosNoPregunta) {
  Proyecto p = Cadena(5);
  // Segments 1-2, 2-3 only touch chambers 1..3 once chamber rows 4 and 5 have none.
  EliminarTramo(p, 4);
  EliminarTramo(p, 3);
  AgregarTramo(p, PropuestaTramo(p, 5, 1));  // refers to a later chamber
  InteraccionGuion ui;
  // Chamber 4 is now untouched by any segment.
  ASSERT_TRUE(EliminarCamara(p, "4", ui));
  EXPECT_TRUE(ui.mostrados.empty());
  EXPECT_EQ(p.NumCamaras(), 4);
  EXPECT_EQ(p.Nombre(4), "5");
  EXPECT_EQ(p.TablaCamaras(4, camara::k07QAdicional), 500);  // its inflow moved with it
  EXPECT_EQ(p.TablaTramos(3, tramo::k01CamaraDe), 4);       // still joins chamber "5"
  EXPECT_EQ(p.Nombre(static_cast<int>(p.TablaTramos(3, tramo::k01CamaraDe))), "5");
  EXPECT_EQ(p.ElementoElegido, 0);
}

TEST(Proyecto, EliminarCamaraConTramosPregunta) {
  Proyecto p = Cadena(3);
  InteraccionGuion ui;
  ui.respuestas = {Respuesta::No};
  Proyecto antes = p;
  EXPECT_FALSE(EliminarCamara(p, "2", ui));
  ASSERT_EQ(ui.mostrados.size(), 1u);
  const Mensaje& m = ui.mostrados[0];
  EXPECT_EQ(m.titulo, "Eliminar Cámara");
  EXPECT_EQ(m.icono, Icono::Critico);
  EXPECT_EQ(m.porDefecto, Respuesta::No);
  EXPECT_EQ(m.texto,
            "ATENCION: Al eliminar la cámara 2 también se eliminarán los tramos 1-2, 2-3,  "
            "porque concurren a dicha cámara.\n\nEn realidad desea eliminar la cámara 2?");
  EXPECT_EQ(p.TablaTramos, antes.TablaTramos);
  EXPECT_EQ(p.NumCamaras(), 3);

  ui.respuestas = {Respuesta::Si};
  EXPECT_TRUE(EliminarCamara(p, "2", ui));
  EXPECT_EQ(p.NumTramos(), 0);
  EXPECT_EQ(p.NumCamaras(), 2);
  EXPECT_EQ(p.Nombre(2), "3");
}

TEST(Proyecto, EliminarElUnicoTramo) {
  Proyecto p = Cadena(2);
  EliminarTramo(p, 1);
  EXPECT_EQ(p.NumTramos(), 0);
  EXPECT_EQ(p.ElementoElegido, 0);
  EXPECT_TRUE(p.ProyectoModificado);
}

}  // namespace
}  // namespace cauzal
