// A table ready to be shown, printed or exported: every cell already as text, with the
// fixed header rows and columns, alignments, highlighted cells and the print title lines.
// Built by the core, drawn by the results window, printed and exported as it stands.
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

}  // namespace cauzal
