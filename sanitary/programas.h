// The sanitary program's own file and design steps, and the choice of a session's program.
#pragma once

#include "engine/programa.h"
#include "model/formato_proyecto.h"
#include "model/sesion.h"

namespace cauzal {

const FormatoProyecto& FormatoSanitario();
const PasosPrograma& PasosSanitarios();

// Gives `s` the file and the design steps of its program (s.variante). Every session of
// the sanitary program must be configured before its first command; a storm session works
// without it.
void ConfigurarPrograma(Sesion& s);

}  // namespace cauzal
