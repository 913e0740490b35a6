#include "engine/perdidas_camara.h"

#include <algorithm>
#include <cmath>

#include "engine/seccion_circular.h"

namespace cauzal {
namespace {

constexpr double kPiExacto = 3.14159265358979323846;

double CargaVelocidad(double v) { return v * v / (2 * kGravedad); }

}  // namespace

double CoeficienteBanqueta(Banqueta b, double relativo) {
  // HEC-22 3rd ed., table 7-6: {submerged, unsubmerged}.
  struct Par {
    double sumergido, libre;
  };
  Par par{};
  switch (b) {
    case Banqueta::PisoPlano: par = {-0.05, -0.05}; break;
    case Banqueta::PisoDeprimido: par = {0.0, 0.0}; break;
    case Banqueta::MediaBanqueta: par = {-0.05, -0.85}; break;
    case Banqueta::BanquetaCompleta: par = {-0.25, -0.93}; break;
    case Banqueta::Mejorada: par = {-0.60, -0.98}; break;
  }
  if (relativo >= 2.5) return par.sumergido;
  if (relativo <= 1.0) return par.libre;
  return par.libre + (par.sumergido - par.libre) * (relativo - 1.0) / 1.5;
}

NivelesCamara NivelesHec22(const SalidaCamara& s, std::span<const EntradaCamara> entradas,
                           Banqueta banqueta) {
  NivelesCamara n;
  // E_i: the outlet pipe's energy head above its invert.
  const double ei = s.energia - s.batea;
  if (!(s.caudal > 0) || !(s.diametro > 0)) {
    n.inicial = n.energia = s.energia;
    return n;
  }
  // Outlet control (full or partly full): E_aio = E_i + K_i V_o^2 / 2g. The entrance loss
  // is taken in both states, on the velocity at the outlet pipe's upstream end; an outlet
  // pipe in supercritical flow has no outlet control (the manual's example 9.2 sets E_aio
  // to 0 there).
  const double eaio = s.supercritica ? 0.0 : ei + kEntradaHec22 * CargaVelocidad(s.velocidad);
  // Inlet control: the discharge intensity DI = Q / (A_o (g D_o)^0.5) through the outlet
  // as a submerged orifice, E_ais = D_o DI^2, or as an unsubmerged weir,
  // E_aiu = 1.6 D_o DI^0.67; heights above the outlet invert.
  const double area = 0.25 * kPiExacto * s.diametro * s.diametro;
  const double di = s.caudal / (area * std::sqrt(kGravedad * s.diametro));
  const double eais = s.diametro * di * di;
  const double eaiu = 1.6 * s.diametro * std::pow(di, 0.67);
  const double eai = std::max({eaio, eais, eaiu});
  n.inicial = s.batea + eai;

  // Adjustments, each a multiple of the rise E_ai - E_i of the initial level.
  const double cb = CoeficienteBanqueta(banqueta, eai / s.diametro);
  double qAngulo = 0, qPorAngulo = 0, cp = 0;
  for (const EntradaCamara& e : entradas) {
    if (!(e.caudal > 0)) continue;
    const double z = e.batea - s.batea;  // height of the inflow's invert above the outlet's
    if (z > eai) {
      // Plunging: h_k = (z_k - E_ai) / D_o, the height z_k taken as 10 D_o at most.
      const double hk = (std::min(z, 10 * s.diametro) - eai) / s.diametro;
      cp += e.caudal * std::max(hk, 0.0) / s.caudal;
    } else if (!e.superficial) {
      qAngulo += e.caudal;
      qPorAngulo += e.caudal * e.angulo;
    }
  }
  double ctheta = 0;
  if (qAngulo > 0) {
    // Flow-weighted angle of the inflows that do not plunge: C_theta =
    // 4.5 (sum Q_j / Q_o) cos(theta_w / 2).
    const double thetaW = qPorAngulo / qAngulo;
    ctheta = 4.5 * (qAngulo / s.caudal) * std::cos(0.5 * thetaW * kPiExacto / 180);
  }
  // H_a = (C_B + C_theta + C_P)(E_ai - E_i), 0 where that is negative (4th ed.); and the
  // chamber's level is never below the outlet pipe's own energy.
  const double ha = std::max(0.0, (cb + ctheta + cp) * (eai - ei));
  n.energia = s.batea + std::max(eai + ha, ei);
  return n;
}

double EnergiaLlegadaHec22(const EntradaCamara& e, double velocidad, const NivelesCamara& n) {
  if (Cae(e, n)) return n.energia;
  return n.energia + kSalidaHec22 * CargaVelocidad(velocidad);
}

}  // namespace cauzal
