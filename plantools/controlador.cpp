#include "plantools/controlador.h"

#include <cmath>
#include <string>

#include "edit/datos_dialogos.h"

namespace cauzal {

namespace {

Punto Posicion(const Proyecto& p, int camara) {
  return {double{p.TablaCamaras(camara, camara::k05X)}, double{p.TablaCamaras(camara, camara::k06Y)}};
}

double Distancia(Punto a, Punto b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::string EtiquetaTramo(const Proyecto& p, int fila) {
  int de = 0, a = 0;
  CamarasDeTramo(p, fila, de, a);
  auto etiqueta = [&](int c) { return c >= 1 && c <= p.NumCamaras() ? p.Nombre(c) : std::string(); };
  return etiqueta(static_cast<int>(p.TablaTramos(fila, tramo::k01CamaraDe))) + "-" +
         etiqueta(static_cast<int>(p.TablaTramos(fila, tramo::k02CamaraA)));
}

}  // namespace

int TramoEntre(const Proyecto& p, int a, int b) {
  for (int t = 1; t <= p.NumTramos(); ++t) {
    const int de = static_cast<int>(p.TablaTramos(t, tramo::k01CamaraDe));
    const int hasta = static_cast<int>(p.TablaTramos(t, tramo::k02CamaraA));
    if ((de == a && hasta == b) || (de == b && hasta == a)) return t;
  }
  return 0;
}

// --- State -----------------------------------------------------------------------------------

void ControladorHerramientas::FijarHerramienta(int herramienta) {
  herramienta_ = herramienta < 1 || herramienta > 4 ? kHerramientaCamaras : herramienta;
  s_.proyecto.ElementoElegido = 0;
  camaraInicio_ = camaraFin_ = 0;
  abajo_ = arrastre_ = false;
  puntero_ = Puntero::Normal;
  capa_ = {};
}

int ControladorHerramientas::Elegido() const {
  const Proyecto& p = s_.proyecto;
  const int e = p.ElementoElegido;
  if (herramienta_ == kHerramientaCamaras) return e >= 1 && e <= p.NumCamaras() ? e : 0;
  if (herramienta_ == kHerramientaTramos) return e >= 1 && e <= p.NumTramos() ? e : 0;
  return 0;
}

bool ControladorHerramientas::EnPlano(Punto q, double margen) const {
  const Proyecto& p = s_.proyecto;
  return q.x >= double{p.PlanoXmin} - margen && q.x <= double{p.PlanoXmax} + margen &&
         q.y >= double{p.PlanoYmin} - margen && q.y <= double{p.PlanoYmax} + margen;
}

void ControladorHerramientas::DibujarSeleccion() {
  capa_ = {};
  capa_.seleccion = true;
  Marcar(Efecto::Capa);
}

template <class F>
Efecto ControladorHerramientas::Evento(F&& f) {
  // A context menu runs commands from inside a press: the outermost event reports them all.
  if (profundidad_++ == 0) efecto_ = Efecto::Ninguno;
  // An undo or another window may have taken the chambers of a drawing under way.
  const int camaras = s_.proyecto.NumCamaras();
  if (camaraInicio_ > camaras || camaraFin_ > camaras) {
    camaraInicio_ = camaraFin_ = 0;
    puntero_ = Puntero::Normal;
  }
  f();
  --profundidad_;
  return efecto_;
}

bool ControladorHerramientas::Ejecutar(std::unique_ptr<Comando> c) {
  if (!c || !historial_) return false;
  if (!historial_->Ejecutar(std::move(c))) return false;
  Marcar(Efecto::Red);
  return true;
}

void ControladorHerramientas::Mostrar(const Mensaje& m) {
  if (s_.ui) s_.ui->Mostrar(m);
}

// --- Mouse -----------------------------------------------------------------------------------

Efecto ControladorHerramientas::Presionar(Punto q, BotonRaton boton) {
  return Evento([&] {
    boton_ = boton;
    puntoClic_ = cursor_ = q;
    abajo_ = true;
    arrastre_ = false;
    if (herramienta_ == kHerramientaZoom || !historial_) return;
    Proyecto& p = s_.proyecto;
    if (!EnPlano(q, p.RadioCamaras)) {
      abajo_ = false;
      return;
    }
    p.ElementoElegido = 0;
    Marcar(Efecto::Capa);
    if (herramienta_ == kHerramientaCamaras) {
      p.ElementoElegido = CamaraCercana(p, q.x, q.y);
      if (p.ElementoElegido > 0) {
        origenArrastre_ = q;
        DibujarSeleccion();
        if (boton == BotonRaton::Derecho && ventanas.menuContextual) ventanas.menuContextual();
      }
    } else if (herramienta_ == kHerramientaTramos) {
      if (p.NumCamaras() <= 1) {
        if (s_.ui) s_.ui->Pitido();
        Mensaje m;
        m.texto = "No hay cámaras para conectar";
        m.titulo = "Insertar Tramo";
        m.icono = Icono::Exclamacion;
        Mostrar(m);
        abajo_ = false;
        return;
      }
      if (camaraInicio_ > 0) {
        camaraFin_ = boton == BotonRaton::Derecho ? 0 : CamaraCercana(p, q.x, q.y);
        if (camaraFin_ == 0) {
          camaraInicio_ = 0;  // pressed away from chambers: the drawing is dropped
          capa_ = {};
          puntero_ = Puntero::Normal;
        } else if (camaraFin_ == camaraInicio_) {
          camaraFin_ = 0;
        }
      } else {
        camaraInicio_ = CamaraCercana(p, q.x, q.y);
        if (camaraInicio_ > 0) {
          puntero_ = Puntero::Cruz;
        } else {
          p.ElementoElegido = TramoCercano(p, q.x, q.y);
          if (p.ElementoElegido > 0) {
            origenArrastre_ = q;
            camaraInicio_ = camaraFin_ = 0;
            DibujarSeleccion();
            if (boton == BotonRaton::Derecho && ventanas.menuContextual) ventanas.menuContextual();
          }
        }
      }
    }
  });
}

Efecto ControladorHerramientas::Mover(Punto q) {
  return Evento([&] {
    cursor_ = q;
    if (herramienta_ == kHerramientaZoom) return;
    capa_ = {};
    Marcar(Efecto::Capa);
    if (abajo_ && boton_ == BotonRaton::Izquierdo && Elegido() > 0) {
      if (!arrastre_ && Distancia(q, origenArrastre_) > distanciaArrastre_) arrastre_ = true;
      capa_.seleccion = true;
      capa_.fantasma = arrastre_;
    }
    if (camaraInicio_ > 0) capa_.banda = true;
    capa_.hilos = s_.config.VerHilos != 0;
  });
}

Efecto ControladorHerramientas::Soltar(Punto q, BotonRaton boton) {
  return Evento([&] {
    cursor_ = q;
    const bool estabaAbajo = abajo_;
    bool arrastre = arrastre_;
    abajo_ = arrastre_ = false;
    if (herramienta_ != kHerramientaCamaras && herramienta_ != kHerramientaTramos) return;
    const int elegido = Elegido();
    if (!estabaAbajo || boton != BotonRaton::Izquierdo || elegido == 0) return;
    if (!EnPlano(q, 0)) {
      DibujarSeleccion();  // the ghost goes; nothing moves
      return;
    }
    // A release past the drag distance is a drag even when no move came in between.
    if (!arrastre && Distancia(q, origenArrastre_) > distanciaArrastre_) arrastre = true;
    if (!arrastre || q == origenArrastre_) {
      DibujarSeleccion();
      return;
    }
    Mover(elegido, {q.x - origenArrastre_.x, q.y - origenArrastre_.y});
    DibujarSeleccion();
  });
}

void ControladorHerramientas::Mover(int fila, Punto d) {
  const Proyecto& p = s_.proyecto;
  std::vector<int> camaras;
  const char* nombre = "Mover Cámara";
  if (herramienta_ == kHerramientaCamaras) {
    camaras = {fila};
  } else {
    int de = 0, a = 0;
    if (!CamarasDeTramo(p, fila, de, a)) return;
    camaras = {de};
    if (a != de) camaras.push_back(a);
    nombre = "Mover Tramo";
  }
  // Every segment that touches a moved chamber follows it. Moved coordinates are not rounded.
  auto cmd = std::make_unique<CambiarCeldas>(nombre, TablaEditada::Camaras);
  for (int c : camaras) {
    cmd->Poner(p, c, camara::k05X, static_cast<float>(double{p.TablaCamaras(c, camara::k05X)} + d.x));
    cmd->Poner(p, c, camara::k06Y, static_cast<float>(double{p.TablaCamaras(c, camara::k06Y)} + d.y));
  }
  if (!cmd->SinEfecto()) Ejecutar(std::move(cmd));
}

Efecto ControladorHerramientas::Clic() {
  return Evento([&] {
    if (herramienta_ == kHerramientaZoom || !historial_) return;
    Proyecto& p = s_.proyecto;
    if (!EnPlano(puntoClic_, p.RadioCamaras)) return;
    const int elegido = Elegido();
    if (herramienta_ == kHerramientaCamaras) {
      if (elegido > 0) {
        origenArrastre_ = puntoClic_;
        DibujarSeleccion();
      } else if (boton_ == BotonRaton::Izquierdo) {
        AgregarCamaraEn(puntoClic_);
        DibujarSeleccion();
      }
    } else if (herramienta_ == kHerramientaTramos) {
      if (elegido > 0) {
        origenArrastre_ = puntoClic_;
        DibujarSeleccion();
      } else if (camaraInicio_ > 0 && camaraFin_ > 0) {
        InsertarTramo();
        DibujarSeleccion();
      }
    } else if (herramienta_ == kHerramientaEliminar) {
      const ElementoPlano e = ElementoCercano(p, puntoClic_.x, puntoClic_.y);
      p.ElementoElegido = e.fila;
      bool eliminado = false;
      if (e.tipo == TipoElemento::Camara) eliminado = EliminarCamaraFila(e.fila);
      else if (e.tipo == TipoElemento::Tramo) eliminado = EliminarTramoFila(e.fila);
      else DibujarSeleccion();
      if (eliminado) {
        p.ElementoElegido = 0;
        // The deleted segment's chambers must not linger as the start of a drawing.
        camaraInicio_ = camaraFin_ = 0;
        puntero_ = Puntero::Normal;
      }
    }
  });
}

void ControladorHerramientas::AgregarCamaraEn(Punto q) {
  Proyecto& p = s_.proyecto;
  const NuevaCamara c = PropuestaCamara(p, q.x, q.y);
  bool aceptada = false;
  if (s_.config.PedirDatosAlInsertar != 0) {
    aceptada = ventanas.camara && ventanas.camara(0, &c);
    if (aceptada) Marcar(Efecto::Red);
  } else {
    aceptada = Ejecutar(ComandoCamara(p, 0, c));
  }
  p.ElementoElegido = aceptada ? p.NumCamaras() : 0;
}

void ControladorHerramientas::InsertarTramo() {
  Proyecto& p = s_.proyecto;
  if (TramoEntre(p, camaraInicio_, camaraFin_) > 0) {
    Mensaje m;
    m.texto = "No se puede insertar el tramo " + p.Nombre(camaraInicio_) + "-" +
              p.Nombre(camaraFin_) + " porque ya existe!";
    m.titulo = s_.variante == Variante::Pluvial ? "Cauzal [Pluvial]" : "Cauzal [Sanitario]";
    m.icono = Icono::Informacion;
    Mostrar(m);
    camaraFin_ = 0;
    return;
  }
  const NuevoTramo t = PropuestaTramo(p, camaraInicio_, camaraFin_);
  bool aceptado = false;
  if (s_.config.PedirDatosAlInsertar != 0) {
    aceptado = ventanas.tramo && ventanas.tramo(0, &t);
    if (aceptado) Marcar(Efecto::Red);
  } else {
    aceptado = Ejecutar(ComandoTramo(p, 0, t, s_.DiametrosEnMilimetros));
  }
  if (aceptado) {
    p.ElementoElegido = p.NumTramos();
    camaraInicio_ = 0;
  }
  camaraFin_ = 0;
  puntero_ = Puntero::Normal;
}

Efecto ControladorHerramientas::DobleClic() {
  return Evento([&] {
    if (herramienta_ != kHerramientaCamaras && herramienta_ != kHerramientaTramos) return;
    if (boton_ != BotonRaton::Izquierdo || !EnPlano(puntoClic_, s_.proyecto.RadioCamaras)) return;
    Propiedades();
  });
}

// --- Selection commands ----------------------------------------------------------------------

Efecto ControladorHerramientas::Propiedades() {
  return Evento([&] {
    const int elegido = Elegido();
    if (elegido == 0 || !historial_) return;
    bool aceptado = false;
    if (herramienta_ == kHerramientaCamaras && ventanas.camara) aceptado = ventanas.camara(elegido, nullptr);
    else if (herramienta_ == kHerramientaTramos && ventanas.tramo) aceptado = ventanas.tramo(elegido, nullptr);
    if (aceptado) Marcar(Efecto::Red);
    DibujarSeleccion();
  });
}

bool ControladorHerramientas::EliminarCamaraFila(int fila) {
  Proyecto& p = s_.proyecto;
  if (s_.ui) {
    if (auto pregunta = PreguntaEliminarCamara(p, fila, *s_.ui))
      if (s_.ui->Mostrar(*pregunta) != Respuesta::Si) return false;
  }
  return Ejecutar(EliminarCamaraConTramos(p, fila));
}

bool ControladorHerramientas::EliminarTramoFila(int fila) {
  Proyecto& p = s_.proyecto;
  Mensaje m;
  m.texto = "En realidad desea eliminar el tramo " + EtiquetaTramo(p, fila) + "?";
  m.titulo = "Eliminar Tramo";
  m.icono = Icono::Pregunta;
  m.botones = Botones::AceptarCancelar;
  if (!s_.ui || s_.ui->Mostrar(m) != Respuesta::Aceptar) return false;
  return Ejecutar(std::make_unique<EliminarFilas>("Eliminar Tramo", TablaEditada::Tramos, fila));
}

Efecto ControladorHerramientas::EliminarElegido() {
  return Evento([&] {
    const int elegido = Elegido();
    if (elegido == 0 || !historial_) return;
    const bool eliminado = herramienta_ == kHerramientaCamaras ? EliminarCamaraFila(elegido)
                                                               : EliminarTramoFila(elegido);
    if (!eliminado) return;
    s_.proyecto.ElementoElegido = 0;
    camaraInicio_ = camaraFin_ = 0;
    puntero_ = Puntero::Normal;
    DibujarSeleccion();
  });
}

bool ControladorHerramientas::Escape() {
  const bool habia = camaraInicio_ > 0 || camaraFin_ > 0 || arrastre_ || abajo_;
  camaraInicio_ = camaraFin_ = 0;
  abajo_ = arrastre_ = false;  // the release that follows moves nothing
  puntero_ = Puntero::Normal;
  capa_ = {};
  capa_.seleccion = true;
  return habia;
}

// --- Overlay ---------------------------------------------------------------------------------

Superposicion ControladorHerramientas::Capa() const {
  const Proyecto& p = s_.proyecto;
  Superposicion s;
  const int elegido = Elegido();
  if (capa_.seleccion && elegido > 0) {
    if (herramienta_ == kHerramientaCamaras) s.camara = elegido;
    else s.tramo = elegido;
  }
  if (capa_.fantasma && elegido > 0) {
    const Punto d{cursor_.x - origenArrastre_.x, cursor_.y - origenArrastre_.y};
    auto mover = [d](Punto q) { return Punto{q.x + d.x, q.y + d.y}; };
    int de = 0, a = 0;
    if (herramienta_ == kHerramientaCamaras) s.fantasmaCamara = mover(Posicion(p, elegido));
    else if (CamarasDeTramo(p, elegido, de, a))
      s.fantasmaTramo = std::make_pair(mover(Posicion(p, de)), mover(Posicion(p, a)));
  }
  if (capa_.banda && camaraInicio_ >= 1 && camaraInicio_ <= p.NumCamaras()) {
    s.camaraInicio = camaraInicio_;
    s.banda = std::make_pair(Posicion(p, camaraInicio_), cursor_);
  }
  if (capa_.hilos && (herramienta_ == kHerramientaCamaras || herramienta_ == kHerramientaTramos))
    s.hilos = cursor_;
  return s;
}

void DibujarSuperposicion(Lienzo& l, const Proyecto& p, const Superposicion& s,
                          const OpcionesDibujo& o, const Rectangulo& visible) {
  if (s.hilos) {
    l.Punteado(true);
    l.Grosor(1);
    l.ColorLinea(o.colores.auxiliar);
    l.Linea({visible.izquierda, s.hilos->y}, {visible.derecha, s.hilos->y});
    l.Linea({s.hilos->x, visible.abajo}, {s.hilos->x, visible.arriba});
    l.Punteado(false);
  }
  if (s.tramo >= 1 && s.tramo <= p.NumTramos()) DibujarTramo(l, p, s.tramo, true, o);
  if (s.camara >= 1 && s.camara <= p.NumCamaras()) DibujarCamara(l, p, s.camara, true, o);
  if (s.camaraInicio >= 1 && s.camaraInicio <= p.NumCamaras()) DibujarCamara(l, p, s.camaraInicio, true, o);
  l.Grosor(1);
  l.ColorLinea(o.colores.guia);
  if (s.fantasmaCamara) l.Circulo(*s.fantasmaCamara, o.radio);
  if (s.fantasmaTramo) l.Linea(s.fantasmaTramo->first, s.fantasmaTramo->second);
  if (s.banda) l.Linea(s.banda->first, s.banda->second);
}

}  // namespace cauzal
