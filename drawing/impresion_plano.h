// The plan on a sheet of paper: one scale on both axes (a true scale such as 1:1000, or the
// largest that fits), the plan centred under a title line that states the scale, and the
// sizes of circles, arrows and texts for the page.
#pragma once

#include <string>

#include "drawing/dibujo_plano.h"
#include "drawing/geometria_plano.h"
#include "model/proyecto.h"

namespace cauzal {

struct OpcionesImpresionPlano {
  int escala = 0;      // the N of 1:N; 0 fits the plan to the sheet
  float factor = 1;    // text reduction factor: texts, chamber circles and arrows
  std::string papel = "A4";  // A0 ... A5, "Carta", "Oficio"
  bool horizontal = false;
};

// Size in mm of a paper name (portrait); false for an unknown name.
bool MedidasPapel(const std::string& papel, double& anchoMm, double& altoMm);

// The layout of a page whose printable area is `anchoMm` x `altoMm` (origin at its top left,
// device units in mm): where the title goes and the mapping of plan metres onto the rest.
struct PaginaPlano {
  Transformacion escala;   // plan metres -> mm on the printable area
  double escalaReal = 0;   // N of 1:N as drawn
  Punto titulo;            // top centre of the title line, mm
  bool cabe = true;        // the network and its circles lie inside the page
};
inline constexpr double kAltoTituloPlano = 12;  // mm kept above the plan for the title

PaginaPlano DisponerPlano(const Proyecto& p, double anchoMm, double altoMm, int escala,
                          float radio);

// The title line: the project's title, then "Escala 1:1000" (or the scale the fit gave).
std::string TituloPlano(const Proyecto& p, const PaginaPlano& pagina, int escalaPedida);

// The drawing options of the paper: the screen's view options, black lines and texts (the
// sanitary program prints its texts in red), no segment labels, and the chamber radius of
// the page, AnchoPlano / 100 x factor. The user's own radius is left as it is.
OpcionesDibujo OpcionesPapel(const Proyecto& p, const OpcionesDibujo& pantalla, float factor);

}  // namespace cauzal
