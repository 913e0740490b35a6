// The plan on a sheet: one scale on both axes, true scales, the fit, the title line, and the
// page's own chamber radius and colours.
#include <gtest/gtest.h>

#include "drawing/impresion_plano.h"
#include "model/proyecto.h"

using namespace cauzal;

namespace {

Proyecto Plano(float ancho, float alto) {
  Proyecto p;
  p.PlanoXmin = 1000;
  p.PlanoXmax = 1000 + ancho;
  p.PlanoYmin = -50;
  p.PlanoYmax = -50 + alto;
  p.Generales.Titulo = "Colector";
  p.RadioCamaras = 20;
  for (float x : {1000.0f + 0.25f * ancho, 1000.0f + 0.75f * ancho}) {
    NuevaCamara c = PropuestaCamara(p, x, -50 + alto / 2);
    AgregarCamara(p, c);
  }
  return p;
}

}  // namespace

TEST(ImpresionPlano, EscalaVerdaderaYAjustada) {
  // An 800 x 600 m plan on A3 landscape (printable 400 x 277 mm).
  const Proyecto p = Plano(800, 600);
  struct Caso {
    int escala;
    double mmPorMetro;
    bool cabe;
    const char* titulo;
  } casos[] = {
      // The chambers, 400 m apart with circles of 8 m, need 416 mm across: not at 1:1000.
      {1000, 1.0, false, "Colector - Escala 1:1000"},
      {2000, 0.5, true, "Colector - Escala 1:2000"},
      {5000, 0.2, true, "Colector - Escala 1:5000"},
      // The fit: 600 m and a tenth around in 265 mm, whatever the width allows.
      {0, 265.0 / 720, true, "Colector - Escala 1:2717 (ajustada a la hoja)"},
  };
  for (const Caso& c : casos) {
    PaginaPlano pagina = DisponerPlano(p, 400, 277, c.escala, 8);
    const Transformacion& t = pagina.escala;
    EXPECT_NEAR(t.PixelesPorUnidadX(), c.mmPorMetro, 1e-9) << c.escala;
    EXPECT_NEAR(t.PixelesPorUnidadY(), -c.mmPorMetro, 1e-9) << c.escala;  // one scale, Y up
    // The plan's centre at the centre of the area under the title.
    Punto centro = t.ADispositivo({1400, 250});
    EXPECT_NEAR(centro.x, 200, 1e-9);
    EXPECT_NEAR(centro.y, kAltoTituloPlano + (277 - kAltoTituloPlano) / 2, 1e-9);
    EXPECT_EQ(pagina.cabe, c.cabe) << c.escala;
    EXPECT_EQ(TituloPlano(p, pagina, c.escala), c.titulo);
  }
}

TEST(ImpresionPlano, RadioYColoresDeLaPagina) {
  Proyecto p = Plano(800, 600);
  OpcionesDibujo pantalla;
  pantalla.radio = p.RadioCamaras;
  pantalla.verNumTramos = true;
  AplicarTemaColor(1, pantalla.colores);
  OpcionesDibujo papel = OpcionesPapel(p, pantalla, 0.5f);
  EXPECT_FLOAT_EQ(papel.radio, 4);  // 800 / 100 x 0.5: the factor reaches circles and arrows
  EXPECT_FLOAT_EQ(p.RadioCamaras, 20);  // the user's radius stays
  EXPECT_FALSE(papel.verNumTramos);
  EXPECT_EQ(papel.colores.fondo, 15);
  EXPECT_EQ(papel.colores.tramo, 0);
  EXPECT_EQ(papel.colores.texto, 0);
  Proyecto s(Variante::Sanitario);
  s.PlanoXmax = 800;
  OpcionesDibujo sanitario = OpcionesPapel(s, pantalla, 1);
  EXPECT_EQ(sanitario.colores.texto, 12);  // texts in red, lines in black
  EXPECT_EQ(sanitario.colores.cotas, 12);
  EXPECT_EQ(sanitario.colorGuias, 0);
  EXPECT_EQ(sanitario.colores.camara, 0);

  double ancho = 0, alto = 0;
  EXPECT_TRUE(MedidasPapel("a3", ancho, alto));
  EXPECT_EQ(ancho, 297);
  EXPECT_EQ(alto, 420);
  EXPECT_FALSE(MedidasPapel("B4", ancho, alto));
}
