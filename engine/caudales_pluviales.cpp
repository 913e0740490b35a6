#include "engine/caudales_pluviales.h"

#include <algorithm>
#include <cmath>

#include "engine/calculo.h"
#include "model/texto.h"

namespace cauzal {

float TiempoEntrada(const DatosGenerales& g, double l, double s) {
  std::string formula = Mayusculas(g.FormulaTiempoEntrada);
  double te = 0;
  if (formula == "FAA")
    te = 0.707 * (1.1 - double{g.CoeficienteImpermeabilidad}) * std::sqrt(l) /
         std::pow(s, double{0.33333334f});
  else if (formula == "KERBY")
    te = 1.44 * std::pow(double{g.CoeficienteRetardo} * l / std::sqrt(s), 0.467);
  else if (formula == "SCS")
    te = l / (double{60 * g.ConstanteVSuperficial} * std::sqrt(s));  // 60 V in single precision
  return static_cast<float>(te);
}

float FactorReduccionArea(double a) {
  if (a < 50) return 1.0f;
  if (a <= 100) return 0.99f;
  if (a <= 200) return 0.95f;
  if (a <= 400) return 0.93f;
  if (a <= 800) return 0.9f;
  return 0.88f;
}

bool CalcularCaudalesPluviales(ContextoCalculo& c, int k, bool continuar) {
  Tabla& t = c.t;
  const MapaColumnas& m = c.m;
  const DatosGenerales& g = c.p.Generales;
  float tcMinimo = g.TcMinimoInicial;
  float ttArriba = 0, vArriba = 0;
  double qArriba = 0;
  t(k, tramo::k14QDiseno) = 0;
  t(k, tramo::k18QColector) = 0;

  if (t(k, m.inicial) == 0) {
    tcMinimo = g.TcMinimoNoInicial;
    const float inicio = t(k, m.de);
    float dArriba = 0;
    int gobernante = 0;
    double nivelGobernante = 0;
    for (int i : c.llegan[static_cast<int>(inicio)]) {
      if (i >= k) break;
      qArriba += double{g.AcumularCaudales != 0 ? t(i, tramo::k40QSinMinimo) : t(i, tramo::k14QDiseno)};
      dArriba = std::max(dArriba, t(i, m.diametro));
      ttArriba = std::max(ttArriba, t(i, tramo::k16Tt));
      vArriba = std::max(vArriba, t(i, m.vReal));
      double nivel = double{t(i, m.bateaFinal)} + double{t(i, m.tirante)};
      if (gobernante == 0 || nivel > nivelGobernante) {
        gobernante = i;
        nivelGobernante = nivel;
      }
    }
    t(k, m.gobernante) = static_cast<float>(gobernante);
    if (t(k, m.diametro) < dArriba && !c.p.DiametrosMinimos) t(k, m.diametro) = dArriba;
  }

  const float l = t(k, m.longitud);
  const double s = (double{t(k, m.bateaInicial)} - double{t(k, m.bateaFinal)}) / double{l};
  const float a = t(k, tramo::k04Area);

  if (!(c.Verificando() && s <= 0)) {
    float te = TiempoEntrada(g, l, s);
    te = std::max(te, ttArriba);
    te = std::max(te, g.TeMinimo);
    float tt = vArriba == 0 ? 0.0f : static_cast<float>(double{l} / (60.0 * double{vArriba}));
    float tc = tt + te;
    tc = std::max(tc, ttArriba);
    tc = std::max(tc, tcMinimo);
    tc = std::min(tc, g.TcMaximo);
    t(k, tramo::k15Te) = te;
    t(k, tramo::k16Tt) = tt;
    t(k, tramo::k05Tc) = tc;

    // Value j of the curve is for 0.5 x j minutes; a Tc from 9.8 to 10.3 min gives j = 20.
    // In single precision, as Tc is: a Tc of 20.3 typed as a limit is 20.2999992 and must
    // still read the value of 20.5 minutes.
    double j = std::floor((tc + 0.2f) / 0.5f);
    if (!(j >= 1 && j <= kValoresCurva)) {  // NaN fails too
      c.Fallo(kFueraDeCurva, k, true);
      if (!continuar) return false;
      j = 1;
    }
    if (c.p.CurvaLluvia[static_cast<int>(j) - 1] <= 0) {
      c.Fallo(kIntensidadCero, k, true);
      if (!continuar) return false;
      j = 1;
    }
    float intensidad = c.p.CurvaLluvia[static_cast<int>(j) - 1] * FactorReduccionArea(a);
    t(k, tramo::k17Intensidad) = intensidad;
    t(k, tramo::k18QColector) = a * intensidad * g.CoeficienteImpermeabilidad;
  }
  t(k, tramo::k16Tt) = static_cast<float>(std::floor(double{t(k, tramo::k16Tt)} * 100.0 + 0.5) / 100);
  t(k, tramo::k18QColector) += c.p.TablaCamaras(static_cast<int>(t(k, m.de)), camara::k07QAdicional);
  t(k, tramo::k14QDiseno) = static_cast<float>(double{t(k, tramo::k18QColector)} + qArriba);
  t(k, tramo::k40QSinMinimo) = t(k, tramo::k14QDiseno);
  if (c.Verificando()) return true;
  if (t(k, tramo::k14QDiseno) < 1.5f) t(k, tramo::k14QDiseno) = 1.5f;
  return true;
}

}  // namespace cauzal
