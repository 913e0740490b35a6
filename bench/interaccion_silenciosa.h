// Answers Yes to every question and shows nothing: the benchmarks run without a user.
#pragma once

#include "model/interaccion.h"

namespace cauzal {

class InteraccionSilenciosa : public Interaccion {
 public:
  Respuesta Mostrar(const Mensaje& m) override {
    return m.botones == Botones::Aceptar ? Respuesta::Aceptar : Respuesta::Si;
  }
  std::optional<std::string> ElegirArchivo(const PedidoArchivo&) override { return std::nullopt; }
};

}  // namespace cauzal
