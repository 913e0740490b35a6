// "Importar Texto Delimitado" -> "Cámaras" / "Tramos": the whole command, from the file
// to the message that closes it. The import is one step of the project's history, so it
// asks nothing about unsaved changes: "Deshacer" gives them back. The form in which the user
// matches columns and chooses the options is the caller's (a window, or the command line's
// options); everything else is here.
#pragma once

#include <functional>
#include <string>

#include "edit/historial.h"
#include "import/definicion.h"
#include "model/carpetas.h"
#include "model/comandos_archivo.h"
#include "model/sesion.h"

namespace cauzal {

// The form: the file's bytes and the definition (its options may be changed); fills the
// matching. False when the user cancelled.
using FormularioImportar =
    std::function<bool(const std::string& bytes, DefinicionImportacion& d, AsignacionColumnas& as)>;

struct PedidoImportacion {
  TablaImportada tabla = TablaImportada::Camaras;
  std::string archivo;    // the text file; empty asks for it with the file dialog
  bool recordar = true;   // the options start from, and are kept in, the program's settings
  // The separator, decimal comma and header line the file shows are put over the options
  // the form starts with (AdivinarOpciones).
  bool adivinar = true;
  FormularioImportar formulario;
};

// Completado when the table was replaced (one step of `h`; the project is then modified
// and its results cleared), Cancelado when the user stopped it or the file gave no record,
// Error when the file was refused (the message names the line and field). After the
// notice of success, the fields read as another value, if any, get a notice of their own
// (TextoLecturasDistintas, exclamation icon).
Resultado ImportarTexto(Sesion& s, Historial& h, const PedidoImportacion& pedido);

// The options last used, kept per program in a file of their own beside the settings
// ("IMPORTAR_TORMEN.INI", "IMPORTAR_CLOACAL.INI"), one section per table; an import keeps
// its options for both tables, so the segments of a file set come in as its chambers did.
// The plain options when none.
const char* NombreArchivoOpcionesImportacion(Variante v);
OpcionesTexto LeerOpcionesImportacion(const Carpetas& c, Variante v, TablaImportada t);
// Both tables' options in one write.
bool GrabarOpcionesImportacion(const Carpetas& c, Variante v, const OpcionesTexto& camaras,
                               const OpcionesTexto& tramos, std::string& error);
bool GrabarOpcionesImportacion(const Carpetas& c, Variante v, TablaImportada t,
                               const OpcionesTexto& o, std::string& error);
// The file's text for both tables, and its reading (unknown lines ignored).
std::string EscribirOpcionesImportacion(const OpcionesTexto& camaras, const OpcionesTexto& tramos);
void LeerOpcionesImportacion(const std::string& bytes, OpcionesTexto& camaras, OpcionesTexto& tramos);

}  // namespace cauzal
