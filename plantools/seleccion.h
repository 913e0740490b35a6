// Which chamber or segment a point of the plan names. Pure functions of the tables: the
// tools decide what to do with the answer (a pick never starts or ends a segment drawing).
#pragma once

#include "drawing/geometria_plano.h"
#include "model/proyecto.h"

namespace cauzal {

// The chamber nearest to (x, y), the first in table order on equal distances, when it lies
// within 2R (R = RadioCamaras); 0 otherwise or without chambers.
int CamaraCercana(const Proyecto& p, double x, double y);

// The segment whose midpoint (the mean of its chambers' coordinates) is nearest to (x, y),
// the first in table order on ties, however far; 0 with fewer than two chambers or no
// segments. Segments that name no chamber of the table are passed over.
int TramoCercano(const Proyecto& p, double x, double y);

enum class TipoElemento { Ninguno = 0, Camara = 1, Tramo = 2 };
struct ElementoPlano {
  int fila = 0;
  TipoElemento tipo = TipoElemento::Ninguno;
  bool operator==(const ElementoPlano&) const = default;
};

// The chamber when one lies within 2R and strictly nearer than the nearest segment midpoint;
// otherwise the segment (none without segments).
ElementoPlano ElementoCercano(const Proyecto& p, double x, double y);

// Squared distance from (x, y) to a chamber and to a segment's midpoint (plan units²).
double Distancia2Camara(const Proyecto& p, int fila, double x, double y);
double Distancia2Tramo(const Proyecto& p, int fila, double x, double y);
// Midpoint of a segment's chambers; false when it names no chamber of the table.
bool PuntoMedioTramo(const Proyecto& p, int fila, Punto& medio);

}  // namespace cauzal
