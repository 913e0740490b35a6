// The general data as "clave = valor" text: printed and read back in both programs, the
// lines refused with their number, and what the reader skips.
#include <gtest/gtest.h>

#include "edit/datos_dialogos.h"
#include "edit/generales_texto.h"
#include "model/referencias.h"

using namespace cauzal;

namespace {

Proyecto Nuevo(Variante v) {
  Proyecto p(v);
  NuevoProyecto(p, DiametrosIncorporados(false), false);
  if (v == Variante::Pluvial) p.Generales.FormulaTiempoEntrada = "FAA";
  else p.Generales.FormulasMayoracion[kHarmon] = true;
  return p;
}

LecturaGenerales Leer(const Proyecto& p, const std::string& texto) {
  return LeerArchivoGenerales(p, texto, "/tmp/proyecto.ALP");
}

// Every key with a value no new project has: the text read into a new project prints back
// the same bytes, in Windows-1252 with CR LF.
TEST(GeneralesTexto, IdaYVueltaEnAmbosProgramas) {
  for (Variante v : {Variante::Pluvial, Variante::Sanitario}) {
    SCOPED_TRACE(v == Variante::Pluvial ? "pluvial" : "sanitario");
    Proyecto a = Nuevo(v);
    DatosGenerales& g = a.Generales;
    g.Titulo = "Añasco";
    g.Subtitulo = "Etapa 2";
    g.ProfundidadMinima = 1.35f;
    g.FuerzaArrastreMinima = 0.15f;
    g.VelocidadMinima = 0.6f;
    g.VelocidadMaxima = 4.5f;
    g.ProfundidadHidraulicaMaxima = 0.7f;
    g.AnchoCamara = 1.1f;
    g.CaidaBatea = 0.03f;
    g.NManning = 0.014f;
    g.DiametroMinimo = 250;
    g.AcumularCaudales = 1;
    g.FondoXi = 10, g.FondoYi = 20, g.FondoXf = 310.5f, g.FondoYf = 220;
    g.ImagenFondo = "fondo.png";
    if (v == Variante::Pluvial) {
      g.CoeficienteImpermeabilidad = 0.65f;
      g.FormulaTiempoEntrada = "KERBY";
      g.CoeficienteRetardo = 0.4f;
      g.ConstanteVSuperficial = 7;
      g.TcMinimoInicial = 12, g.TcMinimoNoInicial = 6, g.TcMaximo = 45, g.TeMinimo = 4;
    } else {
      g.ConsumoPorHabitante = 220;
      g.DensidadPoblacion = 180.5f;
      g.CoeficienteRetorno = 0.85f;
      g.ContribucionIndustrial = 1.2f, g.ContribucionComercial = 0.6f, g.ContribucionInstitucional = 0.3f;
      g.AporteConexionesErradas = 0.2f, g.AporteInfiltracion = 0.1f;
      g.FormulasMayoracion = {false, true, false, true, true};
    }
    const std::string texto = ArchivoGenerales(a, true);
    EXPECT_NE(texto.find("titulo = A\xF1" "asco\r\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("# Di\xE1metro M\xEDnimo (mm)\r\ndiametro_minimo = 250\r\n"), std::string::npos);
    for (const std::string& clave : ClavesGenerales(v))
      EXPECT_NE(texto.find("\n" + clave + " = "), std::string::npos) << clave;

    Proyecto b = Nuevo(v);
    LecturaGenerales r = Leer(b, texto);
    ASSERT_EQ(r.error, "");
    ASSERT_TRUE(r.comando);
    r.comando->Hacer(b);
    EXPECT_EQ(ArchivoGenerales(b, true), texto);
    // Nothing left to change: no step.
    EXPECT_FALSE(Leer(b, texto).comando);
  }
}

// Comments, blank lines, LF or CR LF, blanks around keys and values, a UTF-8 file with its
// mark; keys left out keep the project's values.
TEST(GeneralesTexto, LoQueSeSaltaYLoQueQueda) {
  Proyecto p = Nuevo(Variante::Pluvial);
  const float vmin = p.Generales.VelocidadMinima;
  LecturaGenerales r = Leer(p, "\xEF\xBB\xBF# comentario = no clave\r\n\r\n   \n  titulo   =  Río Chico  \n"
                               "n_manning=0.015\r\nformula_tiempo_entrada = scs\nconstante_velocidad_superficial = 5");
  ASSERT_EQ(r.error, "");
  ASSERT_TRUE(r.comando);
  r.comando->Hacer(p);
  EXPECT_EQ(p.Generales.Titulo, "Río Chico");
  EXPECT_FLOAT_EQ(p.Generales.NManning, 0.015f);
  EXPECT_EQ(p.Generales.FormulaTiempoEntrada, "SCS");
  EXPECT_FLOAT_EQ(p.Generales.VelocidadMinima, vmin);

  // Without the mark the bytes are Windows-1252.
  r = Leer(p, "titulo = R\xEDo\r\n");
  ASSERT_EQ(r.error, "");
  r.comando->Hacer(p);
  EXPECT_EQ(p.Generales.Titulo, "Río");
}

// Each refused file: the line named and the reason, nothing stored.
TEST(GeneralesTexto, LineasRechazadas) {
  struct Caso {
    Variante v;
    std::string texto;
    int linea;
    std::string error;
  };
  const Variante P = Variante::Pluvial, S = Variante::Sanitario;
  const Caso casos[] = {
      {P, "# a\nfoo = 1\n", 2, "clave desconocida: foo"},
      {S, "tc_maximo = 30\n", 1, "clave desconocida: tc_maximo"},  // a storm key
      {P, "consumo_por_habitante = 200\n", 1, "clave desconocida: consumo_por_habitante"},
      {P, "n_manning = 0.013\r\n\r\nn_manning = 0.014\r\n", 3, "clave repetida: n_manning"},
      {P, "titulo\n", 1, "se esperaba clave = valor: titulo"},
      {P, "n_manning = 0,013\n", 1, "n_manning necesita un número con punto decimal: 0,013"},
      {S, "densidad_poblacion = mucha\n", 1, "densidad_poblacion necesita un número con punto decimal: mucha"},
      {P, "caida_batea =\n", 1, "caida_batea necesita un número con punto decimal: "},
      {P, "caida_batea = #TRUE#\n", 1, "caida_batea necesita un número con punto decimal: #TRUE#"},
      {P, "acumular_caudales = tal vez\n", 1, "acumular_caudales debe ser si o no: tal vez"},
      {P, "formula_tiempo_entrada = Manning\n", 1,
       "formula_tiempo_entrada debe ser FAA, KERBY o SCS: Manning"},
      // The dialog's own checks, blamed on the line that brings them about.
      {P, "titulo = x\nvelocidad_maxima = 0\n", 2, "La velocidad máxima debe ser mayor que cero"},
      {P, "n_manning = 1.5\ntitulo = x\n", 1,
       "El coeficiente de Manning debe ser mayor que cero (0) y menor que uno (1)."},
      {P, "tc_minimo_inicial = 90\ntitulo = x\n", 1,
       "El tiempo de concentración máximo debe ser mayor que el tiempo de concentración mínimo"},
      {P, "formula_tiempo_entrada = KERBY\ncoeficiente_retardo = 0\n", 1,
       "Debe indicar un coeficiente [m] de retardo"},
      {P, "formula_tiempo_entrada =\n", 1, "Debe elegir una fórmula para calcular el tiempo de entrada"},
      {S, "mayoracion_babbit = no\nmayoracion_harmon = no\n", 2,
       "Debe elegir al menos una fórmula para calcular el factor de mayoración del caudal"},
      {S, "profundidad_hidraulica_maxima = 1\n", 1, "La relación q/Q debe ser mayor que cero y menor que uno"},
      {S, "imagen_fondo = a.png\nfondo_yf = 100\nfondo_xi = 5\nfondo_xf = 5\n", 4,
       "Las coordenadas para la imagen de fondo son inviables"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    const Proyecto p = Nuevo(c.v);
    LecturaGenerales r = Leer(p, c.texto);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.linea, c.linea);
    EXPECT_FALSE(r.comando);
  }

  // A project whose own data fail the checks: no line is to blame.
  Proyecto sinFormula = Nuevo(Variante::Pluvial);
  sinFormula.Generales.FormulaTiempoEntrada.clear();
  LecturaGenerales r = Leer(sinFormula, "titulo = x\n");
  EXPECT_EQ(r.error, "Debe elegir una fórmula para calcular el tiempo de entrada");
  EXPECT_EQ(r.linea, 0);
}

}  // namespace
