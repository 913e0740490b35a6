// Start-up of the windowed programs.
#pragma once

#include <QStringList>
#include <memory>
#include <string>

#include "model/sesion.h"
#include "widgets/documento.h"

namespace cauzal::gui {

class InteraccionQt;
class VentanaPrincipal;

// The project path of the command-line argument: cut at its last "." (the extension,
// when the last "." lies in the file name), without one leading and one trailing double
// quote.
std::string RutaDelArgumento(const std::string& argumento);

// Start-up once the application exists: the document's session (relation table, settings, diameters,
// program data, a new project), the user's decimal separator, the tips, the main window
// with its menus set from the settings, and the project named by `argumentos[1]` when its
// file exists. Nothing, after showing the message, when the start cannot go on.
std::unique_ptr<VentanaPrincipal> IniciarVentana(Documento& documento, InteraccionQt& ui,
                                                 const std::string& carpetaPrograma,
                                                 const QStringList& argumentos);

// Creates the application, the document and the main window; returns the exit code.
int EjecutarPrograma(Variante variante, int argc, char** argv);

}  // namespace cauzal::gui
