// Calculation runs: the checks and order of the segments, the run modes, the driver and
// the automatic diameter stepping, and the commands of the calculation menus.
#pragma once

#include <string>

#include "engine/mapa_columnas.h"
#include "engine/preparacion.h"
#include "model/sesion.h"

namespace cauzal {

struct ContextoCalculo;

// Failures of a run, by the numbers the storm program keeps in EstadoCalculo; the sanitary
// program keeps some under other numbers (CodigoDelPrograma, engine/preparacion.h).
enum CodigoCalculo : int {
  kSinFalla = 0,
  kSinTramos = 1,
  kDatosIncompletos = 2,
  kAsignacionCamaras = 3,
  kSecuenciaIlogica = 4,
  kLongitudCero = 5,
  kDiametroCero = 6,
  kInsuficiencia = 7,
  kInterrumpido = 8,
  kCurvaVacia = 9,
  kFueraDeCurva = 10,
  kIntensidadCero = 11,
  kSinRestriccionInicial = 12,
  kSinRestriccionFinal = 13,
  kPendienteNula = 14,
  kManningCero = 16,
  kMasDeUnContinuo = 17,
  // Sanitary program only: data for which the flow formulas have no meaning.
  kDatosNegativos = 18,
  kCaudalFueraDeRango = 19,
  // Both programs, under the same number: data no formula can use, and designs that
  // cannot be completed within the numbers the tables hold.
  kValorNoValido = 20,          // a segment's or chamber's field (EstadoDeCalculo::Campo)
  kGeneralNoValido = 21,        // a field of the general data or the rain curve
  kPendienteSinSolucion = 22,   // no slope up to kPendienteMaxima meets the criteria
  kResultadoFueraDeRango = 23,  // a result beyond single precision (absurd data)
};

// Run modes (ModoCalculo) and methods (MetodoCalculo), kept in the settings.
enum ModoCalculo : int { kCalcularBateas = 0, kCalcularDiametros = 1, kBateasYDiametros = 2,
                         kVerificarRed = 3 };
enum MetodoCalculo : int { kMetodoBatea = 0, kMetodoEnergia = 1 };

// The checks and order of the segments before a run: engine/preparacion.h.

// --- Runs ---
// Runs the current mode unless the results are still valid; mostrarMensaje adds the
// success message. No project: "No se ha definido un proyecto".
void Calcular(Sesion& s, bool mostrarMensaje);
void CalcularSimple(Sesion& s);
void CalcularAutomatico(Sesion& s);
// The automatic run computing every repetition from the first segment, as the design
// procedure states it; CalcularAutomatico gives the same results faster.
void CalcularAutomaticoReferencia(Sesion& s);
void CalcularRed(Sesion& s, bool progreso, bool continuar);
// The design of segment k, in calculation order, by the running program's steps; false
// stops the run. The storm program's steps: flows and design repeated until the slope
// settles (the entry time depends on it).
bool CalcularTramo(ContextoCalculo& c, int k, bool continuar);
bool CalcularTramoPluvial(ContextoCalculo& c, int k, bool continuar);
float SiguienteDiametro(const Sesion& s, float d);
// Offers to edit the failing segment (through Sesion::EditarTramo); true when it changed.
bool EditarTramoFalla(Sesion& s);

// --- Menu commands ---
void ElegirMetodo(Sesion& s, int metodo);   // also writes the settings
void ElegirModo(Sesion& s, int modo);
void Recalcular(Sesion& s);
// "Tabla de Cálculo" (3), "Cantidades de Obra" (4), "Tabla de Resultados" (5): computes as
// the command does; true when the window should open.
bool PrepararTabla(Sesion& s, int tipo);

}  // namespace cauzal
