// The checks and the run behind "Esquema de Cámara", "Esquema de Tramo" and "Perfil
// Longitudinal", shared by the windows and the command line. Each shows its own messages
// through the session's Interaccion and returns nothing when the drawing cannot open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/linea_piezometrica.h"
#include "model/sesion.h"

namespace cauzal {

// Whether the last run left levels to draw for these segment rows: a complete run, or one
// that failed in a way the profiles accept (insufficient capacity; in the storm program a
// rain-curve failure too) and had computed every one of them before it stopped.
bool NivelesCalculados(const Proyecto& p, const std::vector<int>& filas);

// The sequence typed for the longitudinal profile: the path rows after the run, or nothing
// ("La secuencia de tramos indicada no existe", a chamber without width, or a run that left
// the path without levels).
std::optional<std::vector<int>> PrepararPerfilSecuencia(Sesion& s, const std::string& secuencia);

// The grade and energy levels of the path rows (from PrepararPerfilSecuencia), in path
// order, as the longitudinal profile draws them: the check of the whole network at its
// design flows with the session's options (the last ones chosen for the check), the
// diameters in the session's unit.
std::vector<TramoPiezometrico> PiezometricaDelCamino(const Sesion& s, const std::vector<int>& filas);

// The chamber typed for its scheme (trimmed): its row after the run, or nothing.
std::optional<int> PrepararEsquemaCamara(Sesion& s, const std::string& respuesta);
// The same for a chamber row already chosen (the plan's context menu).
bool PrepararCamaraElegida(Sesion& s, int camara, const std::string& comoEscrita);

// The segment typed as "3-4" (each label trimmed): its row after the run, or nothing.
std::optional<int> PrepararEsquemaTramo(Sesion& s, const std::string& respuesta);
// The same for a segment row already chosen (the plan's context menu); the row may move
// when the run reorders the segments.
std::optional<int> PrepararTramoElegido(Sesion& s, int fila);

// What the segment scheme's input box proposes for a segment row: "3-4".
std::string PropuestaEsquemaTramo(const Proyecto& p, int fila);

}  // namespace cauzal
