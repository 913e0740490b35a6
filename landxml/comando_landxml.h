// The menu commands "Importar LandXML..." and "Exportar a LandXML...", and the write of
// the file they share with the command line.
#pragma once

#include <string>

#include "edit/historial.h"
#include "model/comandos_archivo.h"
#include "model/sesion.h"

namespace cauzal {

// The pipe network of the file as a new, unsaved project, its tables one step of `h`
// ("Importar LandXML"), as the SWMM import does; the elements left out are listed after
// the notice of success, by line. `ruta` empty asks with the file dialog.
Resultado ImportarLandXml(Sesion& s, Historial& h, const std::string& ruta);

// Why the project is not exported (no network, or a design run that failed), or empty.
std::string ErrorExportacionLandXml(const Proyecto& p);

// The file of the designed project, written beside `ruta` and renamed over it.
bool EscribirLandXml(const Sesion& s, const std::string& ruta, std::string& error);

// Designs the network as the other exports do, refuses a failed run, asks for the file
// and writes it. Completado when written.
Resultado ExportarLandXml(Sesion& s);

}  // namespace cauzal
