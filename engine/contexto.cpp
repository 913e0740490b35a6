#include "engine/contexto.h"

#include <chrono>

#include "engine/preparacion.h"

namespace cauzal {

ContextoCalculo::ContextoCalculo(Sesion& sesion)
    : s(sesion),
      p(sesion.proyecto),
      t(sesion.proyecto.TablaTramos),
      programa(PasosDe(sesion)),
      m(*programa.mapa),
      relaciones(sesion.relaciones),
      constantes(CalcularConstantesManning()),
      modo(sesion.config.ModoCalculo),
      metodo(sesion.config.MetodoCalculo),
      milimetros(sesion.DiametrosEnMilimetros) {
  const std::size_t camaras = static_cast<std::size_t>(p.NumCamaras()) + 1;
  llegan.resize(camaras);
  salen.resize(camaras);
  for (int k = 1; k <= p.NumTramos(); ++k) {
    // Rows are checked before a run; a row outside the chamber table joins nothing (and is
    // compared before it is converted: a value beyond int has no defined conversion).
    const float limite = static_cast<float>(camaras);
    const float de = t(k, m.de), a = t(k, m.a);
    if (de >= 1 && de < limite) salen[static_cast<std::size_t>(de)].push_back(k);
    if (a >= 1 && a < limite) llegan[static_cast<std::size_t>(a)].push_back(k);
  }
}

void ContextoCalculo::Fallo(int codigo, int k, bool insuficiente) {
  if (p.Calculo.TramoFalla != 0) return;
  p.Calculo.TramoFalla = k;
  if (insuficiente) p.Calculo.TramoInsuficiente = k;
  p.Calculo.EstadoCalculo = CodigoDelPrograma(s.variante, codigo);
}

void ContextoCalculo::FalloDeDatos(int codigo, int k) {
  p.Calculo.TramoFalla = k;
  p.Calculo.TramoInsuficiente = 0;
  p.Calculo.EstadoCalculo = CodigoDelPrograma(s.variante, codigo);
}

double ContextoCalculo::DiametroM(int k) const {
  return kPulgada * Pulgadas(DiametroInterno(p, t(k, m.diametro)));
}

double ContextoCalculo::DiametroNominalM(int k) const {
  return kPulgada * Pulgadas(t(k, m.diametro));
}

bool ContextoCalculo::Interrumpido() {
  using namespace std::chrono;
  long long ahora = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  if (ahora - ultimoAviso_ < 20) return false;
  ultimoAviso_ = ahora;
  return s.ui->Interrumpir();
}

}  // namespace cauzal
