// "Imprimir &Plano" and "Copiar Plano" of the main window: the plan on paper (or in a PDF
// file) at a true scale or fitted to the sheet, and the plan's picture on the clipboard.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "drawing/impresion_plano.h"
#include "model/sesion.h"

class QPrinter;
class QWidget;

namespace cauzal::gui {

class AreaPlano;
class InteraccionQt;

// What the command remembers between prints in one run of the program.
struct MemoriaImpresionPlano {
  float factor = 1;  // FactorTextosImpresion
  int escala = 0;    // N of 1:N; 0 fits the sheet
};

// The factor and the scale are asked, `calcular` runs the design (its outcome does not stop
// the print), the confirmation and the printer (or PDF) dialog follow. True when printed.
bool ComandoImprimirPlano(QWidget* padre, Sesion& s, InteraccionQt& ui, QPrinter& impresora,
                          MemoriaImpresionPlano& memoria, const std::function<void()>& calcular);

// The persistent picture of the plan (without the selection) on the clipboard.
void ComandoCopiarPlano(Sesion& s, AreaPlano* plano);

// Reads a scale typed as "1000", "1:1000" or "0"; nothing for anything else.
std::optional<int> LeerEscala(const std::string& texto);

}  // namespace cauzal::gui
