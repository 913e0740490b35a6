// "Importar desde SIG o CAD...": the points and lines of a vector file become a new,
// unsaved project of the running program, its tables put in as one step of the edit
// history, as the SWMM import does.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "edit/historial.h"
#include "gis/lector_sig.h"
#include "gis/red_sig.h"
#include "import/comando_importar.h"
#include "model/comandos_archivo.h"
#include "model/sesion.h"

namespace cauzal {

struct PedidoImportacionSig {
  std::string archivo;  // empty asks for it with the file dialog
  OpcionesLecturaSig capas;   // epsgPlano 0: the remembered plan system, asked when none
  OpcionesRedSig red;
  // The attribute named for the label and the cover level of the chambers (any case),
  // over the form's matching; an unknown name refuses the import.
  std::string campoEtiqueta, campoCota;
  // The windows' dialog of the layers and the options, before the reading; false cancels.
  std::function<bool(const std::string& archivo, PedidoImportacionSig& p)> opciones;
  // The text import's form for the chamber fields, then for the segment fields (on the
  // attributes as a text, see TextoCamposPuntos); none takes the proposal.
  FormularioImportar formulario;
  // The plan system when none is remembered and the file declares `propuesto` (0 when it
  // declares none); nothing cancels. None: the file's own system is taken.
  std::function<std::optional<int>(int propuesto)> pedirEpsg;
  bool recordar = true;  // the choices are kept in the program's settings (not from a script)
};

// Completado when the project was replaced; Error with the message naming the layer and
// feature of what refused the file; Cancelado when the user stopped it. The rows that could
// not be taken are listed after the notice of success, by layer and feature id.
Resultado ImportarSig(Sesion& s, Historial& h, PedidoImportacionSig pedido);

}  // namespace cauzal
