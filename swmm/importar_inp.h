// An input file of the EPA SWMM 5 model read as the chambers and segments of a project:
// junctions, outfalls, storage units and dividers become chambers, circular conduits
// segments, subcatchments land on the segments that leave their outlets. What a project of
// circular gravity pipes in a tree cannot hold is listed, object by object, for the caller
// to refuse the file or leave it out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "edit/comandos.h"
#include "model/proyecto.h"

namespace cauzal {

// An object the project cannot represent: it is left out of the tables.
struct OmisionSwmm {
  int linea = 0;
  std::string seccion;  // "PUMPS"
  std::string texto;    // "la bomba P1 (de J1 a J2)"
};

// "línea 40 [PUMPS]: la bomba P1 (de J1 a J2)".
std::string TextoOmision(const OmisionSwmm& o);

struct RedImportadaSwmm {
  ReemplazarTablas::Estado tablas;  // chambers with their labels, and segments
  std::vector<std::string> titulo;  // the file's [TITLE] lines
  std::vector<OmisionSwmm> omisiones;
  // Readings the user should check: diameters taken from the nearest commercial size,
  // covers not given by the file, and so on, one notice a line.
  std::vector<std::string> avisos;
};

// The network of the file's bytes for the new project `p` (its program, general data and
// diameter table, in millimetres or inches as `milimetros` says), or nothing with `error`
// naming the line and section of what makes it no model file or an inconsistent one:
// no network sections, unknown units, fields missing or not numbers, an object named twice,
// a conduit or subcatchment to a node that does not exist, a conduit without a section,
// a length, roughness or diameter that is not positive, more rows than a project holds.
//
// Units: FLOW_UNITS CFS, GPM and MGD are US (feet, acres), CMS, LPS and MLD SI (metres,
// hectares); CFS when not given, as the model takes it. Coordinates are metres, or feet
// when [MAP] says UNITS FEET.
// Chambers: one per node, in the order of [COORDINATES] (nodes without coordinates after
// them, at 0, 0); a node named as another plus "_I1", "_D2"... at its place is part of that
// chamber (the export's extra nodes). Cover level: a node tag "Tapa=<level>", else the
// invert plus the maximum depth, else the invert plus the minimum depth of the general data.
// Segments: circular conduits in file order; inverts from the node inverts and offsets
// (LINK_OFFSETS DEPTH or ELEVATION), kept as the restrictions (cover less invert) that the
// modes which keep inverts read; the diameter of the pipe table whose internal diameter is
// nearest; initial when tagged "Inicial", when starting at an "_I" node, or when nothing
// arrives at its start. Subcatchment areas go to the segment leaving their outlet node (the
// sanitary program's domestic area).
// The network must be a tree that drains to its outfalls (or, in a part without outfall,
// to the nodes no conduit leaves): conduits that close a loop or join two outfalls, and
// conduits against the flow towards them, are listed, as are pumps, orifices, weirs,
// outlets, non-circular sections, force mains, parallel barrels, dividers' and storage
// units' own behaviour, and land whose outlet no segment leaves.
std::optional<RedImportadaSwmm> LeerRedSwmm(const std::string& bytes, const Proyecto& p,
                                             bool milimetros, std::string& error);

}  // namespace cauzal
