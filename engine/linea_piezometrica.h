// The hydraulic grade line check of a designed network at its design flows: from every
// outfall upstream, the steady water surface in each pipe (engine/perfil_tramo.h) and the
// energy lost in each chamber (engine/perdidas_camara.h), and the pipes and chambers where
// the water backs up: pipes surcharged, chambers filled close to their covers, pipes whose
// outlet is drowned by the chamber they enter.
//
// It reads the design a run left in the segment table (design flow, diameter, inverts,
// Manning n, length) and the chambers' covers and coordinates; it changes nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/perdidas_camara.h"
#include "engine/perfil_tramo.h"
#include "model/opciones_piezometrica.h"
#include "model/proyecto.h"

namespace cauzal {

enum class Regimen { Subcritico, Supercritico, Presion };
// "subcrítico", "supercrítico", "a presión".
const char* TextoRegimen(Regimen r);

// Why the options cannot be used, or empty when they can.
std::string ErrorOpcionesPiezometrica(const OpcionesPiezometrica& o);

struct TramoPiezometrico {
  float hglInicial = 0, hglFinal = 0;  // hydraulic grade line at each end, m
  float eglInicial = 0, eglFinal = 0;  // energy grade line at each end, m
  Regimen regimen = Regimen::Subcritico;  // of the longest part of the pipe
  bool presion = false;          // the grade line above the crown along some of the pipe
  bool camaraSobreTapa = false;  // the chamber it enters fills above cover less freeboard
  bool coronaBajoAgua = false;   // its outlet crown lies below the water of that chamber
  bool calculado = false;        // false: its data cannot be used, or no outfall reaches it
};

struct CamaraPiezometrica {
  float nivel = 0;         // water level, m (the chamber's energy level: still water)
  bool sobreTapa = false;  // above cover less freeboard
  bool calculada = false;
};

struct LineaPiezometrica {
  std::vector<TramoPiezometrico> tramos;    // index = segment row; 0 unused
  std::vector<CamaraPiezometrica> camaras;  // index = chamber row; 0 unused
};

// The segment's flags in words, joined by ", ": "en carga", "cámara sobre tapa", "corona
// bajo el agua"; "sin calcular" for a segment the check could not reach (its data unusable,
// or no outfall downstream); empty when there is nothing to say.
std::string TextoEstado(const TramoPiezometrico& t);
// Whether the check has something to say about the segment: TextoEstado not empty.
bool Senalado(const TramoPiezometrico& t);

// The check over the whole network. With options that ErrorOpcionesPiezometrica refuses,
// nothing is computed.
LineaPiezometrica CalcularLineaPiezometrica(const Proyecto& p, const OpcionesPiezometrica& o);

// The chambers where segments arrive but only initial segments leave, so that the flow that
// arrives goes nowhere: "La Cámara X recibe Q L/s que ningún tramo continuo conduce aguas
// abajo", X the chamber's label, Q the sum of the arriving design flows with two decimals.
// A warning to show; it stops nothing.
std::vector<std::string> CamarasSinSalida(const Proyecto& p, char separadorDecimal);

}  // namespace cauzal
