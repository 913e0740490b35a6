#include "engine/diseno.h"

#include <cmath>
#include <limits>

#include "engine/calculo.h"
#include "engine/preparacion.h"
#include "engine/validacion.h"

namespace cauzal {

void CotasIniciales(ContextoCalculo& c, int k) {
  Tabla& t = c.t;
  const MapaColumnas& m = c.m;
  const DatosGenerales& g = c.p.Generales;
  const float hmin = g.ProfundidadMinima;
  const float l = t(k, m.longitud);
  t(k, m.bateaInicial) = 0;
  t(k, m.bateaFinal) = 0;

  if (c.Verificando()) {
    // The restrictions are the depths of the existing pipe.
    t(k, m.bateaInicial) = t(k, m.tapaInicial) - t(k, m.restriccionInicial);
    t(k, m.bateaFinal) = t(k, m.tapaFinal) - t(k, m.restriccionFinal);
  } else {
    // Cover less minimum depth in single precision, as both are cells; the diameter in double.
    const double d = c.DiametroM(k);
    t(k, m.bateaInicial) = static_cast<float>(double{t(k, m.tapaInicial) - hmin} - d);
    t(k, m.bateaFinal) = static_cast<float>(double{t(k, m.tapaFinal) - hmin} - d);

    const bool modoDiametros = c.modo == kCalcularDiametros;
    if (!c.p.IgnorarRestricciones || modoDiametros) {
      // In mode 1 the restrictions fix both inverts; otherwise they only deepen them.
      if (t(k, m.restriccionInicial) != 0 &&
          (t(k, m.tapaInicial) - t(k, m.bateaInicial) < t(k, m.restriccionInicial) || modoDiametros))
        t(k, m.bateaInicial) = t(k, m.tapaInicial) - t(k, m.restriccionInicial);
      if (t(k, m.restriccionFinal) != 0 &&
          (t(k, m.tapaFinal) - t(k, m.bateaFinal) < t(k, m.restriccionFinal) || modoDiametros))
        t(k, m.bateaFinal) = t(k, m.tapaFinal) - t(k, m.restriccionFinal);
    }

    float h0 = t(k, m.bateaInicial);
    const float inicio = t(k, m.de);
    if (t(k, m.inicial) != 1) {
      // One invert drop below the lowest arriving invert, unless already lower.
      float minimo = t(k, m.bateaInicial);
      bool llega = false;
      for (int i : c.llegan[static_cast<int>(inicio)]) {
        if (i >= k) break;
        if (t(i, m.bateaFinal) <= minimo) {
          minimo = t(i, m.bateaFinal);
          llega = true;
        }
      }
      if (llega) t(k, m.bateaInicial) = minimo - g.CaidaBatea;
    } else {
      // An initial segment starts no lower than the crown of every arriving pipe.
      for (int i : c.llegan[static_cast<int>(inicio)]) {
        if (i >= k) break;
        float corona = static_cast<float>(double{t(i, m.bateaFinal)} + c.DiametroM(i));
        if (t(k, m.bateaInicial) < corona) {
          t(k, m.bateaInicial) = corona;
          h0 = corona;
        }
      }
    }
    // A segment ends no higher than the start of any initial segment leaving its end.
    for (int i : c.salen[static_cast<int>(t(k, m.a))]) {
      if (t(i, m.inicial) != 1) continue;
      float hi = t(i, m.bateaInicial);
      if (hi == -1) {
        const double di = c.DiametroM(i);
        hi = static_cast<float>(double{t(i, m.tapaInicial) - hmin} - di);
        if (double{t(i, m.restriccionInicial)} > di + double{hmin})
          hi = t(i, m.tapaInicial) - t(i, m.restriccionInicial);
      }
      if (t(k, m.bateaFinal) > hi) t(k, m.bateaFinal) = hi;
    }
    t(k, m.hp) = h0 - t(k, m.bateaInicial);
  }

  double s = (double{t(k, m.bateaInicial)} - double{t(k, m.bateaFinal)}) / double{l};
  t(k, m.pendiente) = static_cast<float>(s);
  if (c.Verificando()) {
    if (s <= 0) {
      // Reported for every such segment (the last one named); the run goes on.
      c.p.Calculo.TramoFalla = k;
      c.p.Calculo.EstadoCalculo = CodigoDelPrograma(c.s.variante, kPendienteNula);
    }
  } else if (s < 0.001) {
    t(k, m.pendiente) = 0.001f;
    t(k, m.bateaFinal) = static_cast<float>(double{t(k, m.bateaInicial)} - double{l} * 0.001);
  }
}

bool DisenarTramo(ContextoCalculo& c, int k, bool continuar) {
  Tabla& t = c.t;
  const MapaColumnas& m = c.m;
  const DatosGenerales& g = c.p.Generales;
  const float di = static_cast<float>(c.Pulgadas(DiametroInterno(c.p, t(k, m.diametro))));
  const double d = kPulgada * double{di};
  const float n = t(k, m.manning);
  const float q = t(k, m.qDiseno);
  double s = t(k, m.pendiente);
  const bool fija = c.Verificando() || c.modo == kCalcularDiametros;

  for (;;) {
    if (c.Verificando() && s <= 0) break;
    double vLleno = VelocidadLleno(c.constantes, di, s, n);
    double qLleno = CaudalLleno(c.constantes, di, s, n);
    // Absurd sizes give full-pipe values no cell can hold; nothing after them has meaning.
    constexpr double kMayorReal = double{std::numeric_limits<float>::max()};
    if (!(vLleno <= kMayorReal && qLleno <= kMayorReal && qLleno > 0)) {
      c.FalloDeDatos(kResultadoFueraDeRango, k);
      return false;
    }
    t(k, m.vLleno) = static_cast<float>(vLleno);
    t(k, m.qLleno) = static_cast<float>(qLleno);
    double qQ = double{q} / qLleno;
    if (qQ > double{g.ProfundidadHidraulicaMaxima}) {
      c.Fallo(kInsuficiencia, k, true);
      if (!continuar) return false;
      if (qQ > 1) qQ = 1;
    }
    t(k, m.qQ) = static_cast<float>(qQ);

    float vV = 0, dD = 0;
    RelacionesHidraulicas(c.relaciones, t(k, m.qQ), vV, dD);
    double vReal = double{vV} * vLleno;
    SeccionParcial sec = Seccion(d, dD);
    double froude = NumeroFroude(vReal, sec.ProfHidraulica);
    double tao = FuerzaArrastre(s, sec.RadioHidraulico);
    t(k, m.vV) = vV;
    t(k, m.dD) = dD;
    t(k, m.vReal) = static_cast<float>(vReal);
    t(k, m.tirante) = static_cast<float>(double{dD} * d);
    if (m.area) t(k, m.area) = static_cast<float>(sec.Area);
    if (m.anchoSuperficie) t(k, m.anchoSuperficie) = static_cast<float>(sec.AnchoSuperficie);
    if (m.profHidraulica) t(k, m.profHidraulica) = static_cast<float>(sec.ProfHidraulica);
    if (m.angulo) t(k, m.angulo) = static_cast<float>(sec.Angulo);
    if (m.radioHidraulico) t(k, m.radioHidraulico) = static_cast<float>(sec.RadioHidraulico);
    t(k, m.froude) = static_cast<float>(froude);
    t(k, m.tao) = static_cast<float>(tao);

    if (fija) break;
    bool froudeFuera = double{t(k, m.froude)} > 1.05 || double{t(k, m.froude)} < 0.95 || t(k, m.inicial) == 1;
    if (t(k, m.tao) >= g.FuerzaArrastreMinima && t(k, m.vReal) >= g.VelocidadMinima && froudeFuera)
      break;
    s += 0.001;
    if (!(s <= kPendienteMaxima)) {
      // No slope a pipe can be laid at meets the criteria (a minimum velocity or tractive
      // force out of reach, a Manning n no pipe has): reported, never searched for ever.
      t(k, m.pendiente) = static_cast<float>(s - 0.001);
      c.FalloDeDatos(kPendienteSinSolucion, k);
      return false;
    }
    if (c.Interrumpido()) {
      c.p.Calculo.EstadoCalculo = kInterrumpido;
      c.p.Calculo.TramoFalla = k;
      t(k, m.pendiente) = static_cast<float>(s);
      return false;
    }
  }
  t(k, m.pendiente) = static_cast<float>(s);
  // The sanitary completion leaves the inverts alone: the downstream one follows the slope
  // here, where the storm program's completion sets it.
  if (c.programa.bateaFinalEnDiseno)
    t(k, m.bateaFinal) =
        static_cast<float>(double{t(k, m.bateaInicial)} - double{t(k, m.longitud)} * double{t(k, m.pendiente)});
  return true;
}

void CompletarTramo(ContextoCalculo& c, int k) {
  Tabla& t = c.t;
  const MapaColumnas& m = c.m;
  const float l = t(k, m.longitud);
  if (!c.Verificando() && c.modo != kCalcularDiametros)
    t(k, m.bateaFinal) = static_cast<float>(double{t(k, m.bateaInicial)} - double{l} * double{t(k, m.pendiente)});
  const float dn = static_cast<float>(c.DiametroNominalM(k));
  if (t(k, m.anchoExcavacion) < dn) t(k, m.anchoExcavacion) = dn;
  t(k, m.profInicial) = t(k, m.tapaInicial) - t(k, m.bateaInicial);
  t(k, m.profFinal) = t(k, m.tapaFinal) - t(k, m.bateaFinal);
  t(k, m.profMedia) = (t(k, m.profInicial) + t(k, m.profFinal)) / 2;
  t(k, m.excavacion) = l * t(k, m.profMedia) * t(k, m.anchoExcavacion);
}

void CamarasDeCaida(ContextoCalculo& c) {
  Tabla& t = c.t;
  const MapaColumnas& m = c.m;
  const int n = c.p.NumTramos();
  // For each chamber the highest leaving segment decides the drops of those arriving.
  for (int i = 1; i <= n; ++i) {
    for (int j : c.llegan[static_cast<int>(t(i, m.de))]) {
      float caida = t(j, m.bateaFinal) - t(i, m.bateaInicial);
      t(j, m.caida) = caida >= 0.75f ? caida : 0.0f;
    }
  }
}

double PerdidaCamara(const ContextoCalculo& c, int j, double fr, double d, double vk, double qLs,
                     double b) {
  if (fr > 0.95 && fr < 1.05) return 0;
  const double vj = c.t(j, c.m.vReal);
  if (fr <= 0.95) {
    double r = 0.5 * b / d;
    double kc = r > 3 ? 0.05 : r >= 1.5 ? 0.2 : 0.4;
    double kv = vk > vj ? 0.2 : 0.1;
    return kc * vj * vj / 19.6 + kv * std::fabs(vk * vk - vj * vj) / 19.6;
  }
  double h = b / d;
  double kk = h > 2 ? 1.2 : h >= 1.6 ? 1.3 : h >= 1.3 ? 1.4 : 1.5;
  double q = qLs / 1000;
  double qEstrella = q / (d * d * std::sqrt(9.8 * d));
  double carga;
  if (qEstrella < 0.62) {
    // Free inlet: specific energy at the depth of the inlet flow.
    double area = kPi * d * d / 4;
    double qr = q / (area * std::sqrt(9.8 * d));
    double y = 0.9 * d * std::pow(qr, 0.54);
    double theta = 2 * ArcoCoseno(1 - 2 * y / d);
    if (theta == 0) theta = kPi;
    double ay = d * d / 4 * (theta / 2 - std::sin(theta) / 2);
    double e = (q / ay) * (q / ay) / 19.6 + y;
    double f = 0.589 * d * std::pow(qEstrella, 2.67);
    carga = kk * (f + e);
  } else {
    carga = kk * d * (0.7 + 1.91 * qEstrella * qEstrella);
  }
  return carga - c.DiametroM(j) / 2;
}

void AjustarPorEnergia(ContextoCalculo& c, int k) {
  Tabla& t = c.t;
  const MapaColumnas& m = c.m;
  const int j = static_cast<int>(t(k, m.gobernante));
  if (t(k, m.inicial) == 0 && j != 0) {
    const double b = c.p.TablaCamaras(static_cast<int>(t(k, m.de)), camara::k03ProfundidadMin);
    double hp = PerdidaCamara(c, j, t(k, m.froude), c.DiametroM(k), t(k, m.vReal),
                              t(k, m.qDiseno), b);
    t(k, m.hp) = static_cast<float>(hp);
    double caida = std::max(hp, double{c.p.Generales.CaidaBatea});
    if (double{t(j, m.bateaFinal)} - caida < double{t(k, m.bateaInicial)})
      t(k, m.bateaInicial) = static_cast<float>(double{t(j, m.bateaFinal)} - caida);
  }
  t(k, m.bateaFinal) =
      static_cast<float>(double{t(k, m.bateaInicial)} - double{t(k, m.longitud)} * double{t(k, m.pendiente)});
}

}  // namespace cauzal
