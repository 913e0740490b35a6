// The profile, the two schemes and the printed plan on a QPainter: the windows, the printer,
// PDF files, images and the clipboard all draw through these, so each shows the same
// geometry at any size.
#pragma once

#include <QImage>
#include <QRectF>
#include <functional>
#include <string>

#include "drawing/esquemas.h"
#include "drawing/impresion_plano.h"
#include "drawing/perfil_longitudinal.h"
#include "model/sesion.h"

class QPainter;
class QPagedPaintDevice;

namespace cauzal::gui {

// Draws into `area` (device pixels of the painter). `fondo` fills it with the background
// colour first (the screen and images; paper stays white).
using PintorDibujo = std::function<void(QPainter& pintor, const QRectF& area, bool fondo)>;

PintorDibujo PintorPerfil(Perfil perfil, OpcionesPerfil opciones);
PintorDibujo PintorEsquemaCamara(EsquemaCamara esquema, OpcionesEsquema opciones);
PintorDibujo PintorEsquemaTramo(EsquemaTramo esquema, OpcionesEsquema opciones);

// The picture at a size in pixels (copies and PNG files).
QImage ImagenDibujo(const PintorDibujo& pintor, QSize tamano);

// One page on a printer or a PDF writer already set up: the drawing fills the printable
// area, on white. False when the device cannot be opened or the painter cannot finish.
bool ImprimirDibujo(QPagedPaintDevice& destino, const PintorDibujo& pintor);

// A PDF file of one page (landscape A4 unless told), written beside `ruta` and renamed over it
// once complete (GrabarArchivoQt).
bool PdfDibujo(const std::string& ruta, const PintorDibujo& pintor, std::string& error,
               const std::string& papel = "A4", bool horizontal = true);

// --- The plan on paper ---

// Draws the plan page on a device whose printable area is `anchoMm` x `altoMm`, its top left
// at the painter's origin, `pixelesPorMm` device pixels to the millimetre.
void PintarPlanoPapel(QPainter& pintor, const Sesion& s, const OpcionesDibujo& pantalla,
                      const OpcionesImpresionPlano& o, double anchoMm, double altoMm,
                      double pixelesPorMm);

// The plan page onto a printer or PDF writer already set to its paper. False when the device
// cannot be opened or the painter cannot finish.
bool ImprimirPlanoEn(QPagedPaintDevice& destino, const Sesion& s, const OpcionesDibujo& pantalla,
                     const OpcionesImpresionPlano& o);

// --- Without a screen (the command line). Each makes the application object it needs on
// the offscreen platform when there is none.
bool PerfilSinPantalla(const Sesion& s, const Perfil& perfil, const OpcionesPerfil& o,
                       const std::string& ruta, std::string& error);
bool PlanoSinPantalla(const Sesion& s, const OpcionesImpresionPlano& o, const std::string& ruta,
                      std::string& error);

// The screen's drawing options of the plan for a session (view options, diameters, separator).
OpcionesDibujo OpcionesPlanoDeSesion(const Sesion& s);

}  // namespace cauzal::gui
