// What a design run needs from the program that runs it. The driver, the checks, the
// hydraulics and the result tables are shared; the design flow of a segment, its
// completion, the general data a run needs and the columns of the result tables are each
// program's own. The storm program's steps live in the engine (its flows are the rational
// method of caudales_pluviales.h); the sanitary program fills the same description in
// sanitary/programas.h. The engine never includes a program's own headers.
#pragma once

#include "engine/mapa_columnas.h"
#include "model/sesion.h"

namespace cauzal {

struct ContextoCalculo;
struct DefinicionTablas;

struct PasosPrograma {
  const MapaColumnas* mapa;
  // Design flow, slope and hydraulics, energy correction and completion of segment k, in
  // calculation order, its first inverts already set. False stops the run.
  bool (*calcularTramo)(ContextoCalculo& c, int k, bool continuar);
  // True when every general datum the run needs has a value.
  bool (*generalesCompletos)(const DatosGenerales& g);
  // True when segment k holds data the flow formulas cannot take (kDatosNegativos).
  bool (*datosInvalidos)(const Tabla& t, int k);
  // The slope search sets the downstream invert (the program's completion leaves it).
  bool bateaFinalEnDiseno;
  // A run that recorded a failure leaves the network not calculated.
  bool calculadaSoloSinFalla;
  // The design flows read the project's rain curve (an empty curve stops a run).
  bool curvaLluvia;
  // Columns and print titles of the calculation, results and quantities tables.
  const DefinicionTablas* tablas;
  // The label of the first general datum only this program has that a run cannot use
  // (negative, or not a number where a value is needed), or nullptr.
  const char* (*generalNoValido)(const DatosGenerales& g);
  // The same for the program's own fields of segment k.
  const char* (*tramoNoValido)(const Tabla& t, int k);
};

// The storm program's steps.
const PasosPrograma& PasosPluviales();

// The steps of the program that runs `s`: the ones it was given, else the storm program's.
// A sanitary session must be given its own (ConfigurarPrograma, sanitary/programas.h).
const PasosPrograma& PasosDe(const Sesion& s);

}  // namespace cauzal
