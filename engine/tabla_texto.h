// A table ready to be shown, printed or exported: every cell already as text, with the
// fixed header rows and columns, alignments, highlighted cells and the print title lines.
// Built by the core, drawn by the results window, printed and exported as it stands.
//
// A FuenteTabla is the same table with its cells written only when they are asked for:
// a window over it shows the rows on screen and searches or copies the rest cell by cell,
// so no text of a large table is kept while it is open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cauzal {

enum class Alineacion { Izquierda = 0, Derecha = 1, Centro = 2 };

// A cell drawn in its own colours (colours as 0xRRGGBB).
struct CeldaResaltada {
  int fila;     // 0-based, header rows included
  int columna;  // 0-based
  std::uint32_t colorTexto = 0x000000;
  std::uint32_t colorFondo = 0xFC382D;  // red 252, green 56, blue 45
  bool negrita = false;
  Alineacion alineacion = Alineacion::Derecha;
};

struct TablaTexto {
  int tipo = 0;               // 3 calculation, 4 quantities, 5 results
  std::string titulo;         // window caption
  int filasFijas = 2;         // header rows at the top of `celdas`
  int columnasFijas = 0;
  std::vector<std::vector<std::string>> celdas;  // [row][column], headers included
  std::vector<Alineacion> alineaciones;          // per column, for data cells (headers centred)
  std::vector<CeldaResaltada> resaltadas;
  std::vector<std::string> lineasTitulo;  // title block of the printed table
  double altoTitulo = 0;                  // cm
  // Default export file name ("CALCULO.TXT"); empty when the table keeps the last one used.
  std::string archivoExportacion;

  int Filas() const { return static_cast<int>(celdas.size()); }
  int Columnas() const { return celdas.empty() ? 0 : static_cast<int>(celdas[0].size()); }
};

// The table as tab-separated lines (every row, headers included), LF-terminated.
std::string ComoTextoTabulado(const TablaTexto& t);

class FuenteTabla {
 public:
  virtual ~FuenteTabla() = default;

  // Everything of the table but its cells (its `celdas` are empty).
  const TablaTexto& Forma() const { return forma_; }
  int Filas() const { return filas_; }
  int Columnas() const { return columnas_; }
  int FilasFijas() const { return forma_.filasFijas; }
  int ColumnasFijas() const { return forma_.columnasFijas; }

  // The text of a cell (0-based, header rows and columns counted); empty outside the table.
  virtual std::string Celda(int fila, int columna) const = 0;

  // Texts of column `columna` among which lies the widest, for a font that draws every
  // digit equally wide (`cifrasIguales`); otherwise every text of the column. This one
  // gives every text; a large table gives few.
  virtual std::vector<std::string> CandidatosAncho(int columna, bool cifrasIguales) const;

  // Every cell written out: for printing and export, which need the whole table.
  TablaTexto Completa() const;

 protected:
  TablaTexto forma_;
  int filas_ = 0;
  int columnas_ = 0;
};

// A table already written out, behind the same face.
class FuenteTablaTexto : public FuenteTabla {
 public:
  explicit FuenteTablaTexto(TablaTexto tabla);
  std::string Celda(int fila, int columna) const override;

 private:
  std::vector<std::vector<std::string>> celdas_;
};

}  // namespace cauzal
