// The general data of the hydraulic grade line check: how the chambers lose energy, the
// water level at the outfalls and the freeboard below the covers. The session keeps the
// last ones chosen, so the table, the plan's marks and the profiles all show one check.
#pragma once

#include <optional>

namespace cauzal {

// The floor of a chamber (the bench types of HEC-22's access-hole method).
enum class Banqueta { PisoPlano, PisoDeprimido, MediaBanqueta, BanquetaCompleta, Mejorada };
inline constexpr int kBanquetas = 5;

// "Piso plano", "Piso deprimido", "Media banqueta", "Banqueta completa", "Banqueta mejorada".
inline const char* TextoBanqueta(Banqueta b) {
  switch (b) {
    case Banqueta::PisoPlano: return "Piso plano";
    case Banqueta::PisoDeprimido: return "Piso deprimido";
    case Banqueta::MediaBanqueta: return "Media banqueta";
    case Banqueta::BanquetaCompleta: return "Banqueta completa";
    case Banqueta::Mejorada: return "Banqueta mejorada";
  }
  return "";
}

// Default depth steps of a profile: each reach of gradually varied flow is integrated in
// this many steps (the tests show results settled to well under a millimetre).
inline constexpr int kPasosPerfil = 24;

struct OpcionesPiezometrica {
  enum class Perdidas {
    Hec22,        // HEC-22's access-hole method
    Coeficiente,  // k V^2 / 2g on the velocity leaving the chamber
    Ninguna,
  };
  Perdidas perdidas = Perdidas::Hec22;
  double k = 0.5;                       // 0 to 10
  std::optional<double> nivelDescarga;  // water level at every outfall chamber, m; none: free
  double revancha = 0.30;               // freeboard below a cover, m; 0 to 100
  Banqueta banqueta = Banqueta::PisoPlano;  // the floor of every chamber (HEC-22 only)
  bool diametrosEnMilimetros = false;   // the unit of the project's diameters (the session's)
  int pasos = kPasosPerfil;             // depth steps of each reach of a profile, 2 to 400
};

}  // namespace cauzal
