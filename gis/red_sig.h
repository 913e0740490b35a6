// Points and lines read from a GIS or CAD file made into the chamber and segment tables of
// a new project: the attribute fields mapped to the fields of the text import, the lines'
// ends joined to the chambers within a tolerance, and the tables checked as the text
// import checks them, every refusal naming its layer and feature.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "edit/comandos.h"
#include "gis/lector_sig.h"
#include "import/definicion.h"
#include "model/proyecto.h"

namespace cauzal {

// The text the field form shows for the points or the lines: a header of the attribute
// names, then one line per element, tab-separated UTF-8 (tabs and line breaks in a value
// become blanks). Column c of it is attribute c - 1.
std::string TextoCamposPuntos(const LecturaSig& l);
std::string TextoCamposLineas(const LecturaSig& l);
// The options the form reads that text with.
OpcionesTexto OpcionesFormularioSig();

// For each field of the text import's definition (index k - 1), the attribute index (from
// 0) whose values fill it, or -1.
struct AsignacionSig {
  std::vector<int> camaras, tramos;
};
// The form's matching as attribute indices.
std::vector<int> AtributosDe(const AsignacionColumnas& as, int campos);
// The proposal for a table: the attributes whose names are the fields' (as the text import
// matches a header, the names the export writes among them), then the attributes named in
// `recordados` ("N" field from 1 -> attribute name, any case) where the layer has them.
std::vector<int> ProponerAtributos(const DefinicionImportacion& d, const std::vector<std::string>& campos,
                                   const std::map<std::string, std::string>& recordados);

struct OpcionesRedSig {
  double tolerancia = 0.5;       // m
  bool crearCamaras = true;      // a line's end far from every chamber makes one
  bool sentidoPorCotas = false;  // a segment runs from its higher end to its lower one
};

struct RedImportadaSig {
  std::string error;  // why nothing can be imported (naming layer and feature)
  ReemplazarTablas::Estado tablas;
  std::vector<RechazoSig> rechazos;   // the reader's and the lines left out here
  std::vector<std::string> avisos;
  int camarasCreadas = 0;
};

// The tables for the new project `p` (its program and general data). Chambers: one per
// point in reading order (label from its field, else the next free number; X and Y from the
// point), then one per line end that joins none (labelled so too; cover level the line's
// "Cota Tapa" field of that end, else 0). Segments: one per line that keeps two different
// chambers, from the chamber at its first vertex to the one at its last (or, with
// sentidoPorCotas, from the end whose level is higher: the line's cover-level fields, else
// the chambers'); length its field, else the length along its vertices; "Inicial" its
// field, else whether no segment arrives at its upstream chamber; cover levels its fields,
// else the chambers'; other fields 0 or the general data's (Manning n, density).
RedImportadaSig ArmarRedSig(const Proyecto& p, const LecturaSig& l, const AsignacionSig& as,
                            const OpcionesRedSig& o);

}  // namespace cauzal
