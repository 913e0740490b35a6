// The plan options of the menu "&Configuración": the chamber radius ("&Radio de Cámaras")
// and the grid the mouse snaps to ("&Ajuste de Coordenadas...").
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "edit/historial.h"
#include "model/interaccion.h"
#include "edit/tabla_editor.h"

namespace cauzal {

// The radius typed in the input box: the new radius, or the warning that refuses it (not
// above 0; above AnchoPlano / 10). An empty answer is no change and is not passed here.
std::variant<float, Mensaje> RevisarRadioCamaras(const Proyecto& p, const std::string& texto,
                                                 Separadores s);

// A new chamber radius as one step (it changes the drawing only, not the design).
class CambiarRadioCamaras : public Comando {
 public:
  CambiarRadioCamaras(const Proyecto& p, float radio)
      : Comando("Radio de Cámaras", false, cambio::kPlano), antes_(p.RadioCamaras), despues_(radio) {}
  void Hacer(Proyecto& p) override { p.RadioCamaras = despues_; }
  void Deshacer(Proyecto& p) override { p.RadioCamaras = antes_; }

 private:
  float antes_, despues_;
};

// "Debe especificar el espaciado en X y en Y" (warning, "Error de Datos") when snapping is
// asked with a spacing of 0 on either axis.
std::optional<Mensaje> ValidarAjuste(bool ajustar, float espaciadoX, float espaciadoY);

}  // namespace cauzal
