// LandXML 1.2 pipe networks, read and written with Qt's XML stream classes: structures
// (Struct: rim and sump levels, centre, circular size, inverts by pipe and flow direction)
// and circular pipes (Pipe from refStart to refEnd, CircPipe diameter), in metric or
// imperial units. What the format has no place for (minimum depth, areas, the trench...)
// travels in a Feature of ours, so that a network written and read back is the same.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "edit/comandos.h"
#include "model/sesion.h"

namespace cauzal {

// The file's text (UTF-8, CR LF) of the session's project: one PipeNetwork with a Struct
// per chamber and a Pipe per segment, metric (metres, millimetre diameters), levels and
// inverts as the last design run left them.
std::string TextoLandXml(const Sesion& s);

struct RedLandXml {
  ReemplazarTablas::Estado tablas;
  std::string nombre;                  // of the pipe network read
  std::vector<std::string> rechazos;   // "línea 40: ...", elements left out
  std::vector<std::string> avisos;
};

// The first pipe network of the file for the new project `p` (its program, general data and
// diameter table in millimetres or inches as `milimetros` says). Nothing, with `error`
// naming the line, when the text is no XML, has no pipe network or no structure, or a unit
// is unknown. Units from Units/Metric or Units/Imperial: linearUnit for coordinates and
// lengths, elevationUnit (else linearUnit) for levels, diameterUnit for diameters; meter,
// millimeter, centimeter, foot, USSurveyFoot, inch. Chambers: one per Struct, labelled by
// its name, centre "northing easting [elevation]", cover elevRim (else the centre's
// elevation, else elevSump plus the minimum depth). Segments: one per Pipe whose refStart
// and refEnd name two different structures, diameter the project's pipe nearest to the
// CircPipe's, inverts (Invert of each end's structure for that pipe, else elevSump) kept as
// depth restrictions (cover less invert). Refused one by one, with their line: a pipe whose
// reference names no structure, without references, or not circular; a structure named twice.
std::optional<RedLandXml> LeerLandXml(const std::string& bytes, const Proyecto& p, bool milimetros,
                                      std::string& error);

}  // namespace cauzal
