// A workbook of one sheet written as an .xlsx file: the SpreadsheetML parts a spreadsheet
// needs to open it (content types, relationships, workbook, styles, the sheet) in a zip
// container, written here with zlib. The cells are given row by row and compressed as they
// come, so a large table costs its compressed size in memory, not its text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <zlib.h>

#include "engine/tabla_texto.h"

namespace cauzal {

// The look of a cell: horizontal alignment, solid grey fill, thin left and right lines
// (with `marco`) and a thin top or bottom line, and the decimals of its number format
// ("0", "0.0", "0.00"...; -1 for the general format).
struct EstiloCelda {
  Alineacion alineacion = Alineacion::Izquierda;
  bool gris = false;
  bool marco = false;
  bool arriba = false;
  bool abajo = false;
  int decimales = -1;
};

class LibroXlsx {
 public:
  LibroXlsx();
  ~LibroXlsx();
  LibroXlsx(const LibroXlsx&) = delete;
  LibroXlsx& operator=(const LibroXlsx&) = delete;

  // The style index of a look, for the cells; 0 is the plain look of a cell without one.
  int Estilo(const EstiloCelda& e);

  // Starts the next row (the first call starts row 1). The cells of a row go left to right,
  // columns counted from 0.
  void Fila();
  // A number (as the cell holds it: the shortest text that reads back as the same double;
  // an infinity or NaN becomes the error #NUM!).
  void Numero(int columna, double valor, int estilo);
  // A text, UTF-8, cut to the 32,767 characters a cell holds (UTF-16 units, never half a
  // character); control characters are left out and a byte that is not UTF-8 becomes U+FFFD.
  void Texto(int columna, std::string_view utf8, int estilo);
  // A cell with no value, for its look.
  void Vacia(int columna, int estilo);

  // Width of a column in characters of the default font, as the user sees it; any time
  // before Guardar.
  void Ancho(int columna, double caracteres);

  // Writes the workbook beside `ruta` and renames it over it: the old file stays whole when
  // anything fails. False with `error` set. The workbook is finished after it.
  bool Guardar(const std::string& ruta, std::string& error);

 private:
  void Celda(int columna, int estilo);
  void Comprimir(int modo);
  void Fallar(const std::string& motivo);

  z_stream z_{};
  bool zIniciado_ = false;
  std::string xml_;         // sheet rows not yet compressed
  std::string comprimido_;  // the rows compressed so far
  std::uint32_t crc_ = 0;
  std::uint64_t largo_ = 0;  // uncompressed bytes of the rows

  std::int64_t fila_ = 0;  // current row, from 1
  char filaTexto_[12] = {};
  std::size_t filaLargo_ = 0;
  bool filaAbierta_ = false;
  int ultimaColumna_ = -1;  // highest column written
  std::vector<std::string> letras_;  // column names, "A", "B" ... "AA"

  std::unordered_map<std::uint64_t, int> estilos_;
  std::vector<EstiloCelda> aspectos_;  // style k + 1
  std::vector<double> anchos_;      // 0: default width
  std::string fallo_;
};

// A text as XML character data (the escaping and the cut of LibroXlsx::Texto) appended to
// `destino`: at most `unidades` UTF-16 units of it.
void AnexarTextoXml(std::string& destino, std::string_view utf8, std::size_t unidades);

}  // namespace cauzal
