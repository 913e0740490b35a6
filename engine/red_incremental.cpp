#include "engine/red_incremental.h"

#include <cstring>

#include "engine/calculo.h"
#include "engine/cantidades.h"
#include "engine/diseno.h"

namespace cauzal {


RedIncremental::RedIncremental(Sesion& s) : s_(s), c_(s) {
  const std::size_t n = static_cast<std::size_t>(s.proyecto.NumTramos()) + 1;
  selloFila_.assign(n, 0);
  selloInicio_.assign(n, 0);
  filas_.assign(n * static_cast<std::size_t>(c_.t.Columnas()), 0.0f);
  inicios_.assign(n, 0.0f);
  for (int k = 1; k < static_cast<int>(n); ++k) inicios_[k] = c_.t(k, c_.m.bateaInicial);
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
    if (selloFila_[i] > cuando) return true;
  }
  for (int i : c_.salen[static_cast<int>(t(j, m.a))])
    if (t(i, m.inicial) == 1 && selloInicio_[i] > cuando) return true;
  return false;
}

void RedIncremental::Encolar(int j) {
  if (enCola_[j]) return;
  enCola_[j] = 1;
  cola_.push(j);
}

void RedIncremental::Poner(int j, int actual) {
  if (j > actual) Encolar(j);
  else ProximaVez(j);
}

void RedIncremental::EncolarLectoresDeFila(int i, int actual) {
  for (int j : c_.salen[static_cast<int>(c_.t(i, c_.m.a))])
    if (j > i) Poner(j, actual);
}

void RedIncremental::EncolarLectoresDeInicio(int i, int actual) {
  if (c_.t(i, c_.m.inicial) != 1) return;
  for (int j : c_.llegan[static_cast<int>(c_.t(i, c_.m.de))]) Poner(j, actual);
}

void RedIncremental::RegistrarCambios(int j, bool completo) {
  const float inicio = c_.t(j, c_.m.bateaInicial);
  if (std::memcmp(&inicio, &inicios_[j], sizeof inicio) != 0) {
    inicios_[j] = inicio;
    selloInicio_[j] = ++reloj_;
    EncolarLectoresDeInicio(j, j);
  }
  if (!completo) return;
  // Readers of the whole row come later and see only its final values: a computation that
  // ends where the last one ended changes nothing for them.
  const std::size_t columnas = static_cast<std::size_t>(c_.t.Columnas());
  float* guardada = filas_.data() + static_cast<std::size_t>(j) * columnas;
  if (std::memcmp(guardada, c_.t.Fila(j), columnas * sizeof(float)) != 0) {
    std::memcpy(guardada, c_.t.Fila(j), columnas * sizeof(float));
    selloFila_[j] = ++reloj_;
    EncolarLectoresDeFila(j, j);
  }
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
    valido_[j] = 0;
    if (!CalcularTramo(c_, j, true)) {  // only an interruption stops a continuing run
      RegistrarCambios(j, false);
      ProximaVez(j);
      return;
    }
    RegistrarCambios(j, true);
    valido_[j] = 1;
    calculadoEn_[j] = reloj_;
    diametroUsado_[j] = diametro;
    if (c_.t(j, c_.m.diametro) != diametro) ProximaVez(j);  // raised: computed again next time
    if (e.EstadoCalculo > 0 && !p.Verificando && j < n) {
      // The plain driver sets the first inverts of the next segment, then stops; after a
      // failure in the last segment it completes the run.
      CotasIniciales(c_, j + 1);
      RegistrarCambios(j + 1, false);
      valido_[j + 1] = 0;
      Encolar(j + 1);
      return;
    }
  }
  CamarasDeCaida(c_);
  CalcularCantidades(p, c_.m);
  e.RedCalculada = s_.variante == Variante::Pluvial || e.EstadoCalculo == kSinFalla;
}

}  // namespace cauzal
