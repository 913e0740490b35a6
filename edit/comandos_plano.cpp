#include "edit/comandos_plano.h"

namespace cauzal {

OpcionesPlano OpcionesPlanoDe(const Proyecto& p) {
  return {p.PlanoXmin, p.PlanoXmax, p.PlanoYmin, p.PlanoYmax, p.RadioCamaras, p.VerFondo};
}

void CambiarPlano::Poner(Proyecto& p, const OpcionesPlano& o) {
  p.PlanoXmin = o.xmin;
  p.PlanoXmax = o.xmax;
  p.PlanoYmin = o.ymin;
  p.PlanoYmax = o.ymax;
  p.RadioCamaras = o.radio;
  p.VerFondo = o.verFondo;
}

OpcionesPlano ConExtensiones(const Proyecto& p, float xmin, float xmax, float ymin, float ymax) {
  OpcionesPlano o = OpcionesPlanoDe(p);
  o.xmin = xmin;
  o.xmax = xmax;
  o.ymin = ymin;
  o.ymax = ymax;
  o.radio = (xmax - xmin) / 100;
  return o;
}

}  // namespace cauzal
