#include "engine/red_incremental.h"

#include "engine/calculo.h"
#include "engine/cantidades.h"
#include "engine/diseno.h"

namespace cauzal {

bool CalcularTramo(ContextoCalculo& c, int k, bool continuar);  // engine/calculo.cpp

RedIncremental::RedIncremental(Sesion& s) : s_(s), c_(s) {
  const std::size_t n = static_cast<std::size_t>(s.proyecto.NumTramos()) + 1;
  sello_.assign(n, 0);
  calculadoEn_.assign(n, 0);
  valido_.assign(n, 0);
  enCola_.assign(n, 0);
  diametroUsado_.assign(n, 0);
  for (int k = 1; k < static_cast<int>(n); ++k) ProximaVez(k);
}

bool RedIncremental::Obsoleto(int j) const {
  const Tabla& t = c_.t;
  const MapaColumnas& m = c_.m;
  if (!valido_[j] || t(j, m.diametro) != diametroUsado_[j]) return true;
  const std::uint64_t cuando = calculadoEn_[j];
  for (int i : c_.llegan[static_cast<int>(t(j, m.de))]) {
    if (i >= j) break;
    if (sello_[i] > cuando) return true;
  }
  for (int i : c_.salen[static_cast<int>(t(j, m.a))])
    if (t(i, m.inicial) == 1 && sello_[i] > cuando) return true;
  return false;
}

void RedIncremental::Encolar(int j) {
  if (enCola_[j]) return;
  enCola_[j] = 1;
  cola_.push(j);
}

void RedIncremental::EncolarDependientes(int i, int actual) {
  const Tabla& t = c_.t;
  const MapaColumnas& m = c_.m;
  auto poner = [&](int j) {
    if (j > actual) Encolar(j);
    else ProximaVez(j);
  };
  // Segments starting where i ends read it as an arriving segment (later rows only).
  for (int j : c_.salen[static_cast<int>(t(i, m.a))])
    if (j > i) poner(j);
  // An initial segment's start invert is read by the segments ending at its start chamber.
  if (t(i, m.inicial) == 1)
    for (int j : c_.llegan[static_cast<int>(t(i, m.de))]) poner(j);
}

void RedIncremental::Repeticion() {
  Proyecto& p = s_.proyecto;
  EstadoDeCalculo& e = p.Calculo;
  e.TramoFalla = 0;
  e.TramoInsuficiente = 0;
  e.EstadoCalculo = kSinFalla;
  e.RedCalculada = false;
  for (int j : proxima_) Encolar(j);
  proxima_.clear();
  const int n = p.NumTramos();

  while (!cola_.empty()) {
    const int j = cola_.top();
    cola_.pop();
    enCola_[j] = 0;
    if (!Obsoleto(j)) continue;
    // The diameter the computation starts from: the flow step may raise it on the way, and
    // a later computation starting from the raised one gives other inverts.
    const float diametro = c_.t(j, c_.m.diametro);
    CotasIniciales(c_, j);
    Sellar(j);
    valido_[j] = 0;
    if (!CalcularTramo(c_, j, true)) {  // only an interruption stops a continuing run
      ProximaVez(j);
      return;
    }
    Sellar(j);
    valido_[j] = 1;
    calculadoEn_[j] = reloj_;
    diametroUsado_[j] = diametro;
    if (c_.t(j, c_.m.diametro) != diametro) ProximaVez(j);  // raised: computed again next time
    EncolarDependientes(j, j);
    if (e.EstadoCalculo > 0 && !p.Verificando && j < n) {
      // The plain driver sets the first inverts of the next segment, then stops; after a
      // failure in the last segment it completes the run.
      CotasIniciales(c_, j + 1);
      Sellar(j + 1);
      valido_[j + 1] = 0;
      Encolar(j + 1);
      EncolarDependientes(j + 1, j + 1);
      return;
    }
  }
  CamarasDeCaida(c_);
  CalcularCantidades(p, c_.m);
  e.RedCalculada = s_.variante == Variante::Pluvial || e.EstadoCalculo == kSinFalla;
}

}  // namespace cauzal
