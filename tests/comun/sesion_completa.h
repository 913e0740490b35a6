// A session of either program started on the build's program folder (its data files and
// diameter lists), as the programs start, for the tests that open the bundled examples.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "comun/interaccion_guion.h"
#include "engine/mapa_columnas.h"
#include "model/inicio.h"
#include "model/sesion.h"
#include "sanitary/programas.h"

namespace cauzal::prueba {

struct SesionCompleta {
  InteraccionGuion ui;
  Sesion s;
  explicit SesionCompleta(Variante v) : s(v, ui) {
    ConfigurarPrograma(s);
    std::string fatal;
    EXPECT_TRUE(IniciarSesion(s, std::string(CAUZAL_BIN) + "/", fatal)) << fatal;
  }
};

// The same chambers (labels, cover, depth, width, coordinates, inflow) and segments (every
// input column), cell for cell.
inline void MismaRed(const Proyecto& a, const Proyecto& b) {
  ASSERT_EQ(a.NumCamaras(), b.NumCamaras());
  ASSERT_EQ(a.NumTramos(), b.NumTramos());
  for (int c = 1; c <= a.NumCamaras(); ++c) {
    EXPECT_EQ(a.Nombre(c), b.Nombre(c)) << "cámara " << c;
    for (int col = 1; col <= camara::kGuardadas; ++col)
      EXPECT_EQ(a.TablaCamaras(c, col), b.TablaCamaras(c, col)) << "cámara " << c << " columna " << col;
  }
  const int entrada = a.variante == Variante::Pluvial ? tramo::k13AnchoExcavacion : tramo_sanitario::kEntrada;
  for (int k = 1; k <= a.NumTramos(); ++k)
    for (int col = 1; col <= entrada; ++col)
      EXPECT_EQ(a.TablaTramos(k, col), b.TablaTramos(k, col)) << "tramo " << k << " columna " << col;
}

}  // namespace cauzal::prueba
