// Sanitary design flows: the peak factor, a segment worked out by hand, accumulation along
// the network, the 1.5 L/s minimum, the governing arriving segment and the completion.
#include <gtest/gtest.h>

#include "comun/red_sanitaria.h"
#include "engine/calculo.h"
#include "engine/contexto.h"
#include "sanitary/calculo_sanitario.h"

namespace cauzal {
namespace {

using prueba::RedSanitaria;
namespace ts = tramo_sanitario;

std::array<bool, kFormulasMayoracion> Formulas(std::initializer_list<int> elegidas) {
  std::array<bool, kFormulasMayoracion> f{};
  for (int i : elegidas) f[i] = true;
  return f;
}

TEST(CaudalesSanitarios, FactorDeMayoracion) {
  const double qdom = 2000 * 150 * 0.8 / 86400.0;  // 2.7778 L/s of 2000 inhabitants
  struct {
    const char* nombre;
    std::initializer_list<int> formulas;
    double poblacion, qmd, factor;
  } casos[] = {
      {"Harmon", {kHarmon}, 2000, qdom, 3.5858},
      {"Babbit", {kBabbit}, 2000, qdom, 4.3528},
      {"Flores", {kFlores}, 2000, qdom, 3.2656},
      {"Los Angeles", {kLosAngeles}, 2000, qdom, 3.2153},
      {"Tchobanoglous", {kTchobanoglous}, 2000, qdom, 3.4330},
      {"Harmon y Babbit: la media", {kHarmon, kBabbit}, 2000, qdom, 3.9693},
      {"las cinco", {kHarmon, kBabbit, kFlores, kLosAngeles, kTchobanoglous}, 2000, qdom, 3.5705},
      {"ninguna", {}, 2000, qdom, 1.4},
      {"media bajo 1.4", {kBabbit}, 1e6, qdom, 1.4},  // 5 / 1000^0.2 = 1.256
      {"sin población: Harmon", {kHarmon}, 0, 0, 4.5},
      {"sin población: Babbit", {kBabbit}, 0, 0, 5},
      {"sin población: Flores", {kFlores}, 0, 0, 3.5},
      {"sin caudal: Los Angeles", {kLosAngeles}, 0, 0, 3.53},
      {"caudal negativo: Tchobanoglous", {kTchobanoglous}, 0, -1, 3.7},
  };
  for (const auto& c : casos)
    EXPECT_NEAR(FactorMayoracion(c.poblacion, c.qmd, Formulas(c.formulas)), c.factor, 5e-5)
        << c.nombre;
}

// One initial segment of 60 m from chamber 1 to chamber 2, computed in mode 0.
struct UnTramo : RedSanitaria {
  explicit UnTramo(float areaDomestica) {
    Camara(100, 0, 0);
    Camara(99.5f, 60, 0);
    Tramo(1, 2, true, areaDomestica);
  }
  void Calcular(int modo = kCalcularBateas) {
    s.config.ModoCalculo = modo;
    cauzal::Calcular(s, false);
  }
};

TEST(CaudalesSanitarios, TramoCalculadoAMano) {
  // 10 ha at 200 hab/ha, 150 L/hab/day, return 0.8, Harmon: P = 2 thousand inhabitants.
  UnTramo r(10);
  r.Calcular();
  ASSERT_EQ(r.Estado(), 0) << r.ui.mostrados.back().texto;
  EXPECT_FLOAT_EQ(r(1, ts::k51Poblacion), 2000);
  EXPECT_NEAR(r(1, ts::k19QDomestico), 2.7778, 1e-4);
  EXPECT_NEAR(r(1, ts::k52QmdTotal), 2.7778, 1e-4);
  EXPECT_NEAR(r(1, ts::k23FactorMayoracion), 3.5858, 1e-4);
  EXPECT_NEAR(r(1, ts::k53QMH), 9.9605, 1e-4);
  EXPECT_NEAR(r(1, ts::k26QDiseno), 9.9605, 1e-4);
  EXPECT_EQ(r(1, ts::k24QConexionesErradas), 0);

  // The other land uses add their unit contributions, peaked with the domestic flow;
  // wrong connections and infiltration come from the whole own area and are not peaked.
  UnTramo otros(10);
  DatosGenerales& g = otros.p.Generales;
  g.ContribucionIndustrial = 0.8f;
  g.ContribucionComercial = 0.4f;
  g.ContribucionInstitucional = 0.5f;
  g.AporteConexionesErradas = 0.2f;
  g.AporteInfiltracion = 0.1f;
  otros(1, ts::k06AreaIndustrial) = 2;
  otros(1, ts::k07AreaComercial) = 1;
  otros(1, ts::k08AreaInstitucional) = 0.5f;
  otros.Calcular();
  EXPECT_NEAR(otros(1, ts::k20QIndustrial), 1.6, 1e-5);
  EXPECT_NEAR(otros(1, ts::k21QComercial), 0.4, 1e-5);
  EXPECT_NEAR(otros(1, ts::k22QInstitucional), 0.25, 1e-5);
  EXPECT_NEAR(otros(1, ts::k23FactorMayoracion), 3.5858, 1e-4);  // population only
  EXPECT_NEAR(otros(1, ts::k53QMH), 18.0285, 1e-4);
  EXPECT_NEAR(otros(1, ts::k24QConexionesErradas), 2.7, 1e-5);
  EXPECT_NEAR(otros(1, ts::k25QInfiltracion), 1.35, 1e-5);
  EXPECT_NEAR(otros(1, ts::k26QDiseno), 22.0785, 1e-4);
  EXPECT_FLOAT_EQ(otros(1, ts::k44AreaTotal), 13.5f);
}

TEST(CaudalesSanitarios, CaudalMinimoSoloAlDisenar) {
  for (int modo : {kCalcularBateas, kVerificarRed}) {
    UnTramo r(0);
    r(1, ts::k14RestriccionInicial) = 1.5f;  // the existing pipe, for the verification
    r(1, ts::k15RestriccionFinal) = 1.6f;
    r.Calcular(modo);
    ASSERT_EQ(r.Estado(), 0) << r.ui.mostrados.back().texto;
    EXPECT_EQ(r(1, ts::k26QDiseno), modo == kVerificarRed ? 0 : 1.5f) << modo;
    EXPECT_EQ(r(1, ts::k49QSinMinimo), 0) << modo;
  }
}

// Two initial segments (1->3, 2->3) joined by a continuous one (3->4).
struct Union : RedSanitaria {
  Union(float area1, float area2, float area3) {
    Camara(100.5f, 0, 60);
    Camara(100.5f, 0, -60);
    Camara(100, 60, 0);
    Camara(99.5f, 120, 0);
    Tramo(1, 3, true, area1, 84.85f);
    Tramo(2, 3, true, area2, 84.85f);
    Tramo(3, 4, false, area3, 60);
  }
  void Calcular() {
    s.config.ModoCalculo = kCalcularBateas;
    cauzal::Calcular(s, false);
  }
};

TEST(CaudalesSanitarios, AcumulacionAguasAbajo) {
  Union r(5, 3, 2);
  r.Calcular();
  ASSERT_EQ(r.Estado(), 0) << r.ui.mostrados.back().texto;
  EXPECT_FLOAT_EQ(r(3, ts::k17AreaDomAcumulada), 10);
  EXPECT_FLOAT_EQ(r(3, ts::k44AreaTotal), 10);
  EXPECT_FLOAT_EQ(r(3, ts::k18LongitudAcumulada), 229.7f);
  EXPECT_FLOAT_EQ(r(3, ts::k51Poblacion), 2000);
  EXPECT_NEAR(r(3, ts::k19QDomestico), 2.7778, 1e-4);
  // The factor comes from the 2000 inhabitants drained but peaks only the own 400.
  EXPECT_NEAR(r(3, ts::k23FactorMayoracion), 3.5858, 1e-4);
  EXPECT_NEAR(r(3, ts::k53QMH), 2 * 200 * 150 * 0.8 / 86400 * 3.5858, 1e-4);
  EXPECT_FLOAT_EQ(r(3, ts::k54QMHTotal), r(1, ts::k53QMH) + r(2, ts::k53QMH) + r(3, ts::k53QMH));
  EXPECT_FLOAT_EQ(r(3, ts::k57QAguasArriba), r(1, ts::k26QDiseno) + r(2, ts::k26QDiseno));
  EXPECT_FLOAT_EQ(r(3, ts::k26QDiseno), r(3, ts::k53QMH) + r(3, ts::k57QAguasArriba));
}

TEST(CaudalesSanitarios, AcumularAntesDelMinimo) {
  // Each initial segment brings 1.0 L/s of infiltration (1 ha of land without a
  // contribution), raised to 1.5; the third has no land of its own.
  for (int acumular : {0, 1}) {
    Union r(0, 0, 0);
    r.p.Generales.AporteInfiltracion = 1;
    r.p.Generales.AcumularCaudales = static_cast<std::int16_t>(acumular);
    r(1, ts::k06AreaIndustrial) = 1;
    r(2, ts::k06AreaIndustrial) = 1;
    r.Calcular();
    ASSERT_EQ(r.Estado(), 0);
    EXPECT_EQ(r(1, ts::k26QDiseno), 1.5f);
    EXPECT_EQ(r(1, ts::k49QSinMinimo), 1.0f);
    EXPECT_FLOAT_EQ(r(3, ts::k26QDiseno), acumular ? 2.0f : 3.0f) << acumular;
  }
}

TEST(CaudalesSanitarios, CaudalAdicionalEntraUnaVez) {
  Union r(5, 3, 2);
  r.Calcular();
  const float propio1 = r(1, ts::k26QDiseno), propio3 = r(3, ts::k26QDiseno);
  r.p.TablaCamaras(1, camara::k07QAdicional) = 5;
  r.p.ProyectoModificado = true;
  r.Calcular();
  EXPECT_FLOAT_EQ(r(1, ts::k26QDiseno), propio1 + 5);
  EXPECT_FLOAT_EQ(r(3, ts::k57QAguasArriba), r(1, ts::k26QDiseno) + r(2, ts::k26QDiseno));
  EXPECT_FLOAT_EQ(r(3, ts::k26QDiseno), propio3 + 5);
}

TEST(CaudalesSanitarios, TramoGobernanteYDiametroQueLlega) {
  // Segments 1 and 2 arrive at chamber 3 already designed; the flow step of segment 3.
  struct {
    const char* nombre;
    float bateaFinal1, tirante1, bateaFinal2, tirante2;
    bool diametrosMinimos, inicial;
    int gobernante;
    float diametro;
  } casos[] = {
      {"el nivel más alto gobierna", 99.0f, 0.25f, 98.75f, 0.75f, false, false, 2, 10},
      {"a igual nivel, el primero", 99.0f, 0.5f, 98.75f, 0.75f, false, false, 1, 10},
      {"la batea más baja no basta", 99.0f, 0.5f, 98.75f, 0.5f, false, false, 1, 10},
      {"Diámetros Mínimos: no crece", 99.0f, 0.25f, 98.75f, 0.75f, true, false, 2, 8},
      {"un inicial no toma nada", 99.0f, 0.25f, 98.75f, 0.75f, false, true, 7, 8},
  };
  for (const auto& c : casos) {
    Union r(5, 3, 2);
    r.p.DiametrosMinimos = c.diametrosMinimos;
    r(1, ts::k10Diametro) = 10;
    r(1, ts::k35BateaFinal) = c.bateaFinal1;
    r(1, ts::k48Tirante) = c.tirante1;
    r(2, ts::k35BateaFinal) = c.bateaFinal2;
    r(2, ts::k48Tirante) = c.tirante2;
    r(1, ts::k17AreaDomAcumulada) = 5;
    r(2, ts::k17AreaDomAcumulada) = 3;
    r(3, ts::k03Inicial) = c.inicial ? 1.0f : 0.0f;
    r(3, ts::k58TramoReferencia) = 7;  // from an earlier run
    ContextoCalculo contexto(r.s);
    ASSERT_TRUE(CaudalSanitario(contexto, 3, false));
    EXPECT_EQ(r(3, ts::k58TramoReferencia), c.gobernante) << c.nombre;
    EXPECT_EQ(r(3, ts::k10Diametro), c.diametro) << c.nombre;
    EXPECT_FLOAT_EQ(r(3, ts::k17AreaDomAcumulada), c.inicial ? 2.0f : 10.0f) << c.nombre;
  }
}

TEST(CaudalesSanitarios, ProfundidadesYExcavacion) {
  UnTramo r(1);
  r(1, ts::k16AnchoExcavacion) = 0.1f;  // narrower than the 8 in pipe, and still kept
  r(1, ts::k12CotaTapaInicial) = 100;
  r(1, ts::k13CotaTapaFinal) = 99.5f;
  r(1, ts::k34BateaInicial) = 98.5f;
  r(1, ts::k35BateaFinal) = 97.75f;
  ContextoCalculo contexto(r.s);
  CompletarTramoSanitario(contexto, 1);
  EXPECT_FLOAT_EQ(r(1, ts::k36ProfInicial), 1.5f);
  EXPECT_FLOAT_EQ(r(1, ts::k37ProfFinal), 1.75f);
  EXPECT_FLOAT_EQ(r(1, ts::k38ProfMedia), 1.625f);
  EXPECT_FLOAT_EQ(r(1, ts::k39Excavacion), 60 * 1.625f * 0.1f);
  EXPECT_FLOAT_EQ(r(1, ts::k16AnchoExcavacion), 0.1f);
}

}  // namespace
}  // namespace cauzal
