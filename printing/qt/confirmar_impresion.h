// `PrnMsg`: the small confirmation before the plan or a profile is printed, with access to
// the printer set-up; and the message of a print that failed.
#pragma once

#include <string>

#include "model/interaccion.h"

class QPrinter;
class QWidget;

namespace cauzal::gui {

// Shows `mensaje` under the caption `titulo` with "Con&figurar" (the printer set-up of
// `impresora`, titled "Configurar Impresora"), "&Cancelar" and "&Aceptar". True when
// "&Aceptar" closed it; the close box and Escape count as "&Cancelar".
bool ConfirmarImpresion(QWidget* padre, const std::string& mensaje, const std::string& titulo,
                        QPrinter& impresora);

// The message after a print that failed: "No se pudo imprimir en " and the PDF file or the
// printer's name, then the reason on its own line when there is one.
Mensaje ErrorImpresion(const QPrinter& impresora, const std::string& motivo = {});

}  // namespace cauzal::gui
