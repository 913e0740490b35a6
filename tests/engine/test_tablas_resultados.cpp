/*
 * Checks how the engine turns a session's segment table into text tables: the calculation, results
 * and quantities tables built by ConstruirTabla, each with two header rows, title lines,
 * alignments, export file name and highlighted cells. Red sets up a three-chamber pluvial project
 * and appends segments to it. Linea cuts one data row out of a built table and exports it with
 * ComoTextoTabulado. Rounding, the decimals and separator options, the failing-segment marker and
 * the quantities total row are pinned to exact strings. FuenteResultados is checked against the
 * full table, both for its cells and for its width candidates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "comun/interaccion_guion.h"
#include "engine/cantidades.h"
#include "engine/tablas_resultados.h"

namespace cauzal {
namespace {

using prueba::InteraccionGuion;

// Chambers "C1", "C2", "C3" and the segments added by Tramo().
struct Red {
  // Declared before s because members are built in declaration order and the session is
  // constructed with ui; p must follow s, since it refers into it.
  InteraccionGuion ui;
  Sesion s{Variante::Pluvial, ui};
  Proyecto& p = s.proyecto;

  Red() {
    // Chambers are numbered from 1, so names go to indices 1 to 3.
    p.RedimensionarCamaras(3);
    for (int i = 1; i <= 3; ++i) p.Nombre(i) = "C" + std::to_string(i);
  }
  // Appends a row and returns its 1-based index, which is NumTramos() after the append; the first
  // call returns 1. The start and end chambers and the initial flag are stored as floats (1 or 0).
  int Tramo(int de, int a, bool inicial = false) {
    p.TablaTramos.AgregarFila();
    int i = p.NumTramos();
    p.TablaTramos(i, tramo::k01CamaraDe) = static_cast<float>(de);
    p.TablaTramos(i, tramo::k02CamaraA) = static_cast<float>(a);
    p.TablaTramos(i, tramo::k03Inicial) = inicial ? 1.0f : 0.0f;
    return i;
  }
  // Writable cell of the segment table, so a test can set any calculated column directly.
  float& operator()(int fila, int columna) { return p.TablaTramos(fila, columna); }
};

// Data row `tramo` of a table of kind 3 or 5, as it is exported.
std::string Linea(const TablaTexto& t, int tramo) {
  // The copy keeps the table's other fields, so ComoTextoTabulado formats the single row as the
  // full table would.
  TablaTexto una = t;
  // Data rows follow the filasFijas header rows: with 2 header rows, segment 1 is celdas[2].
  una.celdas = {t.celdas.at(static_cast<std::size_t>(t.filasFijas + tramo - 1))};
  return ComoTextoTabulado(una);
}

TEST(TablasResultados, CadaColumnaMuestraSuFuenteConSuFormato) {
  // Every calculated column holds its own number, so a column reading the wrong source
  // or carrying the wrong decimals shows up in the line.
  Red r;
  int t = r.Tramo(1, 2, true);
  // Each column from 4 on holds its own index, so the printed number names its source. Column 19,
  // a slope shown in percent, prints 1900.00. Column 17 prints without decimals as "17", and
  // column 8 prints with three decimals as 8.000.
  for (int c = 4; c <= tramo::kColumnas; ++c) r(t, c) = static_cast<float>(c);

  // The first three cells are the start and end chamber names and the initial flag, S for an
  // initial segment.
  EXPECT_EQ(Linea(ConstruirTabla(r.s, kTablaCalculo), t),
            "C1\tC2\tS\t4.000\t6.00\t7.00\t8.000\t15.00\t16.00\t5.00\t17\t18.00\t14.00\t1900.00\t"
            "20.00\t21.00\t22.00\t23.00\t24.00\t25.00\t26.00\t31.00\t30.00\t9.00\t10.00\t32.00\t"
            "33.00\t34.00\t35.00\t36.00\t13.00\t37.00\t11.00\t12.00\t38.00\t42.000\n");
  // The results table repeats the first 14 columns of the calculation table, then shows only
  // columns 22, 24, 32, 33 and 38.
  EXPECT_EQ(Linea(ConstruirTabla(r.s, kTablaResultados), t),
            "C1\tC2\tS\t4.000\t6.00\t7.00\t8.000\t15.00\t16.00\t5.00\t17\t18.00\t14.00\t1900.00\t"
            "22.00\t24.00\t32.00\t33.00\t38.00\n");
}

TEST(TablasResultados, EncabezadosYDisposicion) {
  struct Caso {
    int tipo;
    int columna;  // 0-based
    const char* fila1;
    const char* fila2;
  };
  // Header texts keep their padding spaces. An empty second row means the column has no unit line.
  const Caso casos[] = {
      {kTablaCalculo, 0, " De", ""},
      {kTablaCalculo, 1, "  A  ", ""},
      {kTablaCalculo, 2, " Inicial ", ""},
      {kTablaCalculo, 5, "  Diam ", " (pulg) "},
      {kTablaCalculo, 6, "  N Manning ", "   "},
      {kTablaCalculo, 10, " Intensidad ", " (Lt.sg/Ha) "},
      {kTablaCalculo, 13, "   S   ", " (%) "},
      {kTablaCalculo, 21, " Tao ", " (Kg/m²) "},
      {kTablaCalculo, 27, " Prof ", " Incial (m) "},
      {kTablaCalculo, 35, " Hp ", " (m) "},
      {kTablaResultados, 6, "  N Manning ", "  "},
      {kTablaResultados, 18, " Cámara ", " Caída "},
      {kTablaCantidades, 0, " Tubería ", " (pulg) "},
      {kTablaCantidades, 2, " Volumen Total de ", " Excavación (m3) "},
      {kTablaCantidades, 3, " Profundida media ", " de Cámara (m) "},
  };
  // Two segments give the calculation and results tables 4 rows: 2 header rows plus 2 data rows.
  Red r;
  r.Tramo(1, 2, true);
  r.Tramo(2, 3);
  for (const auto& c : casos) {
    TablaTexto t = ConstruirTabla(r.s, c.tipo);
    EXPECT_EQ(t.celdas[0][c.columna], c.fila1) << c.tipo << " " << c.columna;
    EXPECT_EQ(t.celdas[1][c.columna], c.fila2) << c.tipo << " " << c.columna;
  }

  struct Forma {
    int tipo, columnas, filas, columnasFijas;
  };
  for (Forma f : {Forma{kTablaCalculo, 36, 4, 2}, Forma{kTablaResultados, 19, 4, 2},
                  Forma{kTablaCantidades, 4, 3, 0}}) {  // no quantities yet: the total row only
    TablaTexto t = ConstruirTabla(r.s, f.tipo);
    EXPECT_EQ(t.tipo, f.tipo);
    EXPECT_EQ(t.Columnas(), f.columnas) << f.tipo;
    EXPECT_EQ(t.Filas(), f.filas) << f.tipo;
    EXPECT_EQ(t.filasFijas, 2) << f.tipo;
    EXPECT_EQ(t.columnasFijas, f.columnasFijas) << f.tipo;
    ASSERT_EQ(t.alineaciones.size(), static_cast<std::size_t>(f.columnas)) << f.tipo;
    for (int j = 0; j < f.columnas; ++j) {
      // Only the flag column is centred in the calculation and results tables, and only the
      // diameter column in the quantities table; every other column is right-aligned.
      bool centrada = f.tipo == kTablaCantidades ? j == 0 : j == 2;  // "Inicial" / "Tubería"
      EXPECT_EQ(t.alineaciones[j], centrada ? Alineacion::Centro : Alineacion::Derecha)
          << f.tipo << " " << j;
    }
  }

  // The millimetre option changes the diameter unit line in all three tables.
  r.s.DiametrosEnMilimetros = true;
  EXPECT_EQ(ConstruirTabla(r.s, kTablaCalculo).celdas[1][5], " (mm) ");
  EXPECT_EQ(ConstruirTabla(r.s, kTablaResultados).celdas[1][5], " (mm) ");
  EXPECT_EQ(ConstruirTabla(r.s, kTablaCantidades).celdas[1][0], " (mm) ");
}

TEST(TablasResultados, RedondeoYDecimales) {
  struct Caso {
    const char* nombre;
    int columna;    // TablaTramos column
    float valor;
    int indice;     // 0-based column of the calculation table
    const char* predeterminado;
    const char* tresDecimales;
  };
  const Caso casos[] = {
      {"pendiente en %", tramo::k19Pendiente, 0.0125f, 13, "1.25", "1.250"},
      {"longitud", tramo::k06Longitud, 12.3456f, 4, "12.35", "12.346"},
      {"Manning", tramo::k08Manning, 0.013f, 6, "0.013", "0.013"},
      {"mitad hacia arriba", tramo::k24VReal, 2.345f, 18, "2.35", "2.345"},
      {"intensidad sin decimales", tramo::k17Intensidad, 99.5f, 10, "100", "99.500"},
      {"cota negativa", tramo::k32BateaInicial, -12.347f, 25, "-12.35", "-12.347"},
  };
  Red r;
  int t = r.Tramo(1, 2);
  for (const auto& c : casos) r(t, c.columna) = c.valor;

  TablaTexto predeterminada = ConstruirTabla(r.s, kTablaCalculo);
  // -1 is used here as the true value of the option. With it, NumeroDecimales applies to every
  // numeric column of the calculation and results tables.
  r.s.config.UsarDecimalesPersonalizados = -1;
  r.s.config.NumeroDecimales = 3;
  TablaTexto personal = ConstruirTabla(r.s, kTablaCalculo);
  for (const auto& c : casos) {
    EXPECT_EQ(predeterminada.celdas[2][c.indice], c.predeterminado) << c.nombre;
    EXPECT_EQ(personal.celdas[2][c.indice], c.tresDecimales) << c.nombre;
  }
  // Labels and the S/N flag keep their text; the results table follows the option too.
  EXPECT_EQ(personal.celdas[2][0], "C1");
  EXPECT_EQ(personal.celdas[2][2], "N");
  // Column 4 of the results table is the length, so 12.3456 prints with three decimals there too.
  EXPECT_EQ(ConstruirTabla(r.s, kTablaResultados).celdas[2][4], "12.346");

  // The user's decimal separator reaches cells and title lines.
  TablaTexto coma = ConstruirTabla(r.s, kTablaCalculo, ',');
  EXPECT_EQ(coma.celdas[2][4], "12,346");
  EXPECT_EQ(coma.lineasTitulo[3], "Coeficiente de Impermeabilidad: 0,80");
}

TEST(TablasResultados, TextoCeldaRedondeaAntesDeFormatear) {
  struct {
    double valor;
    const char* formato;
    const char* texto;
  } casos[] = {
      {2.345f, "#0.00", "2.35"},      {0.125, "#0.00", "0.13"},
      {0.0049, "#0.00", "0.00"},      {-0.125, "#0.00", "-0.12"},  // half up, towards +inf
      {1234.5, "###0", "1235"},       {7, "0.000", "7.000"},
      {0.5, "##0.00", "0.50"},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoCelda(c.valor, c.formato), c.texto) << c.valor;
}

TEST(TablasResultados, TramoDeFallaMarcadoYResaltado) {
  Red r;
  r.Tramo(1, 2, true);
  r.Tramo(2, 3);
  // Chamber 0 names no chamber; the row still appears, with an empty first cell.
  r.Tramo(0, 3);  // a segment without its start chamber still shows
  r.p.Calculo.TramoFalla = 2;

  for (int tipo : {kTablaCalculo, kTablaResultados}) {
    TablaTexto t = ConstruirTabla(r.s, tipo);
    EXPECT_EQ(t.celdas[2][0], "C1");
    // Segment 2 sits in row 3 (2 header rows plus 2 minus 1). Its start label gets the "=> "
    // prefix while the end label keeps its plain name.
    EXPECT_EQ(t.celdas[3][0], "=> C2");
    EXPECT_EQ(t.celdas[3][1], "C3");
    EXPECT_EQ(t.celdas[4][0], "");
    // One highlight for each column from 2 to the last. The two label columns, which are the
    // frozen columns, are never highlighted.
    ASSERT_EQ(t.resaltadas.size(), static_cast<std::size_t>(t.Columnas() - 2)) << tipo;
    for (std::size_t k = 0; k < t.resaltadas.size(); ++k) {
      const CeldaResaltada& c = t.resaltadas[k];
      EXPECT_EQ(c.fila, 3);
      EXPECT_EQ(c.columna, static_cast<int>(k) + 2);
      EXPECT_EQ(c.colorTexto, 0x000000u);
      EXPECT_EQ(c.colorFondo, 0xFC382Du);
      // A highlighted cell keeps its column's alignment, so highlighting does not move the text.
      EXPECT_EQ(c.alineacion, t.alineaciones[c.columna]);
    }
  }

  r.p.Calculo.TramoFalla = 0;
  // With TramoFalla at 0 no table shows an arrow or a highlight, and that includes the quantities
  // table.
  for (int tipo : {kTablaCalculo, kTablaResultados, kTablaCantidades}) {
    TablaTexto t = ConstruirTabla(r.s, tipo);
    EXPECT_TRUE(t.resaltadas.empty()) << tipo;
    for (const auto& fila : t.celdas) EXPECT_EQ(fila[0].rfind("=> ", 0), std::string::npos);
  }
}

TEST(TablasResultados, CantidadesConFilaTotal) {
  Red r;
  struct {
    float diametro, longitud, volumen, prof;
  } tramos[] = {{8, 50.004f, 10, 1.5f}, {10, 60, 20.5f, 2.5f}, {8, 70, 30, 2.0f}};
  for (const auto& x : tramos) {
    int t = r.Tramo(1, 2);
    r(t, tramo::k07Diametro) = x.diametro;
    r(t, tramo::k06Longitud) = x.longitud;
    r(t, tramo::k37Excavacion) = x.volumen;
    r(t, tramo::k36ProfMedia) = x.prof;
  }
  // Without this call the quantities table holds only the TOTAL row, as in the layout test above.
  CalcularCantidades(r.p);
  // The decimals option does not apply to the quantities.
  r.s.config.UsarDecimalesPersonalizados = -1;
  r.s.config.NumeroDecimales = 4;

  TablaTexto t = ConstruirTabla(r.s, kTablaCantidades);
  const std::string esperado =
      " Tubería \t Longitud \t Volumen Total de \t Profundida media \n"
      " (pulg) \t Total (m) \t Excavación (m3) \t de Cámara (m) \n"
      "8.00\t120.00\t40.00\t1.75\n"
      "10.00\t60.00\t20.50\t2.50\n"
      "TOTAL\t180.00\t60.50\t2.13\n";  // 2.125 rounded half up
  EXPECT_EQ(ComoTextoTabulado(t), esperado);
}

TEST(TablasResultados, TitulosYLineasDeImpresion) {
  Red r;
  r.Tramo(1, 2);
  DatosGenerales& g = r.p.Generales;
  g.Titulo = "Urbanización Norte";
  g.Subtitulo = "Etapa 1";
  g.CoeficienteImpermeabilidad = 0.8f;
  g.ProfundidadMinima = 1.2f;
  g.FuerzaArrastreMinima = 0.12f;
  g.VelocidadMinima = 0.75f;
  g.NManning = 0.013f;
  r.p.TotalesObra.ProfundidadMedia = 2.125f;
  r.p.TotalesObra.Volumen = 1234.5f;

  const std::vector<std::string> calculo = {
      "Tabla de Cálculo [Pluvial]",
      "Urbanización Norte",
      "Etapa 1",
      "Coeficiente de Impermeabilidad: 0.80",
      "Profundidad Mínima: 1.20 [m]",
      "Fuerza de Arrastre Mínima: 0.12 [Kg/m²]",
      "Velocidad Mínima: 0.75 [m/sg]",
      "N de Manning: 0.0130",
      "Profundidad Media de Cámaras: 2.13",
      "Volumen Total de Excavación: 1234.50 [m3]",
  };
  // Parameter lines keep their own decimals: four for Manning and two for the others.
  EXPECT_EQ(ConstruirTabla(r.s, kTablaCalculo).lineasTitulo, calculo);
  EXPECT_EQ(ConstruirTabla(r.s, kTablaResultados).lineasTitulo[0], "Tabla de Resultados [Pluvial]");
  const std::vector<std::string> cantidades = {
      "Cantidades de Obra [Pluvial]", "Urbanización Norte", "Etapa 1",
      "Profundidad Media de Cámaras: 2.13", "Volumen Total de Excavación: 1234.50 [m3]"};
  // The quantities title lines drop the design parameters and keep only the totals.
  EXPECT_EQ(ConstruirTabla(r.s, kTablaCantidades).lineasTitulo, cantidades);

  struct Caso {
    int tipo, metodo;
    const char* titulo;
    double alto;
    const char* archivo;
  };
  const Caso casos[] = {
      {kTablaCalculo, 0, "Tabla de Cálculo [Batea]", 3.0, "CALCULO.TXT"},
      {kTablaCalculo, 1, "Tabla de Cálculo [Energía]", 3.0, "CALCULO.TXT"},
      {kTablaResultados, 0, "Tabla de Resultados [Batea]", 3.0, "RESULTAD.TXT"},
      {kTablaResultados, 1, "Tabla de Resultados [Energía]", 3.0, "RESULTAD.TXT"},
      {kTablaCantidades, 1, "Cantidades de Obra", 1.6, "CANTOBRA.TXT"},
  };
  for (const auto& c : casos) {
    r.s.config.MetodoCalculo = c.metodo;
    TablaTexto t = ConstruirTabla(r.s, c.tipo);
    // titulo is a separate field from lineasTitulo. It names the calculation method (0 Batea, 1
    // Energía) for the calculation and results tables, and the quantities title carries no
    // bracket.
    EXPECT_EQ(t.titulo, c.titulo);
    EXPECT_EQ(t.altoTitulo, c.alto) << c.titulo;
    EXPECT_EQ(t.archivoExportacion, c.archivo) << c.titulo;
  }
}

TEST(TablaTexto, TextoTabuladoConTodasLasFilas) {
  TablaTexto t;
  t.celdas = {{" De", "  A  "}, {"", " (m) "}, {"=> 1", "2,50"}};
  // Every row, headers included, is joined with tabs and ends with a newline. Cell text is copied
  // as is, and an empty table gives an empty string.
  EXPECT_EQ(ComoTextoTabulado(t), " De\t  A  \n\t (m) \n=> 1\t2,50\n");
  EXPECT_EQ(ComoTextoTabulado(TablaTexto{}), "");
}

}  // namespace
}  // namespace cauzal

namespace cauzal {
namespace {

// Width of a text in a font whose digits are all 6 wide and every other character of its
// own width: what the candidates must get right.
int Ancho(const std::string& t) {
  // Widths differ by character, so the longest string is not always the widest. For example, "=>
  // C2" measures 7+9+9+9+6 = 40, while "C100" measures only 9+6+6+6 = 27.
  int a = 0;
  for (char c : t) a += (c >= '0' && c <= '9') ? 6 : c == '-' ? 4 : c == ',' ? 3 : c == '=' ? 7 : 9;
  return a;
}

TEST(FuenteResultados, LosCandidatosIncluyenElTextoMasAncho) {
  // Negative and large values, a value that only rounding makes wider, labels of every
  // length and a failing row whose arrow widens the first column.
  Red r;
  r.p.RedimensionarCamaras(5);
  r.p.Nombre(4) = "C100";
  r.p.Nombre(5) = "X";
  const float valores[][3] = {{-12.5f, 3.0f, 0.004f}, {9.996f, -0.001f, 1234.5f}, {-0.5f, 99.99f, 7}};
  for (int k = 0; k < 6; ++k) {
    // Six segments over five chambers, with labels of 1 to 4 characters. Every other segment is
    // initial, and each row scales one of the three value sets by k+1, giving negatives and large
    // values.
    int t = r.Tramo(k % 5 + 1, (k + 2) % 5 + 1, k % 2 == 0);
    for (int c = 4; c <= tramo::kColumnas; ++c) r(t, c) = valores[k % 3][c % 3] * float(k + 1);
  }
  // Row 6 gets a NaN slope, so a non-numeric value is among the texts to measure.
  r(6, tramo::k19Pendiente) = std::numeric_limits<float>::quiet_NaN();
  r.p.Calculo.TramoFalla = 5;
  for (int decimales : {0, 3}) {
    r.s.config.UsarDecimalesPersonalizados = decimales != 0;
    r.s.config.NumeroDecimales = decimales;
    for (int tipo : {kTablaCalculo, kTablaResultados, kTablaCantidades}) {
      auto f = FuenteResultados(r.s, tipo, ',');
      TablaTexto todo = ConstruirTabla(r.s, tipo, ',');
      // The source must have as many rows as the built table, including the header and total rows.
      ASSERT_EQ(f->Filas(), todo.Filas());
      for (int c = 0; c < f->Columnas(); ++c) {
        int mayor = 0;
        for (const auto& fila : todo.celdas) mayor = std::max(mayor, Ancho(fila[std::size_t(c)]));
        int candidato = 0;
        auto candidatos = f->CandidatosAncho(c, true);
        for (const auto& texto : candidatos) candidato = std::max(candidato, Ancho(texto));
        // The widest candidate must match the widest real cell of the column, measured with Ancho.
        EXPECT_EQ(candidato, mayor) << "tipo " << tipo << ", columna " << c << ", decimales " << decimales;
        if (tipo != kTablaCantidades) {
          // For the calculation and results tables the source offers at most six texts per column,
          // not one per row; the quantities table is not held to this cap.
          EXPECT_LE(candidatos.size(), 6u) << "columna " << c;
        }
      }
    }
  }
}

TEST(FuenteResultados, LeeElProyectoCeldaPorCelda) {
  Red r;
  int t = r.Tramo(1, 2, true);
  r(t, tramo::k06Longitud) = 12.345f;
  auto f = FuenteResultados(r.s, kTablaResultados);
  EXPECT_EQ(f->Celda(2, 4), "12.35");
  EXPECT_EQ(f->Celda(0, 4), " Longitud ");
  // Nothing is kept: a value changed afterwards shows at once; outside the table, nothing.
  r(t, tramo::k06Longitud) = 7;
  EXPECT_EQ(f->Celda(2, 4), "7.00");
  // With one segment, row 3 and column Columnas() lie outside the table and return an empty
  // string.
  EXPECT_EQ(f->Celda(3, 0), "");
  EXPECT_EQ(f->Celda(2, f->Columnas()), "");
  // Once the rows are removed, the source that was already built returns empty text for the
  // removed row instead of old values.
  r.p.TablaTramos.Redimensionar(0);  // rows taken away while a window shows the table
  EXPECT_EQ(f->Celda(2, 4), "");
}

}  // namespace
}  // namespace cauzal
