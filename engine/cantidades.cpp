#include "engine/cantidades.h"

#include <utility>

namespace cauzal {

namespace {
constexpr int kDiametro = 1, kLongitud = 2, kVolumen = 3, kProfundidad = 4, kCuenta = 5;
}  // namespace

void CalcularCantidades(Proyecto& p, const MapaColumnas& m) {
  const Tabla& t = p.TablaTramos;
  if (t.Filas() == 0 || p.NumCamaras() == 0) return;

  // Every sum is kept in the single-precision cells, so the figures are those of the
  // table as it is shown and saved, not of a wider accumulator.
  Tabla& c = p.CantidadesObra;
  c.Vaciar();
  for (int i = 1; i <= t.Filas(); ++i) {
    float diametro = t(i, m.diametro);
    int fila = 0;
    for (int k = 1; k <= c.Filas(); ++k)
      if (c(k, kDiametro) == diametro) {  // same nominal size, exactly
        fila = k;
        break;
      }
    if (fila == 0) {
      c.AgregarFila();
      fila = c.Filas();
      c(fila, kDiametro) = diametro;
    }
    c(fila, kLongitud) += t(i, m.longitud);
    c(fila, kVolumen) += t(i, m.excavacion);
    c(fila, kProfundidad) += t(i, m.profMedia);
    c(fila, kCuenta) += 1;
  }

  float longitud = 0, volumen = 0, profundidades = 0;
  for (int k = 1; k <= c.Filas(); ++k) {
    c(k, kProfundidad) /= c(k, kCuenta);
    longitud += c(k, kLongitud);
    volumen += c(k, kVolumen);
    profundidades += c(k, kProfundidad);
  }
  p.TotalesObra.Longitud = longitud;
  p.TotalesObra.Volumen = volumen;
  // Each diameter weighs the same in the mean depth, whatever its number of segments.
  p.TotalesObra.ProfundidadMedia = profundidades / static_cast<float>(c.Filas());

  for (int pos = 1; pos < c.Filas(); ++pos) {
    int menor = pos;
    for (int k = pos + 1; k <= c.Filas(); ++k)
      if (c(k, kDiametro) < c(menor, kDiametro)) menor = k;
    if (menor != pos)
      for (int col = 1; col <= c.Columnas(); ++col) std::swap(c(pos, col), c(menor, col));
  }
}

void CalcularCantidades(Proyecto& p) { CalcularCantidades(p, kMapaPluvial); }

}  // namespace cauzal
