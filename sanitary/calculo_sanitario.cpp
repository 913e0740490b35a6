#include "sanitary/calculo_sanitario.h"

#include <cmath>

#include "engine/calculo.h"
#include "engine/preparacion.h"

namespace cauzal {

namespace {

constexpr double kSegundosDia = 86400;
constexpr float kCaudalMinimo = 1.5f;  // L/s: no sewer is designed for less
constexpr float kFactorMinimo = 1.4f;

// Columns that gather what the upstream segments drained: areas, length, mean flows,
// wrong connections, infiltration, population and peak flows.
constexpr int kAcumuladas[] = {
    tramo_sanitario::k17AreaDomAcumulada,  tramo_sanitario::k18LongitudAcumulada,
    tramo_sanitario::k41AreaIndAcumulada,  tramo_sanitario::k42AreaComAcumulada,
    tramo_sanitario::k43AreaInsAcumulada,  tramo_sanitario::k19QDomestico,
    tramo_sanitario::k20QIndustrial,       tramo_sanitario::k21QComercial,
    tramo_sanitario::k22QInstitucional,    tramo_sanitario::k24QConexionesErradas,
    tramo_sanitario::k25QInfiltracion,     tramo_sanitario::k51Poblacion,
    tramo_sanitario::k54QMHTotal};

// Every column the flow step writes, for the check that they all hold numbers.
constexpr int kCalculadas[] = {
    tramo_sanitario::k17AreaDomAcumulada, tramo_sanitario::k18LongitudAcumulada,
    tramo_sanitario::k19QDomestico,       tramo_sanitario::k20QIndustrial,
    tramo_sanitario::k21QComercial,       tramo_sanitario::k22QInstitucional,
    tramo_sanitario::k23FactorMayoracion, tramo_sanitario::k24QConexionesErradas,
    tramo_sanitario::k25QInfiltracion,    tramo_sanitario::k26QDiseno,
    tramo_sanitario::k41AreaIndAcumulada, tramo_sanitario::k42AreaComAcumulada,
    tramo_sanitario::k43AreaInsAcumulada, tramo_sanitario::k44AreaTotal,
    tramo_sanitario::k49QSinMinimo,       tramo_sanitario::k51Poblacion,
    tramo_sanitario::k52QmdTotal,         tramo_sanitario::k53QMH,
    tramo_sanitario::k54QMHTotal,         tramo_sanitario::k57QAguasArriba};

}  // namespace

float FactorMayoracion(double poblacion, double qmdTotal,
                       const std::array<bool, kFormulasMayoracion>& formulas) {
  const double p = poblacion / 1000;  // thousands of inhabitants
  const double q = qmdTotal;          // L/s
  const double valores[kFormulasMayoracion] = {
      1 + 14 / (4 + std::sqrt(p)),                   // Harmon
      p > 0 ? 5 / std::pow(p, 0.2) : 5,              // Babbit
      p > 0 ? 3.5 / std::pow(p, 0.1) : 3.5,          // Flores
      q > 0 ? 3.53 / std::pow(q, 0.0914) : 3.53,     // Los Angeles
      q > 0 ? 3.70 / std::pow(q, 0.0733) : 3.7,      // Tchobanoglous
  };
  float suma = 0;  // the sum is kept in single precision
  int cuenta = 0;
  for (int f = 0; f < kFormulasMayoracion; ++f) {
    if (!formulas[f]) continue;
    suma = static_cast<float>(double{suma} + valores[f]);
    ++cuenta;
  }
  if (cuenta == 0) return kFactorMinimo;
  float media = suma / static_cast<float>(cuenta);
  return media < kFactorMinimo ? kFactorMinimo : media;
}

bool CaudalSanitario(ContextoCalculo& c, int k, bool) {
  using namespace tramo_sanitario;
  Tabla& t = c.t;
  const DatosGenerales& g = c.p.Generales;

  // Own land and length first; the upstream segments add theirs.
  t(k, k17AreaDomAcumulada) = t(k, k04AreaDomestica);
  t(k, k18LongitudAcumulada) = t(k, k09Longitud);
  t(k, k41AreaIndAcumulada) = t(k, k06AreaIndustrial);
  t(k, k42AreaComAcumulada) = t(k, k07AreaComercial);
  t(k, k43AreaInsAcumulada) = t(k, k08AreaInstitucional);
  for (int col : {k19QDomestico, k20QIndustrial, k21QComercial, k22QInstitucional,
                  k24QConexionesErradas, k25QInfiltracion, k54QMHTotal})
    t(k, col) = 0;
  t(k, k51Poblacion) = t(k, k05Densidad) * t(k, k04AreaDomestica);

  // An initial segment starts a new line: it takes nothing from the segments that arrive
  // at its start chamber, and keeps its governing segment of before.
  double aguasArriba = 0;
  if (t(k, k03Inicial) == 0) {
    const float inicio = t(k, k01CamaraDe);
    float diametroMayor = 0;
    int gobernante = 0;
    double nivelGobernante = 0;
    for (int i : c.llegan[static_cast<int>(inicio)]) {
      if (i >= k) break;
      for (int col : kAcumuladas) t(k, col) += t(i, col);
      aguasArriba += double{g.AcumularCaudales != 0 ? t(i, k49QSinMinimo) : t(i, k26QDiseno)};
      if (t(i, k10Diametro) > diametroMayor) diametroMayor = t(i, k10Diametro);
      // The arriving segment with the highest water surface at its end governs.
      double nivel = double{t(i, k35BateaFinal)} + double{t(i, k48Tirante)};
      if (gobernante == 0 || nivel > nivelGobernante) {
        gobernante = i;
        nivelGobernante = nivel;
      }
    }
    t(k, k58TramoReferencia) = static_cast<float>(gobernante);
    if (!c.p.DiametrosMinimos && t(k, k10Diametro) < diametroMayor)
      t(k, k10Diametro) = diametroMayor;
  }
  t(k, k44AreaTotal) = t(k, k17AreaDomAcumulada) + t(k, k41AreaIndAcumulada) +
                       t(k, k42AreaComAcumulada) + t(k, k43AreaInsAcumulada);

  // Mean flows of the segment's own land, L/s.
  const double qDomestico = double{t(k, k05Densidad)} * double{g.ConsumoPorHabitante} *
                            double{t(k, k04AreaDomestica)} * double{g.CoeficienteRetorno} /
                            kSegundosDia;
  const double qIndustrial = double{t(k, k06AreaIndustrial)} * double{g.ContribucionIndustrial};
  const double qComercial = double{t(k, k07AreaComercial)} * double{g.ContribucionComercial};
  const double qInstitucional =
      double{t(k, k08AreaInstitucional)} * double{g.ContribucionInstitucional};
  const double qMedio = qDomestico + qIndustrial + qComercial + qInstitucional;
  const double areaPropia = double{t(k, k04AreaDomestica)} + double{t(k, k06AreaIndustrial)} +
                            double{t(k, k07AreaComercial)} + double{t(k, k08AreaInstitucional)};

  // The peak factor comes from everything drained so far but peaks only the own mean
  // flow: the upstream flows arrive already peaked.
  const double qMedioTotal = double{t(k, k19QDomestico)} + double{t(k, k20QIndustrial)} +
                             double{t(k, k21QComercial)} + double{t(k, k22QInstitucional)} +
                             qMedio;
  const float factor = FactorMayoracion(t(k, k51Poblacion), qMedioTotal, g.FormulasMayoracion);
  const double qMaximoHorario = qMedio * double{factor};
  const double qErradas = areaPropia * double{g.AporteConexionesErradas};
  const double qInfiltracion = areaPropia * double{g.AporteInfiltracion};

  t(k, k19QDomestico) = static_cast<float>(double{t(k, k19QDomestico)} + qDomestico);
  t(k, k20QIndustrial) = static_cast<float>(double{t(k, k20QIndustrial)} + qIndustrial);
  t(k, k21QComercial) = static_cast<float>(double{t(k, k21QComercial)} + qComercial);
  t(k, k22QInstitucional) = static_cast<float>(double{t(k, k22QInstitucional)} + qInstitucional);
  t(k, k23FactorMayoracion) = factor;
  t(k, k24QConexionesErradas) = static_cast<float>(double{t(k, k24QConexionesErradas)} + qErradas);
  t(k, k25QInfiltracion) = static_cast<float>(double{t(k, k25QInfiltracion)} + qInfiltracion);
  const float qAdicional =
      c.p.TablaCamaras(static_cast<int>(t(k, k01CamaraDe)), camara::k07QAdicional);
  t(k, k26QDiseno) =
      static_cast<float>(double{qAdicional} +
                         (qMaximoHorario + qErradas + qInfiltracion + aguasArriba));
  t(k, k49QSinMinimo) = t(k, k26QDiseno);
  t(k, k52QmdTotal) = static_cast<float>(qMedioTotal);
  t(k, k53QMH) = static_cast<float>(qMaximoHorario);
  t(k, k54QMHTotal) = static_cast<float>(double{t(k, k54QMHTotal)} + qMaximoHorario);
  t(k, k57QAguasArriba) = static_cast<float>(aguasArriba);

  // Absurdly large data overflow the single-precision cells; nothing that is not a number
  // may stay in the table. A data error outranks a failure recorded before, so that an
  // automatic run does not go on stepping diameters.
  for (int col : kCalculadas) {
    if (std::isfinite(t(k, col))) continue;
    for (int limpiar : kCalculadas) t(k, limpiar) = 0;
    EstadoDeCalculo& e = c.Estado();
    e.EstadoCalculo = CodigoDelPrograma(c.s.variante, kCaudalFueraDeRango);
    e.TramoFalla = k;
    e.TramoInsuficiente = 0;
    return false;
  }

  // A verification reports the network as it is; a design never goes below the minimum.
  if (!c.Verificando() && t(k, k26QDiseno) < kCaudalMinimo) t(k, k26QDiseno) = kCaudalMinimo;
  return true;
}

void CompletarTramoSanitario(ContextoCalculo& c, int k) {
  using namespace tramo_sanitario;
  Tabla& t = c.t;
  t(k, k36ProfInicial) = t(k, k12CotaTapaInicial) - t(k, k34BateaInicial);
  t(k, k37ProfFinal) = t(k, k13CotaTapaFinal) - t(k, k35BateaFinal);
  t(k, k38ProfMedia) = (t(k, k36ProfInicial) + t(k, k37ProfFinal)) / 2;
  t(k, k39Excavacion) = t(k, k09Longitud) * t(k, k38ProfMedia) * t(k, k16AnchoExcavacion);
}

}  // namespace cauzal
