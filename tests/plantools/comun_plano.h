// A storm session with a history and scripted answers, and chambers placed at given points.
#pragma once

#include "comun/interaccion_guion.h"
#include "drawing/geometria_plano.h"
#include "edit/historial.h"
#include "model/sesion.h"
#include "sanitary/programas.h"

namespace cauzal::prueba {

struct Plano {
  InteraccionGuion ui;
  Sesion s;
  Proyecto& p = s.proyecto;
  Historial h{p};

  explicit Plano(Variante v = Variante::Pluvial) : s(v, ui) {
    ConfigurarPrograma(s);
    NuevoProyecto(p, {8, 10, 12}, false);  // plan 0,0-800,600, R = 8
  }
  int Camara(double x, double y) { return AgregarCamara(p, PropuestaCamara(p, x, y)); }
  int Tramo(int de, int a) { return AgregarTramo(p, PropuestaTramo(p, de, a)); }
  Punto En(int camara) const {
    return {double{p.TablaCamaras(camara, camara::k05X)}, double{p.TablaCamaras(camara, camara::k06Y)}};
  }
};

}  // namespace cauzal::prueba
