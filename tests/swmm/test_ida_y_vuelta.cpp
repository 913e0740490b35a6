// A designed network written as a model file and imported back gives the same chambers,
// segments, lengths, diameters, Manning n, invert levels and areas: the bundled examples in
// both forms and a generated network of 2,000 segments with drops and initial segments
// leaving junctions.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/generador_red.h"
#include "comun/red_prueba.h"
#include "comun/red_sanitaria.h"
#include "engine/calculo.h"
#include "engine/mapa_columnas.h"
#include "model/comandos_archivo.h"
#include "swmm/archivo_inp.h"
#include "swmm/comando_importar_swmm.h"

namespace cauzal {
namespace {

double AreaTotal(const Proyecto& p, int k) {
  namespace ts = tramo_sanitario;
  const Tabla& t = p.TablaTramos;
  if (p.variante == Variante::Pluvial) return t(k, tramo::k04Area);
  return double{t(k, ts::k04AreaDomestica)} + double{t(k, ts::k06AreaIndustrial)} +
         double{t(k, ts::k07AreaComercial)} + double{t(k, ts::k08AreaInstitucional)};
}

// `origen` designed without failure; the file of each form imported into a new session.
template <typename Red>
void IdaYVuelta(Red& origen, const std::vector<OpcionesSwmm>& formas) {
  const Proyecto& p = origen.p;
  const MapaColumnas& m = MapaDe(p.variante);
  prueba::CarpetaTemporal carpeta;
  for (const OpcionesSwmm& o : formas) {
    SCOPED_TRACE(o.forma == FormaSwmm::Tormenta ? "tormenta" : "caudales");
    const std::string ruta = carpeta / "red.inp";
    std::string error;
    ASSERT_TRUE(EscribirInp(origen.s, ruta, error, o)) << error;
    Red destino;
    Historial h(destino.s.proyecto);
    ASSERT_EQ(ImportarSwmm(destino.s, h, ruta, false), Resultado::Completado)
        << destino.ui.mostrados.back().texto;
    const Proyecto& q = destino.p;

    ASSERT_EQ(q.NumCamaras(), p.NumCamaras());
    for (int c = 1; c <= p.NumCamaras(); ++c) {
      SCOPED_TRACE("cámara " + p.Nombre(c));
      EXPECT_EQ(q.Nombre(c), p.Nombre(c));
      EXPECT_NEAR(q.TablaCamaras(c, camara::k05X), p.TablaCamaras(c, camara::k05X), 1e-3);
      EXPECT_NEAR(q.TablaCamaras(c, camara::k06Y), p.TablaCamaras(c, camara::k06Y), 1e-3);
      EXPECT_NEAR(q.TablaCamaras(c, camara::k02CotaTapa), p.TablaCamaras(c, camara::k02CotaTapa), 2e-4);
    }
    ASSERT_EQ(q.NumTramos(), p.NumTramos());
    double area = 0;
    for (int k = 1; k <= p.NumTramos(); ++k) {
      SCOPED_TRACE("tramo " + std::to_string(k));
      const Tabla &t = p.TablaTramos, &u = q.TablaTramos;
      EXPECT_EQ(u(k, m.de), t(k, m.de));
      EXPECT_EQ(u(k, m.a), t(k, m.a));
      EXPECT_EQ(u(k, m.inicial), t(k, m.inicial));
      EXPECT_NEAR(u(k, m.longitud), t(k, m.longitud), 1e-3);
      EXPECT_EQ(u(k, m.diametro), t(k, m.diametro));
      EXPECT_NEAR(u(k, m.manning), t(k, m.manning), 1e-4);
      // The inverts come back as the depths below the covers that keep them.
      EXPECT_NEAR(u(k, m.tapaInicial) - u(k, m.restriccionInicial), t(k, m.bateaInicial), 3e-4);
      EXPECT_NEAR(u(k, m.tapaFinal) - u(k, m.restriccionFinal), t(k, m.bateaFinal), 3e-4);
      EXPECT_NEAR(AreaTotal(q, k), AreaTotal(p, k), 1e-4);
      area += AreaTotal(p, k);
    }
    EXPECT_GT(area, 0);
    // Verifying the imported network reads those inverts back as its own.
    destino.s.config.ModoCalculo = kVerificarRed;
    destino.p.CurvaLluvia = p.CurvaLluvia;
    destino.p.Generales = p.Generales;
    Calcular(destino.s, false);
    for (int k = 1; k <= p.NumTramos(); ++k)
      ASSERT_NEAR(q.TablaTramos(k, m.bateaInicial), p.TablaTramos(k, m.bateaInicial), 3e-4) << k;
    // The step of the history takes the import back to an empty project.
    ASSERT_EQ(h.NombreDeshacer(), "Importar SWMM");
    h.Deshacer();
    EXPECT_EQ(q.NumCamaras(), 0);
  }
}

template <typename Red>
void Ejemplo(const std::string& archivo, const std::vector<OpcionesSwmm>& formas) {
  SCOPED_TRACE(archivo);
  Red r;
  ASSERT_EQ(AbrirProyecto(r.s, std::string(CAUZAL_FUENTES) + "/examples/" + archivo), Resultado::Completado);
  r.s.config.ModoCalculo = kBateasYDiametros;
  Calcular(r.s, false);
  ASSERT_EQ(r.p.Calculo.EstadoCalculo, kSinFalla);
  IdaYVuelta(r, formas);
}

const OpcionesSwmm kCaudales{};
const OpcionesSwmm kTormenta{FormaSwmm::Tormenta, {}};

TEST(IdaYVueltaSwmm, EjemplosEnAmbasFormas) {
  Ejemplo<prueba::RedPrueba>("red_pluvial.ALP", {kCaudales, kTormenta});
  Ejemplo<prueba::RedSanitaria>("red_sanitaria.ALS", {kCaudales});
}

TEST(IdaYVueltaSwmm, RedGeneradaDeDosMilTramos) {
  prueba::RedPrueba r;
  OpcionesRed o;
  o.tramos = 2000;
  o.semilla = 7;
  o.caidas = true;
  o.inicialEnUnion = true;
  GenerarRed(r.p, o);
  r.s.config.ModoCalculo = kBateasYDiametros;
  Calcular(r.s, false);
  ASSERT_EQ(r.p.Calculo.EstadoCalculo, kSinFalla);
  IdaYVuelta(r, {kCaudales});
}

}  // namespace
}  // namespace cauzal
