// The designed network as an input file of the EPA SWMM 5 dynamic hydraulic model, and the
// command "Exportar a SWMM 5 (.inp)...".
#pragma once

#include <functional>
#include <string>

#include "model/comandos_archivo.h"
#include "model/sesion.h"
#include "swmm/red_swmm.h"

namespace cauzal {

// The file as text (UTF-8, LF): [TITLE], [OPTIONS] for a dynamic-wave run in L/s of the
// network's duration and routing step, the rain gage and its series, [SUBCATCHMENTS] with
// [SUBAREAS] and [INFILTRATION] when there is land, [JUNCTIONS], [OUTFALLS], [CONDUITS],
// [XSECTIONS], [INFLOWS], [REPORT] (every object), [TAGS] (cover levels), [COORDINATES]
// and [MAP], with the columns and units of the model's input format (metres, L/s, periods).
std::string TextoInp(const RedSwmm& red);

// The file's bytes (Windows-1252, CR LF) of a designed project.
std::string BytesInp(const Sesion& s, const OpcionesSwmm& o = {});

// Writes the file of a designed project beside `ruta` and renames it over it. False with
// `error` set when the project is not designed or the options do not fit it
// (ErrorExportacionSwmm), or the write failed.
bool EscribirInp(const Sesion& s, const std::string& ruta, std::string& error,
                 const OpcionesSwmm& o = {});

// The form in which the user chooses the export's options; false when cancelled.
using FormularioSwmm = std::function<bool(OpcionesSwmm& o)>;

// The menu command: designs the network as the results commands do (the run's own failure
// message comes first), refuses a run that failed, lets the form choose the options (none:
// the defaults), asks for the file and writes it. Completado when the file was written.
Resultado ExportarSwmm(Sesion& s, const FormularioSwmm& formulario = nullptr);

}  // namespace cauzal
