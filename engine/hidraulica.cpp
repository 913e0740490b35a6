#include "engine/hidraulica.h"

#include <algorithm>
#include <cmath>

namespace cauzal {

ConstantesManning CalcularConstantesManning() {
  double radio = std::pow(0.00635, 0.6666666666666666);
  return {static_cast<float>(radio),
          static_cast<float>(radio * kCuartoPi * kPulgada * kPulgada * 1000)};
}

double VelocidadLleno(const ConstantesManning& c, float di, double s, float n) {
  return double{c.Velocidad} * std::pow(double{di}, double{0.6666667f}) * std::sqrt(double{s}) / double{n};
}

double CaudalLleno(const ConstantesManning& c, float di, double s, float n) {
  return double{c.Caudal} * std::pow(double{di}, double{2.6666667f}) * std::sqrt(double{s}) / double{n};
}

float DiametroInterno(const Proyecto& p, float nominal) {
  float interno = nominal;
  for (int i = 1; i <= p.NumDiametros(); ++i) {
    if (p.TablaDiametros(i, diametro::k01Nominal) == nominal &&
        p.TablaDiametros(i, diametro::k02Interno) > 0)
      interno = p.TablaDiametros(i, diametro::k02Interno);
  }
  return interno;
}

void RelacionesHidraulicas(const TablaRelaciones& t, double qQ, float& vV, float& dD) {
  const auto& f = t.Filas;
  if (f.empty()) return;
  if (t.Modo == 0) {
    // Row r holds q/Q = r/100: the nearest hundredth, kept within the table.
    // Written so that a q/Q that is not a number takes row 1 instead of no row at all.
    double fila = std::floor(100 * qQ + 0.5);
    if (!(fila >= 1)) fila = 1;
    if (!(fila <= static_cast<double>(f.size()))) fila = static_cast<double>(f.size());
    int r = static_cast<int>(fila);
    vV = f[r - 1][0];
    dD = f[r - 1][1];
    return;
  }
  // Keyed table: the last row i (2..n-1) with key(i) <= q/Q <= key(i+1); the lower row.
  const int n = static_cast<int>(f.size());
  int elegida = 0;
  for (int i = 2; i <= n - 1; ++i)
    if (double{f[i - 1][2]} <= qQ && qQ <= double{f[i][2]}) elegida = i;
  if (elegida == 0) {
    // Outside the keys: the row of the nearest end (smallest or largest key, rows 2..n).
    int menor = 2, mayor = 2;
    for (int i = 2; i <= n; ++i) {
      if (f[i - 1][2] < f[menor - 1][2]) menor = i;
      if (f[i - 1][2] > f[mayor - 1][2]) mayor = i;
    }
    elegida = qQ < double{f[menor - 1][2]} ? menor : mayor;
  }
  vV = f[elegida - 1][0];
  dD = f[elegida - 1][1];
}

double ArcoCoseno(double x) {
  if (x == 1) return 0;
  if (x == 0) return kMedioPi;
  if (x == -1) return kPi;
  return std::atan(-x / std::sqrt(1 - x * x)) + kMedioPi;
}

SeccionParcial Seccion(double d, double dD) {
  SeccionParcial s;
  s.Angulo = 2 * ArcoCoseno(1 - 2 * dD);
  if (!(s.Angulo > 0)) return s;  // no water: every quantity is 0
  // The angle goes through degrees, as the design tables were computed.
  double grados = 180 * s.Angulo / kPi;
  double senoSobreAngulo = 180 * std::sin(s.Angulo) / (kPi * grados);
  double medioAngulo = kPi * grados / 360;
  s.RadioHidraulico = d / 4 * (1 - senoSobreAngulo);
  s.Area = d * d / 4 * (medioAngulo - std::sin(s.Angulo) / 2);
  s.AnchoSuperficie = d * std::sin(medioAngulo);
  s.ProfHidraulica = s.AnchoSuperficie != 0 ? s.Area / s.AnchoSuperficie : 0;
  if (!std::isfinite(s.ProfHidraulica)) s.ProfHidraulica = 0;
  return s;
}

double NumeroFroude(double vReal, double profHidraulica) {
  // A full pipe has (nearly) no free surface: its hydraulic depth is huge and Fr ~ 0.
  if (!(profHidraulica > 0)) return 0;
  double fr = vReal / std::sqrt(9.8 * profHidraulica);
  return std::isfinite(fr) ? fr : 0;
}

double FuerzaArrastre(double s, double radioHidraulico) { return s * radioHidraulico * 1000; }

}  // namespace cauzal
