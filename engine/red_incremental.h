// The repetitions of an automatic run without recomputing what cannot have changed.
//
// After a diameter step the automatic run computes the whole network again from its first
// segment. A segment's result depends only on its own row, on the segments arriving at its
// start chamber (earlier rows) and on the start inverts of the initial segments leaving its
// end chamber (any row). A repetition here visits, in row order, only the segments whose
// row changed or one of whose sources was recomputed since their last computation; every
// other segment would be computed again to exactly the values it holds. Failures, the stop
// at the segment after the first failure and the end of a complete repetition happen as in
// the plain driver, so the table, the state and the messages come out identical.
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
  // The segments whose result reads segment i, queued for this repetition when they come
  // after `actual` in row order and for the next one otherwise.
  void EncolarDependientes(int i, int actual);
  void Sellar(int j) { sello_[j] = ++reloj_; }

  Sesion& s_;
  ContextoCalculo c_;
  std::uint64_t reloj_ = 0;
  std::vector<std::uint64_t> sello_;       // when each row last changed
  std::vector<std::uint64_t> calculadoEn_;  // when each row was last fully computed
  std::vector<char> valido_;               // fully computed, not left half-done by a stop
  std::vector<char> enCola_;
  std::vector<float> diametroUsado_;       // diameter each row's last computation started from
  std::priority_queue<int, std::vector<int>, std::greater<int>> cola_;
  std::vector<int> proxima_;
};

}  // namespace cauzal
