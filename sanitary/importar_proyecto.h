// "Importar Sanitario..." in tormen and "Importar Pluvial..." in cloacal: the network of a
// project of the other program becomes a new, unsaved project of this one.
#pragma once

#include <string>

#include "model/comandos_archivo.h"
#include "model/proyecto.h"
#include "model/sesion.h"

namespace cauzal {

// The whole command with its questions and messages. `ruta` names the other program's
// file, with or without its extension; empty shows the file dialog. Only the current
// version of the other program's file is taken. Completado when the project was replaced
// (the caller then redraws the plan and sets the menus by the counts).
Resultado ImportarProyecto(Sesion& s, const std::string& ruta = "");

// The values that pass from `origen`, a project read by the other program's reader, to
// `destino`, a new project of this program (NuevoProyecto): the chambers with their labels,
// the pipe table, the segments' input columns that both programs have, the general data of
// the same meaning and the plan options. The minimum diameter keeps the new project's.
void TraspasarProyecto(const Proyecto& origen, Proyecto& destino);

}  // namespace cauzal
