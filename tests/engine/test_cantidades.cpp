#include <gtest/gtest.h>

#include <vector>

#include "engine/cantidades.h"

namespace cauzal {
namespace {

struct TramoObra {
  float diametro, longitud, volumen, profMedia;
};

Proyecto ConTramos(const std::vector<TramoObra>& tramos) {
  Proyecto p;
  p.RedimensionarCamaras(2);
  for (const auto& t : tramos) {
    p.TablaTramos.AgregarFila();
    int i = p.NumTramos();
    p.TablaTramos(i, tramo::k01CamaraDe) = 1;
    p.TablaTramos(i, tramo::k02CamaraA) = 2;
    p.TablaTramos(i, tramo::k07Diametro) = t.diametro;
    p.TablaTramos(i, tramo::k06Longitud) = t.longitud;
    p.TablaTramos(i, tramo::k37Excavacion) = t.volumen;
    p.TablaTramos(i, tramo::k36ProfMedia) = t.profMedia;
  }
  return p;
}

std::vector<std::vector<float>> Filas(const Tabla& t) {
  std::vector<std::vector<float>> filas;
  for (int i = 1; i <= t.Filas(); ++i) filas.emplace_back(t.Fila(i), t.Fila(i) + t.Columnas());
  return filas;
}

TEST(CantidadesObra, AgrupaPorDiametroYOrdena) {
  struct Caso {
    const char* nombre;
    std::vector<TramoObra> tramos;
    std::vector<std::vector<float>> filas;  // diameter, length, volume, mean depth, count
    float longitud, volumen, profundidad;
  };
  const Caso casos[] = {
      {"8, 10 y 8 pulgadas",
       {{8, 50, 10, 1.5f}, {10, 60, 20, 2.5f}, {8, 70, 30, 2.0f}},
       {{8, 120, 40, 1.75f, 2}, {10, 60, 20, 2.5f, 1}},
       180, 60, 2.125f},
      // The first segment's diameter is not the smallest: every column moves with the sort.
      {"desordenados",
       {{12, 10, 1, 3.0f}, {8, 20, 2, 1.0f}, {10, 30, 3, 2.0f}, {8, 40, 4, 2.0f}},
       {{8, 60, 6, 1.5f, 2}, {10, 30, 3, 2.0f, 1}, {12, 10, 1, 3.0f, 1}},
       100, 10, 6.5f / 3},
      {"un solo tramo", {{6, 12.5f, 7.25f, 1.3f}}, {{6, 12.5f, 7.25f, 1.3f, 1}}, 12.5f, 7.25f, 1.3f},
  };
  for (const auto& c : casos) {
    Proyecto p = ConTramos(c.tramos);
    CalcularCantidades(p);
    CalcularCantidades(p);  // a second run rebuilds rather than adds
    EXPECT_EQ(Filas(p.CantidadesObra), c.filas) << c.nombre;
    EXPECT_FLOAT_EQ(p.TotalesObra.Longitud, c.longitud) << c.nombre;
    EXPECT_FLOAT_EQ(p.TotalesObra.Volumen, c.volumen) << c.nombre;
    EXPECT_FLOAT_EQ(p.TotalesObra.ProfundidadMedia, c.profundidad) << c.nombre;
  }
}

TEST(CantidadesObra, LaProfundidadTotalPromediaLasMediasDeCadaDiametro) {
  // Three segments with mean 2.00 and one with 3.00: 2.50, not the 2.25 of all segments.
  Proyecto p = ConTramos({{8, 1, 1, 2.0f}, {8, 1, 1, 1.5f}, {8, 1, 1, 2.5f}, {10, 1, 1, 3.0f}});
  CalcularCantidades(p);
  EXPECT_FLOAT_EQ(p.CantidadesObra(1, 4), 2.0f);
  EXPECT_FLOAT_EQ(p.CantidadesObra(1, 5), 3);
  EXPECT_FLOAT_EQ(p.TotalesObra.ProfundidadMedia, 2.5f);
}

TEST(CantidadesObra, SinTramosOSinCamarasNoCambiaNada) {
  Proyecto sinTramos = ConTramos({});
  Proyecto sinCamaras = ConTramos({{8, 50, 10, 1.5f}});
  sinCamaras.RedimensionarCamaras(0);
  for (Proyecto* p : {&sinTramos, &sinCamaras}) {
    p->CantidadesObra.AgregarFila();
    p->CantidadesObra(1, 1) = 99;
    p->TotalesObra.Longitud = 7;
    CalcularCantidades(*p);
    EXPECT_EQ(p->CantidadesObra.Filas(), 1);
    EXPECT_EQ(p->CantidadesObra(1, 1), 99);
    EXPECT_EQ(p->TotalesObra.Longitud, 7);
  }
}

TEST(CantidadesObra, LeeLasColumnasDelMapaDado) {
  // Another program keeps the quantities in other columns of its segment table.
  MapaColumnas m = kMapaPluvial;
  m.diametro = 10;
  m.longitud = 9;
  m.excavacion = 39;
  m.profMedia = 38;
  Proyecto p;
  p.RedimensionarCamaras(2);
  p.TablaTramos.AgregarFila();
  p.TablaTramos(1, 10) = 8;
  p.TablaTramos(1, 9) = 40;
  p.TablaTramos(1, 39) = 12;
  p.TablaTramos(1, 38) = 1.8f;
  CalcularCantidades(p, m);
  EXPECT_EQ(Filas(p.CantidadesObra), (std::vector<std::vector<float>>{{8, 40, 12, 1.8f, 1}}));
}

}  // namespace
}  // namespace cauzal
