// The repetitions of an automatic run without recomputing what cannot have changed.
//
// After a diameter step the automatic run computes the whole network again from its first
// segment. A segment's result depends only on the diameter its row starts from, on the rows
// of the segments arriving at its start chamber (earlier rows, final in the repetition) and
// on the start inverts (column 32) of the initial segments leaving its end chamber (any
// row, as they stand when it is computed). A repetition here visits, in row order, only the
// segments whose diameter changed or one of whose sources changed since their last
// computation; every other segment would be computed again to exactly the values it holds.
// Failures, the stop at the segment after the first failure and the end of a complete
// repetition happen as in the plain driver, so the table, the state and the messages come
// out identical.
#pragma once

#include <cstdint>
#include <queue>
#include <vector>

#include "engine/contexto.h"

namespace cauzal {

class RedIncremental {
 public:
  explicit RedIncremental(Sesion& s);

  // One repetition: what CalcularRed(progreso = false, continuar = true) leaves.
  void Repeticion();
  // The row of segment k changed (its diameter was stepped) since it was last computed.
  void Marcar(int k) { ProximaVez(k); }

 private:
  bool Obsoleto(int j) const;
  void Encolar(int j);
  void ProximaVez(int j) { proxima_.push_back(j); }
  // The segments whose result reads segment i's row (arriving at its end chamber) or its
  // start invert (ending at its start chamber, when i is initial), queued for this
  // repetition when they come after `actual` in row order and for the next one otherwise.
  void EncolarLectoresDeFila(int i, int actual);
  void EncolarLectoresDeInicio(int i, int actual);
  void Poner(int j, int actual);
  // After segment j's row was written: new stamps (and readers queued) for what changed.
  void RegistrarCambios(int j, bool completo);

  Sesion& s_;
  ContextoCalculo c_;
  std::uint64_t reloj_ = 0;
  std::vector<std::uint64_t> selloFila_;    // when each row's final values last changed
  std::vector<std::uint64_t> selloInicio_;  // when each row's column 32 last changed
  std::vector<std::uint64_t> calculadoEn_;  // when each row was last fully computed
  std::vector<float> filas_;                // each row as last fully computed
  std::vector<float> inicios_;              // each row's column 32 as last seen
  std::vector<char> valido_;               // fully computed, not left half-done by a stop
  std::vector<char> enCola_;
  std::vector<float> diametroUsado_;       // diameter each row's last computation started from
  std::priority_queue<int, std::vector<int>, std::greater<int>> cola_;
  std::vector<int> proxima_;
};

}  // namespace cauzal
