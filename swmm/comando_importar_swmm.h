// "Importar SWMM 5 (.inp)...": a network of the EPA SWMM 5 model becomes a new, unsaved
// project of the running program, its tables put in as one step of the edit history.
#pragma once

#include <optional>
#include <string>

#include "edit/historial.h"
#include "model/comandos_archivo.h"
#include "model/sesion.h"

namespace cauzal {

// The whole command: the unsaved-changes question, the file (`ruta`; empty shows the file
// dialog), the reading (LeerRedSwmm), what to do with the objects the project cannot
// represent, the new project and the messages. `omitir` answers that last question
// beforehand: true leaves those objects out, false refuses the file (the message lists
// them all); without it the user is asked, with the list. Completado when the project was
// replaced: it has a new identity, the general data and pipe table of a new project, the
// file's title, and the chambers and segments as the step "Importar SWMM" of `h`.
Resultado ImportarSwmm(Sesion& s, Historial& h, const std::string& ruta,
                       std::optional<bool> omitir = std::nullopt);

}  // namespace cauzal
