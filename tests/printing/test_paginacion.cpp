#include <gtest/gtest.h>

#include "printing/paginacion.h"

namespace cauzal {
namespace {

struct Pag {
  int fila1, columna1, fila2, columna2;
};

struct Caso {
  const char* nombre;
  int filas;                  // grid rows, the 2 header rows included
  std::vector<double> anchos;  // twips
  double altoHoja;            // printable height, twips (width is 10000)
  double bloqueTitulo;        // twips
  bool repetir;
  int fila1;                  // first row of the range
  std::vector<Pag> esperadas;
  int porBanda, bandas;
};

// Rows of 300 twips, 2 header rows and 2 fixed columns, page numbers on, no margins.
Paginacion Paginar(const Caso& c) {
  TrabajoImpresion t;
  t.rango = {c.fila1, c.filas - 1, 0, static_cast<int>(c.anchos.size()) - 1};
  t.repetirCabeceras = c.repetir;
  GeometriaPagina g;
  g.anchoPagina = 10000;
  g.altoPagina = c.altoHoja;
  g.bloqueTitulo = c.bloqueTitulo;
  MedidasRejilla m;
  m.filasFijas = 2;
  m.columnasFijas = 2;
  m.altoFila = 300;
  m.anchos = c.anchos;
  return PaginarTabla(t, g, m);
}

TEST(PaginarTabla, CasosDeLasReglas) {
  const std::vector<double> angosta{1000, 1000, 1000};
  const std::vector<double> doble{3000, 3000, 3000, 3000, 3000, 3000};
  const Caso casos[] = {
      {"una hoja", 10, angosta, 15000, 0, true, 0, {{0, 0, 9, 2}}, 1, 1},
      // First band: (3000 - 600 title - 600 headers) / 300 = 6 rows (0..5), headers
      // included; later bands lose the page number and the repeated headers: 7 rows.
      {"primera banda menor", 20, angosta, 3000, 600, true, 0,
       {{0, 0, 5, 2}, {6, 0, 12, 2}, {13, 0, 19, 2}}, 1, 3},
      // Without repeated headers later bands hold 2 rows more.
      {"sin repetir cabeceras", 20, angosta, 3000, 600, false, 0,
       {{0, 0, 5, 2}, {6, 0, 14, 2}, {15, 0, 19, 2}}, 1, 3},
      // Twice as wide as the page: two pages per band, numbered band by band.
      {"bandas de dos hojas", 12, doble, 3000, 0, true, 0,
       {{0, 0, 7, 2}, {0, 3, 7, 5}, {8, 0, 11, 2}, {8, 3, 11, 5}}, 2, 2},
      // A column wider than the page alone on its page when it comes first.
      {"columna ancha primera", 5, {12000, 2000, 2000}, 15000, 0, true, 0,
       {{0, 0, 4, 0}, {0, 1, 4, 2}}, 2, 1},
      // A column as wide as the page ends the page it joins.
      {"columna del ancho de la hoja", 5, {2000, 10000, 2000}, 15000, 0, true, 0,
       {{0, 0, 4, 1}, {0, 2, 4, 2}}, 2, 1},
      // A selection starting at the first data row: the first band still makes room for
      // the header rows.
      {"seleccion", 12, angosta, 3000, 0, true, 2, {{2, 0, 9, 2}, {10, 0, 11, 2}}, 1, 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Paginacion r = Paginar(c);
    EXPECT_FALSE(r.mensaje.has_value());
    ASSERT_EQ(r.lista.Cuantas(), static_cast<int>(c.esperadas.size()));
    for (std::size_t i = 0; i < c.esperadas.size(); ++i) {
      const PaginaImpresion& p = r.lista.paginas[i];
      const Pag& e = c.esperadas[i];
      EXPECT_EQ(std::vector<int>({p.filaInicial, p.columnaInicial, p.filaFinal, p.columnaFinal}),
                std::vector<int>({e.fila1, e.columna1, e.fila2, e.columna2}))
          << "pagina " << i + 1;
    }
    EXPECT_EQ(r.lista.paginasPorBanda, c.porBanda);
    EXPECT_EQ(r.lista.bandas, c.bandas);
  }
}

TEST(PaginarTabla, HojaSinLugarParaUnaFilaSeRechaza) {
  const Caso casos[] = {
      // The first band cannot hold a row under the title block.
      {"primera banda", 10, {1000}, 1100, 600, true, 0, {}, 1, 1},
      // The first band holds one row, later ones lose the page number and headers: none.
      {"bandas siguientes", 10, {1000}, 900, 0, true, 0, {}, 1, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Paginacion r = Paginar(c);
    EXPECT_EQ(r.lista.Cuantas(), 0);
    ASSERT_TRUE(r.mensaje.has_value());
    EXPECT_NE(r.mensaje->texto.find("no tiene lugar para una fila"), std::string::npos);
  }
}

TEST(PaginarTabla, MargenNegativoSeRechaza) {
  Caso c{"", 10, {1000}, 15000, 0, true, 0, {}, 1, 1};
  TrabajoImpresion t;
  t.margenSuperior = -0.5;
  MedidasRejilla m;
  m.altoFila = 300;
  m.anchos = c.anchos;
  t.rango = {0, 9, 0, 0};
  Paginacion r = PaginarTabla(t, GeometriaPagina{}, m);
  EXPECT_EQ(r.lista.Cuantas(), 0);
  ASSERT_TRUE(r.mensaje.has_value());
  EXPECT_EQ(r.mensaje->texto, "Las márgenes de impresión no pueden ser negativas");
}

TEST(PaginarTabla, SeDetieneEn32700Paginas) {
  // One row per page (3 fixed rows take the rest), 40,000 rows.
  TrabajoImpresion t;
  t.rango = {0, 39999, 0, 0};
  t.numerarPaginas = false;
  GeometriaPagina g;
  g.anchoPagina = 10000;
  g.altoPagina = 1200;
  MedidasRejilla m;
  m.filasFijas = 3;
  m.altoFila = 300;
  m.anchos = {1000};
  Paginacion r = PaginarTabla(t, g, m);
  EXPECT_EQ(r.lista.Cuantas(), kMaxPaginas);
  ASSERT_TRUE(r.mensaje.has_value());
  EXPECT_EQ(r.mensaje->texto,
            "La Memoria es insuficiente para alojar el total de páginas;\rIntente con un tamaño "
            "de hoja mayor que el actual (17.64 X 2.12 cms)");
}

TEST(CalcularGeometria, MargenesNetosDesdeElAreaImprimible) {
  TrabajoImpresion t;
  t.margenIzquierda = 1;  // 567 twips, 300 of them outside the printable area
  t.margenSuperior = 0.2;  // 113.4 < offset: raised to 0
  t.margenDerecha = 2;
  t.margenInferior = 0.5;
  t.altoTitulo = 3;
  Papel p;
  p.desplazamientoX = 300;
  p.desplazamientoY = 200;
  GeometriaPagina g = CalcularGeometria(t, p);
  EXPECT_DOUBLE_EQ(g.margenIzquierdo, 267);
  EXPECT_DOUBLE_EQ(g.margenSuperior, 0);
  EXPECT_DOUBLE_EQ(g.margenDerecho, 1134);
  EXPECT_DOUBLE_EQ(g.margenInferior, 283.5);
  EXPECT_DOUBLE_EQ(g.bloqueTitulo, 1701);
  EXPECT_DOUBLE_EQ(g.anchoPagina, 11520);
  EXPECT_DOUBLE_EQ(g.altoPagina, 15077);
}

TEST(AjustarTexto, ParteInicialMasAngostaQueLaCelda) {
  // Every character 100 twips wide.
  auto medir = [](std::string_view s) {
    double n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 100 : 0;
    return n;
  };
  struct {
    const char* texto;
    double ancho;
    const char* esperado;
  } casos[] = {
      {"abc", 350, "abc"},  {"abc", 300, "ab"},   {"abc", 101, "a"},
      {"abc", 100, ""},     {"", 500, ""},        {"ñáé", 250, "ñá"},
      {"Cámara", 350, "Cám"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(AjustarTexto(c.texto, c.ancho, medir), c.esperado) << c.texto << " " << c.ancho;
}

// Two bands of two pages; header rows 0-1, fixed column 0.
struct PaginasDeEjemplo : ::testing::Test {
  TrabajoImpresion t;
  GeometriaPagina g;
  MedidasRejilla m;
  ListaPaginas lista;
  void SetUp() override {
    t.rango = {0, 11, 0, 5};
    t.Titulos = {"Tabla de Resultados [Pluvial]", "", "Proyecto"};
    g.anchoPagina = 10000;
    g.altoPagina = 3000;
    g.margenIzquierdo = 100;
    g.margenSuperior = 50;
    m.filasFijas = 2;
    m.columnasFijas = 1;
    m.altoFila = 300;
    m.anchos = {3000, 3000, 3000, 3000, 3000, 3000};
    t.repetirColumnas = false;  // the cases below lay the columns out one after another
  }
  void Paginar() {
    Paginacion r = PaginarTabla(t, g, m);
    ASSERT_FALSE(r.mensaje);
    lista = r.lista;
  }
};

TEST_F(PaginasDeEjemplo, NumeroTitulosYCaja) {
  Paginar();
  ASSERT_EQ(lista.Cuantas(), 4);
  DisposicionPagina p1 = ComponerPagina(t, g, m, lista, 0, 250);
  EXPECT_EQ(p1.numero, "Pag. 1 de 4");
  ASSERT_EQ(p1.titulos.size(), 2u);  // the empty line is skipped
  EXPECT_EQ(p1.titulos[1].texto, "Proyecto");
  EXPECT_DOUBLE_EQ(p1.titulos[1].y, 300);
  EXPECT_DOUBLE_EQ(p1.y0, 550);  // below the two title lines (no title block)
  EXPECT_DOUBLE_EQ(p1.x0, 100);
  EXPECT_DOUBLE_EQ(p1.x1, 9100);
  EXPECT_DOUBLE_EQ(p1.xFinFijas, 3100);
  EXPECT_DOUBLE_EQ(p1.yFinCabecera, 1150);
  EXPECT_EQ(p1.lineasGruesas, std::vector<double>{1150});
  // The second page of the first band: no titles, the table at the same height.
  DisposicionPagina p2 = ComponerPagina(t, g, m, lista, 1, 250);
  EXPECT_TRUE(p2.titulos.empty());
  EXPECT_DOUBLE_EQ(p2.y0, p1.y0);
  EXPECT_DOUBLE_EQ(p2.xFinFijas, 0);  // no fixed column on it
}

TEST_F(PaginasDeEjemplo, CabecerasRepetidasEnLasBandasSiguientes) {
  Paginar();
  DisposicionPagina p3 = ComponerPagina(t, g, m, lista, 2, 250);
  const PaginaImpresion& pag = lista.paginas[2];
  ASSERT_GE(p3.filas.size(), 3u);
  EXPECT_EQ(p3.filas[0].fila, 0);
  EXPECT_EQ(p3.filas[1].fila, 1);
  EXPECT_EQ(p3.filas[2].fila, pag.filaInicial);
  // The box is the header rows taller than the band's rows.
  EXPECT_DOUBLE_EQ(p3.y1 - p3.y0, 300.0 * (2 + pag.filaFinal - pag.filaInicial + 1));
  EXPECT_DOUBLE_EQ(p3.y0, 350);  // below the page number

  t.repetirCabeceras = false;
  Paginar();
  DisposicionPagina sin = ComponerPagina(t, g, m, lista, 2, 250);
  EXPECT_EQ(sin.filas[0].fila, lista.paginas[2].filaInicial);
  EXPECT_DOUBLE_EQ(sin.yFinCabecera, 0);
}

TEST_F(PaginasDeEjemplo, PaginaExcluidaSigueContando) {
  Paginar();
  lista.paginas[1].excluida = true;
  EXPECT_EQ(lista.Incluidas(), 3);
  EXPECT_EQ(ComponerPagina(t, g, m, lista, 2, 250).numero, "Pag. 3 de 4");
}

std::vector<int> Columnas(const DisposicionPagina& d) {
  std::vector<int> r;
  for (const auto& c : d.columnas) r.push_back(c.columna);
  return r;
}

TEST_F(PaginasDeEjemplo, ColumnasFijasRepetidasEnLasPaginasAlLado) {
  t.repetirColumnas = true;
  Paginar();
  // 9,900 twips across: columns 0-2, then the fixed 0 with 3-4, then 0 with 5.
  ASSERT_EQ(lista.paginasPorBanda, 3);
  const std::vector<std::vector<int>> esperadas{{0, 1, 2}, {0, 3, 4}, {0, 5}};
  for (int i = 0; i < lista.Cuantas(); ++i) {
    SCOPED_TRACE(i);
    DisposicionPagina d = ComponerPagina(t, g, m, lista, i, 250);
    EXPECT_EQ(Columnas(d), esperadas[static_cast<std::size_t>(i % 3)]);
    EXPECT_DOUBLE_EQ(d.xFinFijas, 3100);  // shaded and closed by the thick line as on page 1
    EXPECT_LE(d.x1, 10000);
  }
  // Fixed columns wider than half the page are not repeated: they would crowd out the rest.
  m.anchos[0] = 5000;
  Paginar();
  EXPECT_EQ(Columnas(ComponerPagina(t, g, m, lista, 1, 250)).front(), 2);
}

TEST_F(PaginasDeEjemplo, AjustarAlAnchoDejaUnaPaginaPorBanda) {
  t.repetirColumnas = true;
  const double escala = EscalaAjusteAncho(t, g, m);
  EXPECT_NEAR(escala, 9900.0 / 18000, 0.001);
  g = GeometriaAEscala(g, escala);
  Paginar();
  EXPECT_EQ(lista.paginasPorBanda, 1);
  DisposicionPagina d = ComponerPagina(t, g, m, lista, 0, 250);
  EXPECT_EQ(Columnas(d), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // Drawn at the scale, the table ends within the right margin.
  EXPECT_LE(d.x1 * escala, 10000);
  // A table narrower than the page is not enlarged.
  m.anchos = {1000, 1000};
  t.rango.columna2 = 1;
  EXPECT_DOUBLE_EQ(EscalaAjusteAncho(t, g, m), 1);
}

}  // namespace
}  // namespace cauzal
