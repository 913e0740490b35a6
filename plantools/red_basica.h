// "Red Básica Automática": a new project holding a rectangular grid of chambers joined by
// segments that flow right and down, from lower to higher numbers.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "edit/historial.h"
#include "model/interaccion.h"
#include "plantools/renumeracion.h"

namespace cauzal {

// Chambers per row (nh) and per column (nv) as the dialog reads them.
struct PedidoRedBasica {
  int nh = 0, nv = 0;
  SentidoNumeracion sentido = SentidoNumeracion::DerechaLuegoAbajo;
};

// The whole number a box gives (the locale's number rounded, halves to the even one).
int CuentaRedBasica(float valor);

// Why the grid cannot be made: fewer than two chambers either way ("Datos insuficientes"),
// or more chambers or segments than a project file holds; nothing when it can.
std::optional<Mensaje> ValidarRedBasica(const PedidoRedBasica& pedido);
// Each half of it: the dialog refuses a grid too large before asking to replace the network
// (nothing is gained by confirming what cannot be made), and too small after, in that order.
std::optional<Mensaje> RedBasicaInsuficiente(const PedidoRedBasica& pedido);
std::optional<Mensaje> RedBasicaDemasiadoGrande(const PedidoRedBasica& pedido);

// The new project: `base`'s program with an empty project's data (NuevoProyecto with
// `comerciales`), no file, and the grid on the default plan.
Proyecto GenerarRedBasica(const Proyecto& base, const PedidoRedBasica& pedido,
                          const std::vector<float>& comerciales, bool diametrosEnMilimetros);

// The open project replaced by another as one step (the history keeps the project's
// identity, so the step can be undone like any edit).
class ReemplazarProyecto : public Comando {
 public:
  ReemplazarProyecto(std::string nombre, const Proyecto& antes, Proyecto despues)
      : Comando(std::move(nombre), true, cambio::kTodo & ~cambio::kProyecto),
        antes_(antes), despues_(std::move(despues)) {}
  void Hacer(Proyecto& p) override { Poner(p, despues_); }
  void Deshacer(Proyecto& p) override { Poner(p, antes_); }

 private:
  static void Poner(Proyecto& p, const Proyecto& estado);
  Proyecto antes_, despues_;
};

}  // namespace cauzal
