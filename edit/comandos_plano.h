// The project's options as undoable steps: the plan sheet (extents, chamber radius, whether
// the background picture shows) and the calculation options saved with the project.
#pragma once

#include <cstdint>
#include <string>

#include "edit/historial.h"

namespace cauzal {

// What the plan options hold; the extents in m, the radius in m on the plan.
struct OpcionesPlano {
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  float radio = 0;
  std::int16_t verFondo = -1;  // 0 hides the background picture
  bool operator==(const OpcionesPlano&) const = default;
};
OpcionesPlano OpcionesPlanoDe(const Proyecto& p);

// The plan options replaced as one step; it changes the drawing only, not the design.
class CambiarPlano : public Comando {
 public:
  CambiarPlano(std::string nombre, const Proyecto& p, OpcionesPlano despues)
      : Comando(std::move(nombre), false, cambio::kPlano), antes_(OpcionesPlanoDe(p)), despues_(despues) {}
  void Hacer(Proyecto& p) override { Poner(p, despues_); }
  void Deshacer(Proyecto& p) override { Poner(p, antes_); }
  bool SinEfecto() const { return antes_ == despues_; }

 private:
  static void Poner(Proyecto& p, const OpcionesPlano& o);
  OpcionesPlano antes_, despues_;
};

// New extents with the chamber radius they imply (a hundredth of the width), as "Ajustar
// Plano" and "Dimensiones del Plano" set them.
OpcionesPlano ConExtensiones(const Proyecto& p, float xmin, float xmax, float ymin, float ymax);

// "Diámetros Mínimos" and "Ignorar Restricciones" of the menu "Opciones": they change the
// design, so the results go stale.
class CambiarOpcionesCalculo : public Comando {
 public:
  CambiarOpcionesCalculo(std::string nombre, const Proyecto& p, bool diametrosMinimos,
                         bool ignorarRestricciones)
      : Comando(std::move(nombre), true, cambio::kOpciones),
        antes_{p.DiametrosMinimos, p.IgnorarRestricciones},
        despues_{diametrosMinimos, ignorarRestricciones} {}
  void Hacer(Proyecto& p) override { Poner(p, despues_); }
  void Deshacer(Proyecto& p) override { Poner(p, antes_); }

 private:
  struct Estado { bool minimos, ignorar; };
  static void Poner(Proyecto& p, Estado e) {
    p.DiametrosMinimos = e.minimos;
    p.IgnorarRestricciones = e.ignorar;
  }
  Estado antes_, despues_;
};

}  // namespace cauzal
