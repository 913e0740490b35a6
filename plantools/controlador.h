// The editing tools of the plan (chambers, segments, delete) as a controller fed with plan
// points: press, move, release, click and double click, and the keys and context-menu
// commands that act on the selection. It keeps the selection, the segment being drawn and
// the drag; every change of the network is one step of the history. The window only turns
// its mouse events into these calls, paints Capa() over the network and shows the dialogs
// the controller asks for. The zoom tool (4) stays with the window.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "drawing/dibujo_plano.h"
#include "edit/historial.h"
#include "model/sesion.h"
#include "plantools/seleccion.h"

namespace cauzal {

inline constexpr int kHerramientaCamaras = 1, kHerramientaTramos = 2, kHerramientaEliminar = 3,
                     kHerramientaZoom = 4;

enum class BotonRaton { Izquierdo = 1, Derecho = 2 };
enum class Puntero { Normal, Cruz };
// What an event leaves to redraw: nothing, the overlay, or the network (the data changed).
enum class Efecto { Ninguno = 0, Capa = 1, Red = 2 };

// What the overlay shows, in plan units.
struct Superposicion {
  int camara = 0;        // the selected chamber, highlighted
  int tramo = 0;         // the selected segment, highlighted
  int camaraInicio = 0;  // the start of a segment being drawn, highlighted
  std::optional<Punto> fantasmaCamara;              // a dragged chamber: circle of radius R
  std::optional<std::pair<Punto, Punto>> fantasmaTramo;  // a dragged segment: its line
  std::optional<std::pair<Punto, Punto>> banda;     // rubber band from the start to the cursor
  std::optional<Punto> hilos;                       // cross-hair lines through this point
};

// Paints the overlay: highlights as DibujarCamara/DibujarTramo draw them, ghosts and the
// rubber band in the guide colour, the cross-hair dotted in the auxiliary colour across
// `visible`.
void DibujarSuperposicion(Lienzo& l, const Proyecto& p, const Superposicion& s,
                          const OpcionesDibujo& o, const Rectangulo& visible);

// The windows the tools open. Each property dialog stores what was accepted as a step of the
// history itself and answers true; fila 0 with `nueva`/`nuevo` is an element to insert.
struct VentanasHerramientas {
  std::function<bool(int fila, const NuevaCamara* nueva)> camara;
  std::function<bool(int fila, const NuevoTramo* nuevo)> tramo;
  // The context menu of the selection ("&Propiedades", "&Eliminar", "Per&fil"), modal; its
  // commands call Propiedades() and EliminarElegido() (the profile is the window's).
  std::function<void()> menuContextual;
};

class ControladorHerramientas {
 public:
  explicit ControladorHerramientas(Sesion& s) : s_(s) {}

  // Edits need the history; without it the tools only select.
  void FijarHistorial(Historial* h) { historial_ = h; }
  VentanasHerramientas ventanas;

  // mnuTool: the tool (1-4) with nothing selected and no segment under way.
  void FijarHerramienta(int herramienta);
  int Herramienta() const { return herramienta_; }
  // How far (plan units) the pointer must go with the button held before a drag starts: the
  // platform's drag distance at the current zoom. A smaller offset moves nothing.
  void FijarDistanciaArrastre(double unidades) { distanciaArrastre_ = unidades; }

  // Mouse events, at plan points already snapped to the grid.
  Efecto Presionar(Punto p, BotonRaton boton);
  Efecto Mover(Punto p);
  Efecto Soltar(Punto p, BotonRaton boton);
  Efecto Clic();       // after the release of a press on the plan
  Efecto DobleClic();  // in place of the second press

  // "&Propiedades" and Enter: the selected element's dialog.
  Efecto Propiedades();
  // "&Eliminar" and Delete: the selected element removed, after the question.
  Efecto EliminarElegido();
  // Esc: the segment being drawn and a drag under way are dropped. True when there was one.
  bool Escape();

  Superposicion Capa() const;
  Puntero PunteroActual() const { return puntero_; }
  int CamaraInicio() const { return camaraInicio_; }
  int CamaraFin() const { return camaraFin_; }
  Punto PuntoClic() const { return puntoClic_; }
  Punto OrigenArrastre() const { return origenArrastre_; }
  Punto Cursor() const { return cursor_; }
  bool Arrastrando() const { return arrastre_; }

 private:
  // The selected element for the current tool, or 0.
  int Elegido() const;
  bool EnPlano(Punto p, double margen) const;
  void DibujarSeleccion();
  void Marcar(Efecto e) {
    if (static_cast<int>(e) > static_cast<int>(efecto_)) efecto_ = e;
  }
  template <class F>
  Efecto Evento(F&& f);
  bool Ejecutar(std::unique_ptr<Comando> c);
  void Mostrar(const Mensaje& m);
  void AgregarCamaraEn(Punto p);
  void InsertarTramo();
  bool EliminarCamaraFila(int fila);
  bool EliminarTramoFila(int fila);
  void Mover(int fila, Punto desplazamiento);

  Sesion& s_;
  Historial* historial_ = nullptr;
  int herramienta_ = kHerramientaCamaras;
  BotonRaton boton_ = BotonRaton::Izquierdo;
  bool abajo_ = false;     // a button went down on the plan and is still held
  bool arrastre_ = false;  // the held button went past the drag distance
  double distanciaArrastre_ = 0;
  Punto puntoClic_, origenArrastre_, cursor_;
  int camaraInicio_ = 0, camaraFin_ = 0;
  Puntero puntero_ = Puntero::Normal;
  struct {
    bool seleccion = false, fantasma = false, banda = false, hilos = false;
  } capa_;
  Efecto efecto_ = Efecto::Ninguno;
  int profundidad_ = 0;
};

// The first segment that joins chambers a and b in either direction; 0 when none does.
int TramoEntre(const Proyecto& p, int a, int b);

}  // namespace cauzal
