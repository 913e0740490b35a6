// The plan as a DXF drawing, and the command "E&xportar Plano (DXF)...".
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/comandos_archivo.h"
#include "model/proyecto.h"
#include "model/sesion.h"

namespace cauzal {

struct OpcionesDxf {
  float radio = 8;  // FactorTextos x RadioCamaras: circles, text height, arrows and offsets
  bool verCamaras = true;
  bool verNumCamaras = true;
  bool verDyS = true;
  bool verCotas = true;
  bool diametrosEnMm = false;
  char separador = '.';  // of the label texts only; group values always use a period
};

// The view options of the settings, the session's diameter unit and decimal separator,
// and R = factor x RadioCamaras (single precision).
OpcionesDxf OpcionesDxfDeSesion(const Sesion& s, float factor);

// The file's bytes: chambers (circles on layer 0, numbers on layer 1), then every segment
// (line, arrow and initial mark on layer 0, diameter and slope on layer 3, levels on layer
// 4 with their leaders on layer 0). Segments whose chambers coincide give nothing.
std::string PlanoDxf(const Proyecto& p, const OpcionesDxf& o);

// Asks a text: (prompt, title, proposed) -> the answer, or nothing when cancelled.
using PedirTexto = std::function<std::optional<std::string>(
    const std::string& pregunta, const std::string& titulo, const std::string& propuesto)>;

// The export command: the factor, the file dialog, the file written beside its target and
// renamed over it, and the closing message. Completado when the file was written.
Resultado ExportarPlano(Sesion& s, const PedirTexto& pedir);

}  // namespace cauzal
