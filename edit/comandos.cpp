#include "edit/comandos.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace cauzal {

Tabla& TablaDe(Proyecto& p, TablaEditada t) {
  switch (t) {
    case TablaEditada::Camaras: return p.TablaCamaras;
    case TablaEditada::Tramos: return p.TablaTramos;
    default: return p.TablaDiametros;
  }
}

const Tabla& TablaDe(const Proyecto& p, TablaEditada t) {
  return TablaDe(const_cast<Proyecto&>(p), t);
}

int ColumnasDe(const Proyecto& p, TablaEditada t) { return TablaDe(p, t).Columnas(); }

unsigned CambioDe(TablaEditada t) {
  switch (t) {
    case TablaEditada::Camaras: return cambio::kCamaras;
    case TablaEditada::Tramos: return cambio::kTramos;
    default: return cambio::kDiametros;
  }
}

namespace {
// Rows of a table put in, taken out or moved; chamber rows carry the segments' references.
unsigned CambioDeFilas(TablaEditada t) {
  return CambioDe(t) | cambio::kFilas | (t == TablaEditada::Camaras ? cambio::kTramos : 0u);
}
}  // namespace

namespace {

// Segment columns 1 and 2 (the same in both programs) hold chamber rows.
constexpr int kDe = tramo::k01CamaraDe;
constexpr int kA = tramo::k02CamaraA;

// Every chamber reference r of the segments with desde <= r becomes r + delta.
void DesplazarReferencias(Proyecto& p, int desde, int delta) {
  for (int t = 1; t <= p.NumTramos(); ++t)
    for (int c : {kDe, kA}) {
      float& r = p.TablaTramos(t, c);
      const int fila = static_cast<int>(r);
      if (fila >= desde) r = static_cast<float>(fila + delta);
    }
}

void RaizarMaxNumero(Proyecto& p, const std::string& etiqueta) {
  p.MaxNumeroCamara = std::max(p.MaxNumeroCamara, NumeroDeEtiqueta(etiqueta));
}

}  // namespace

// --- CambiarCeldas -------------------------------------------------------------------------

void CambiarCeldas::Poner(const Proyecto& p, int fila, int columna, float valor) {
  celdas_.push_back({fila, columna, TablaDe(p, tabla_)(fila, columna), valor});
}

void CambiarCeldas::PonerEtiqueta(const Proyecto& p, int fila, std::string etiqueta) {
  etiquetas_.push_back({fila, p.Nombre(fila), std::move(etiqueta)});
}

bool CambiarCeldas::SinEfecto() const {
  for (const Celda& c : celdas_)
    if (std::memcmp(&c.antes, &c.despues, sizeof(float)) != 0) return false;
  for (const Etiqueta& e : etiquetas_)
    if (e.antes != e.despues) return false;
  return true;
}

void CambiarCeldas::Hacer(Proyecto& p) {
  Tabla& t = TablaDe(p, tabla_);
  for (const Celda& c : celdas_) t(c.fila, c.columna) = c.despues;
  for (const Etiqueta& e : etiquetas_) {
    p.Nombre(e.fila) = e.despues;
    RaizarMaxNumero(p, e.despues);
  }
}

void CambiarCeldas::Deshacer(Proyecto& p) {
  Tabla& t = TablaDe(p, tabla_);
  for (auto it = celdas_.rbegin(); it != celdas_.rend(); ++it) t(it->fila, it->columna) = it->antes;
  for (auto it = etiquetas_.rbegin(); it != etiquetas_.rend(); ++it) p.Nombre(it->fila) = it->antes;
}

// --- InsertarFilas / EliminarFilas ---------------------------------------------------------

InsertarFilas::InsertarFilas(std::string nombre, TablaEditada tabla, int fila,
                             std::vector<float> valores, std::vector<std::string> etiquetas)
    : Comando(std::move(nombre), true, CambioDeFilas(tabla)),
      tabla_(tabla),
      fila_(fila),
      valores_(std::move(valores)),
      etiquetas_(std::move(etiquetas)) {}

namespace {

void Insertar(Proyecto& p, TablaEditada tabla, int fila, const std::vector<float>& valores,
              const std::vector<std::string>& etiquetas) {
  Tabla& t = TablaDe(p, tabla);
  const int n = static_cast<int>(valores.size()) / t.Columnas();
  if (tabla == TablaEditada::Camaras) {
    DesplazarReferencias(p, fila, n);
    std::vector<std::string> nuevas(etiquetas);
    nuevas.resize(static_cast<std::size_t>(n));
    p.NombresCamaras.insert(p.NombresCamaras.begin() + (fila - 1), nuevas.begin(), nuevas.end());
  }
  t.InsertarFilas(fila, valores.data(), n);
  if (tabla == TablaEditada::Camaras) RecalcularMaxNumeroCamara(p);
}

void Quitar(Proyecto& p, TablaEditada tabla, int fila, int n, std::vector<float>* valores,
            std::vector<std::string>* etiquetas) {
  Tabla& t = TablaDe(p, tabla);
  if (valores) valores->assign(t.Fila(fila), t.Fila(fila) + static_cast<std::size_t>(n) * t.Columnas());
  t.EliminarFilas(fila, n);
  if (tabla == TablaEditada::Camaras) {
    auto inicio = p.NombresCamaras.begin() + (fila - 1);
    if (etiquetas) etiquetas->assign(inicio, inicio + n);
    p.NombresCamaras.erase(inicio, inicio + n);
    // No segment refers to the removed rows (they were removed first).
    DesplazarReferencias(p, fila + n, -n);
    RecalcularMaxNumeroCamara(p);
  }
  p.ElementoElegido = 0;
}

}  // namespace

void InsertarFilas::Hacer(Proyecto& p) { Insertar(p, tabla_, fila_, valores_, etiquetas_); }

void InsertarFilas::Deshacer(Proyecto& p) {
  Quitar(p, tabla_, fila_, static_cast<int>(valores_.size()) / ColumnasDe(p, tabla_), nullptr, nullptr);
}

EliminarFilas::EliminarFilas(std::string nombre, TablaEditada tabla, int fila, int n)
    : Comando(std::move(nombre), true, CambioDeFilas(tabla)), tabla_(tabla), fila_(fila), n_(n) {}

void EliminarFilas::Hacer(Proyecto& p) { Quitar(p, tabla_, fila_, n_, &valores_, &etiquetas_); }

void EliminarFilas::Deshacer(Proyecto& p) { Insertar(p, tabla_, fila_, valores_, etiquetas_); }

// --- MoverFila -----------------------------------------------------------------------------

MoverFila::MoverFila(std::string nombre, TablaEditada tabla, int desde, int hasta)
    : Comando(std::move(nombre), true, CambioDeFilas(tabla)), tabla_(tabla), desde_(desde), hasta_(hasta) {
  assert(tabla != TablaEditada::Camaras);
}

void MoverFila::Mover(Tabla& t, int desde, int hasta) {
  if (desde == hasta) return;
  std::vector<float> fila(t.Fila(desde), t.Fila(desde) + t.Columnas());
  t.EliminarFilas(desde, 1);
  t.InsertarFilas(hasta, fila.data(), 1);
}

void MoverFila::Hacer(Proyecto& p) { Mover(TablaDe(p, tabla_), desde_, hasta_); }
void MoverFila::Deshacer(Proyecto& p) { Mover(TablaDe(p, tabla_), hasta_, desde_); }

// --- OrdenarCamaras ------------------------------------------------------------------------

namespace {

void Quicksort(std::vector<float>& num, std::vector<int>& filas, int lo, int hi) {
  // Pivot position: (lo + hi) / 2 rounded to the nearest whole number, halves to the even one.
  int suma = lo + hi;
  int medio = suma / 2;
  if (suma % 2 != 0 && medio % 2 != 0) ++medio;
  const float pivote = num[medio];
  int i = lo, j = hi;
  while (i <= j) {
    while (num[i] < pivote && i < hi) ++i;
    while (pivote < num[j] && j > lo) --j;
    if (i <= j) {
      std::swap(num[i], num[j]);
      std::swap(filas[i], filas[j]);
      ++i;
      --j;
    }
  }
  if (lo < j) Quicksort(num, filas, lo, j);
  if (i < hi) Quicksort(num, filas, i, hi);
}

}  // namespace

std::vector<int> OrdenQuicksort(const std::vector<float>& numeros) {
  const int n = static_cast<int>(numeros.size());
  // 1-based work arrays, as the positions of the sort are rows.
  std::vector<float> num(static_cast<std::size_t>(n) + 1);
  std::vector<int> filas(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    num[i] = numeros[i - 1];
    filas[i] = i;
  }
  if (n > 1) Quicksort(num, filas, 1, n);
  return std::vector<int>(filas.begin() + 1, filas.end());
}

OrdenarCamaras::OrdenarCamaras(const Proyecto& p)
    : Comando("Ordenar Cámaras", true, CambioDeFilas(TablaEditada::Camaras)) {
  std::vector<float> numeros(static_cast<std::size_t>(p.NumCamaras()));
  for (int i = 1; i <= p.NumCamaras(); ++i) numeros[i - 1] = p.TablaCamaras(i, camara::k01Numero);
  orden_ = OrdenQuicksort(numeros);
}

void OrdenarCamaras::Aplicar(Proyecto& p, const std::vector<int>& orden) {
  const int n = p.NumCamaras();
  const int cols = p.TablaCamaras.Columnas();
  Tabla tabla = p.TablaCamaras;
  std::vector<std::string> nombres(static_cast<std::size_t>(n));
  std::vector<int> nuevaFila(static_cast<std::size_t>(n) + 1, 0);
  for (int i = 1; i <= n; ++i) {
    const int vieja = orden[i - 1];
    std::copy(tabla.Fila(vieja), tabla.Fila(vieja) + cols, p.TablaCamaras.Fila(i));
    nombres[i - 1] = std::move(p.NombresCamaras[vieja - 1]);
    nuevaFila[vieja] = i;
  }
  p.NombresCamaras = std::move(nombres);
  for (int t = 1; t <= p.NumTramos(); ++t)
    for (int c : {kDe, kA}) {
      float& r = p.TablaTramos(t, c);
      const int vieja = static_cast<int>(r);
      if (vieja >= 1 && vieja <= n) r = static_cast<float>(nuevaFila[vieja]);
    }
}

void OrdenarCamaras::Hacer(Proyecto& p) { Aplicar(p, orden_); }

void OrdenarCamaras::Deshacer(Proyecto& p) {
  // The inverse order: the chamber now on row i goes back to row orden_[i - 1].
  std::vector<int> inverso(orden_.size());
  for (std::size_t i = 0; i < orden_.size(); ++i) inverso[orden_[i] - 1] = static_cast<int>(i) + 1;
  Aplicar(p, inverso);
}

// --- ReemplazarTablas ----------------------------------------------------------------------

ReemplazarTablas::ReemplazarTablas(std::string nombre, const Proyecto& p, Estado despues,
                                   bool camaras, bool tramos, bool diametros)
    : Comando(std::move(nombre), true,
              (camaras ? CambioDeFilas(TablaEditada::Camaras) : 0u) |
                  (tramos ? CambioDeFilas(TablaEditada::Tramos) : 0u) |
                  (diametros ? CambioDeFilas(TablaEditada::Diametros) : 0u)),
      despues_(std::move(despues)),
      camaras_(camaras),
      tramos_(tramos),
      diametros_(diametros) {
  if (camaras_) {
    antes_.camaras = p.TablaCamaras;
    antes_.nombres = p.NombresCamaras;
  }
  if (tramos_) antes_.tramos = p.TablaTramos;
  if (diametros_) antes_.diametros = p.TablaDiametros;
}

void ReemplazarTablas::Poner(Proyecto& p, const Estado& e) const {
  if (camaras_) {
    p.TablaCamaras = e.camaras;
    p.NombresCamaras = e.nombres;
    RecalcularMaxNumeroCamara(p);
  }
  if (tramos_) p.TablaTramos = e.tramos;
  if (diametros_) p.TablaDiametros = e.diametros;
  p.ElementoElegido = 0;
}

// --- Chamber removal -----------------------------------------------------------------------

std::vector<int> TramosDeCamara(const Proyecto& p, int fila) {
  std::vector<int> filas;
  for (int t = 1; t <= p.NumTramos(); ++t)
    if (static_cast<int>(p.TablaTramos(t, kDe)) == fila ||
        static_cast<int>(p.TablaTramos(t, kA)) == fila)
      filas.push_back(t);
  return filas;
}

std::unique_ptr<Comando> EliminarCamaraConTramos(const Proyecto& p, int fila) {
  auto c = std::make_unique<Compuesto>("Eliminar Cámara");
  std::vector<int> tramos = TramosDeCamara(p, fila);
  // From the last, so that the rows still to remove do not move.
  for (auto it = tramos.rbegin(); it != tramos.rend(); ++it)
    c->Agregar(std::make_unique<EliminarFilas>("Eliminar Tramo", TablaEditada::Tramos, *it));
  c->Agregar(std::make_unique<EliminarFilas>("Eliminar Cámara", TablaEditada::Camaras, fila));
  return c;
}

}  // namespace cauzal
