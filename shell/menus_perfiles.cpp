// The profile and scheme commands of the main window ("Esquema de Cá&mara", "Esquema de
// Tramo", "Perfil &Longitudinal" and the context menu's "Per&fil") and the plan's "Imprimir
// &Plano" and "Copiar Plano". Part of VentanaPrincipal.
#include <QAction>
#include <QMenu>
#include <functional>

#include "engine/calculo.h"
#include "plan/area_plano.h"
#include "plan/imprimir_plano.h"
#include "plan/ventana_perfil.h"
#include "shell/ventana_principal.h"

namespace cauzal::gui {

void VentanaPrincipal::ConectarMenusPerfiles() {
  // The run of each command goes through Calculando, which holds the menus still.
  auto calculando = [this](std::function<void()> orden) { Calculando(std::move(orden)); };
  auto conectar = [this](const char* nombre, auto orden) {
    connect(findChild<QAction*>(nombre), &QAction::triggered, this, orden);
  };
  // Each command runs the design inside; the plan is redrawn and gets the focus afterwards.
  auto alTerminar = [this] {
    if (AreaPlano* plano = Plano()) plano->setFocus();
  };
  conectar("mnuPerfilSecuencia", [this, alTerminar, calculando] {
    if (herramienta_ != 2) ElegirHerramienta(2);
    sesion_.proyecto.ElementoElegido = 0;
    calculando([this] { ComandoPerfilLongitudinal(this, sesion_, ui_, impresora_, ultimaSecuencia_); });
    alTerminar();
  });
  conectar("mnuPerfilCamara", [this, alTerminar, calculando] {
    const int elegida = herramienta_ == 1 ? sesion_.proyecto.ElementoElegido : 0;
    if (herramienta_ != 1) ElegirHerramienta(1);
    calculando([this, elegida] { ComandoEsquemaCamara(this, sesion_, ui_, impresora_, elegida); });
    alTerminar();
  });
  conectar("mnuPerfilTramo", [this, alTerminar, calculando] {
    const int elegido = herramienta_ == 2 ? sesion_.proyecto.ElementoElegido : 0;
    if (herramienta_ != 2) ElegirHerramienta(2);
    calculando([this, elegido] { ComandoEsquemaTramo(this, sesion_, ui_, impresora_, elegido); });
    alTerminar();
  });
  conectar("mnuPerfilElegido", [this, alTerminar, calculando] {
    const int fila = sesion_.proyecto.ElementoElegido;
    if (fila <= 0) return;
    calculando([this, fila] {
      AbrirEsquemaElegido(this, sesion_, ui_, impresora_, herramienta_, fila);
    });
    alTerminar();
  });
  conectar("mnuImprimirPlano", [this, calculando] {
    if (calculando_) return;
    ComandoImprimirPlano(this, sesion_, ui_, impresora_, impresionPlano_, [this, calculando] {
      calculando([this] { Calcular(sesion_, false); });
    });
  });
  conectar("mnuCopiar", [this] { ComandoCopiarPlano(sesion_, Plano()); });
}

}  // namespace cauzal::gui
