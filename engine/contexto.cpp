#include "engine/contexto.h"

#include <chrono>

namespace cauzal {

ContextoCalculo::ContextoCalculo(Sesion& sesion)
    : s(sesion),
      p(sesion.proyecto),
      t(sesion.proyecto.TablaTramos),
      m(MapaDe(sesion.variante)),
      relaciones(sesion.relaciones),
      constantes(CalcularConstantesManning()),
      modo(sesion.config.ModoCalculo),
      metodo(sesion.config.MetodoCalculo) {}

void ContextoCalculo::Fallo(int codigo, int k, bool insuficiente) {
  if (p.Calculo.TramoFalla != 0) return;
  p.Calculo.TramoFalla = k;
  if (insuficiente) p.Calculo.TramoInsuficiente = k;
  p.Calculo.EstadoCalculo = codigo;
}

double ContextoCalculo::DiametroM(int k) const {
  return kPulgada * DiametroInterno(p, t(k, m.diametro));
}

double ContextoCalculo::DiametroNominalM(int k) const { return kPulgada * t(k, m.diametro); }

bool ContextoCalculo::Interrumpido() {
  using namespace std::chrono;
  long long ahora = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  if (ahora - ultimoAviso_ < 20) return false;
  ultimoAviso_ = ahora;
  return s.ui->Interrumpir();
}

}  // namespace cauzal
