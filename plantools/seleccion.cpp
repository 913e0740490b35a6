#include "plantools/seleccion.h"

#include "drawing/dibujo_plano.h"

namespace cauzal {

double Distancia2Camara(const Proyecto& p, int fila, double x, double y) {
  const double dx = double{p.TablaCamaras(fila, camara::k05X)} - x;
  const double dy = double{p.TablaCamaras(fila, camara::k06Y)} - y;
  return dx * dx + dy * dy;
}

bool PuntoMedioTramo(const Proyecto& p, int fila, Punto& medio) {
  int de = 0, a = 0;
  if (!CamarasDeTramo(p, fila, de, a)) return false;
  medio.x = (double{p.TablaCamaras(de, camara::k05X)} + double{p.TablaCamaras(a, camara::k05X)}) / 2;
  medio.y = (double{p.TablaCamaras(de, camara::k06Y)} + double{p.TablaCamaras(a, camara::k06Y)}) / 2;
  return true;
}

double Distancia2Tramo(const Proyecto& p, int fila, double x, double y) {
  Punto m;
  if (!PuntoMedioTramo(p, fila, m)) return -1;
  return (m.x - x) * (m.x - x) + (m.y - y) * (m.y - y);
}

int CamaraCercana(const Proyecto& p, double x, double y) {
  int mejor = 0;
  double minima = 0;
  for (int i = 1; i <= p.NumCamaras(); ++i) {
    const double d = Distancia2Camara(p, i, x, y);
    if (mejor == 0 || d < minima) {
      mejor = i;
      minima = d;
    }
  }
  const double alcance = 2 * double{p.RadioCamaras};
  return mejor > 0 && minima <= alcance * alcance ? mejor : 0;
}

int TramoCercano(const Proyecto& p, double x, double y) {
  if (p.NumCamaras() < 2) return 0;
  int mejor = 0;
  double minima = 0;
  for (int t = 1; t <= p.NumTramos(); ++t) {
    const double d = Distancia2Tramo(p, t, x, y);
    if (d < 0) continue;
    if (mejor == 0 || d < minima) {
      mejor = t;
      minima = d;
    }
  }
  return mejor;
}

ElementoPlano ElementoCercano(const Proyecto& p, double x, double y) {
  const int c = CamaraCercana(p, x, y);
  const int s = TramoCercano(p, x, y);
  if (c > 0 && (s == 0 || Distancia2Camara(p, c, x, y) < Distancia2Tramo(p, s, x, y)))
    return {c, TipoElemento::Camara};
  if (s > 0) return {s, TipoElemento::Tramo};
  return {};
}

}  // namespace cauzal
