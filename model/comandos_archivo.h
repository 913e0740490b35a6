// The file commands of a project: save, open and new, with every question and message
// they show. The window caption, plan and menus are refreshed by the caller afterwards.
#pragma once

#include <string>
#include <string_view>

#include "model/sesion.h"

namespace cauzal {

enum class Resultado { Completado, Cancelado, Error };

// Saves the project; `como` asks for a new path ("Grabar Proyecto Como...").
Resultado GrabarProyecto(Sesion& s, bool como);

// Opens a project: `ruta` is a path with or without its extension; empty shows the dialog.
Resultado AbrirProyecto(Sesion& s, const std::string& ruta);

// "Nuevo Proyecto": asks, may save, then replaces the project by an empty one. Completado
// when a new project was made (the caller then opens the general data).
Resultado ComandoNuevoProyecto(Sesion& s);

// NuevoProyecto with the session's commercial diameters and unit.
void NuevoProyecto(Sesion& s);

// An empty project of the session's program that keeps the open project's run options
// (ignore restrictions, minimum diameters, verifying): what an opened or imported file fills.
Proyecto ProyectoVacioComoElActual(const Sesion& s);

// The question asked before the open project is replaced, when it has unsaved changes:
// Yes saves it first. False when the command must stop (Cancel, or a save that did not
// complete).
bool GrabarCambiosPendientes(Sesion& s);

// Whether `inicio`, the first bytes of a file (64 are enough), are those of a picture a
// background may be: BMP, JPEG, PNG and GIF, which the plan shows, and WMF and EMF, which the
// picture dialog also offers. A save copies only such a file beside the project.
bool EsImagen(std::string_view inicio);

// Where the background image `imagen` is: a name without folder is looked for in the folder
// of `archivo` (a project path). Empty when it is not found.
std::string UbicarImagenFondo(const std::string& imagen, const std::string& archivo);

// The message shown after a project is opened; numbers with the user's decimal separator.
std::string ResumenProyecto(const Proyecto& p, char separadorDecimal = '.');

}  // namespace cauzal
