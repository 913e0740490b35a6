// The model file of a small designed network, byte for byte, and the export command's
// refusals and messages.
#include <gtest/gtest.h>

#include "comun/red_prueba.h"
#include "engine/calculo.h"
#include "swmm/archivo_inp.h"

namespace cauzal {
namespace {

using prueba::CarpetaTemporal;
using prueba::Leer;
using prueba::RedPrueba;

const std::string kGolden = std::string(CAUZAL_FUENTES) + "/tests/datos/swmm_red_pequena.inp";

// Six chambers: 1 and 2 are heads whose segments meet at the junction 3; from 3 the line
// goes on to 4 while an initial segment starts a new line towards the outfall 5; the
// segment leaving 4 must start 2.8 m deep, so 4 is a drop chamber; 6 is the main outfall.
struct RedPequena : RedPrueba {
  int a, b, c, d, e;
  RedPequena() {
    p.Generales.Titulo = "Red pequeña";
    p.Generales.Subtitulo = "Prueba del modelo";
    Camara(103.0f, 0, 200);
    Camara(103.2f, 100, 200);
    Camara(102.5f, 50, 150);
    Camara(102.0f, 50, 80);
    Camara(102.2f, 120, 150);
    Camara(99.0f, 50, 0);
    p.TablaCamaras(2, camara::k07QAdicional) = 4;
    a = Tramo(1, 3, true, 0.05f, 70.71f);
    b = Tramo(2, 3, true, 0.05f, 70.71f);
    c = Tramo(3, 4, false, 0.05f, 70);
    d = Tramo(3, 5, true, 0.05f, 70);
    e = Tramo(4, 6, false, 0.05f, 80);
    (*this)(e, tramo::k11RestriccionInicial) = 2.8f;
    p.PlanoXmin = -20;
    p.PlanoYmin = -10;
    p.PlanoXmax = 160;
    p.PlanoYmax = 220;
    s.config.ModoCalculo = kCalcularBateas;
    s.config.MetodoCalculo = kMetodoBatea;
  }
};

TEST(ArchivoInp, RedPequenaComoElArchivoDeReferencia) {
  RedPequena r;
  Calcular(r.s, false);
  ASSERT_EQ(r.Estado(), kSinFalla) << r.UltimoMensaje();
  // What the file shows: a drop at 4, and the initial segment above the arriving crowns.
  ASSERT_GE(r(r.c, tramo::k38Caida), 0.75f);
  ASSERT_GE(r(r.d, tramo::k32BateaInicial), r(r.a, tramo::k33BateaFinal) + 0.254f);

  const std::string bytes = BytesInp(r.s);
  const std::string esperado = Leer(kGolden);
  if (bytes != esperado) {
    const std::string obtenido = std::string(::testing::TempDir()) + "swmm_red_pequena.inp";
    std::string error;
    EscribirArchivoAtomico(obtenido, bytes, error);
    FAIL() << "El archivo difiere de " << kGolden << "; el obtenido queda en " << obtenido;
  }
}

TEST(ArchivoInp, ComandoRechazaProyectoVacioYDisenoFallido) {
  {
    RedPrueba r;
    EXPECT_EQ(ExportarSwmm(r.s), Resultado::Cancelado);
    EXPECT_EQ(r.UltimoMensaje(), "No se ha definido un proyecto");
    EXPECT_TRUE(r.ui.pedidos.empty());
    std::string error;
    EXPECT_FALSE(EscribirInp(r.s, "/nunca/se/escribe.inp", error));
    EXPECT_EQ(error, "No se ha definido un proyecto");
  }
  {
    // Zero length: the run's own message first, then why nothing is exported.
    RedPequena r;
    r(r.e, tramo::k06Longitud) = 0;
    CarpetaTemporal dir;
    r.ui.archivos.push_back(dir / "red.inp");
    EXPECT_EQ(ExportarSwmm(r.s), Resultado::Error);
    ASSERT_EQ(r.ui.mostrados.size(), 2u);
    EXPECT_EQ(r.ui.mostrados[0].texto, "Longitud cero: Tramo [4,6]");
    EXPECT_EQ(r.ui.mostrados[1].titulo, "Exportar a SWMM 5");
    EXPECT_NE(r.ui.mostrados[1].texto.find("falla"), std::string::npos);
    EXPECT_TRUE(r.ui.pedidos.empty());
    EXPECT_FALSE(ExisteArchivo(dir / "red.inp"));
  }
}

TEST(ArchivoInp, ComandoGrabaDondeSeElige) {
  RedPequena r;
  CarpetaTemporal dir;
  r.ui.archivos.push_back(dir / "red");  // no extension typed: ".inp" is added
  EXPECT_EQ(ExportarSwmm(r.s), Resultado::Completado);
  ASSERT_EQ(r.ui.pedidos.size(), 1u);
  EXPECT_TRUE(r.ui.pedidos[0].grabar);
  EXPECT_EQ(r.ui.pedidos[0].extension, "inp");
  EXPECT_EQ(r.UltimoMensaje(), "Se exportó exitosamente el archivo " + (dir / "red.inp"));
  EXPECT_EQ(Leer(dir / "red.inp"), BytesInp(r.s));

  // A folder that does not exist: the message says so and nothing else changes.
  r.ui.archivos.push_back(dir / "no/existe.inp");
  EXPECT_EQ(ExportarSwmm(r.s), Resultado::Error);
  EXPECT_EQ(r.ui.mostrados.back().icono, Icono::Critico);
  EXPECT_EQ(r.ui.mostrados.back().texto.rfind("No se pudo grabar el archivo ", 0), 0u);
}

}  // namespace
}  // namespace cauzal
