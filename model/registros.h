// Reader and writer of the line-and-record text files of the programs (project files,
// settings, rain curves): record lines of comma-separated values, whole text lines and
// display-number lines. Bytes are Windows-1252 with CR LF; text handed in and out is UTF-8.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cauzal {

// A file that cannot be read as its layout says: the message names the line.
class ErrorLectura : public std::runtime_error {
 public:
  ErrorLectura(const std::string& mensaje, int linea)
      : std::runtime_error(mensaje), linea_(linea) {}
  int Linea() const { return linea_; }

 private:
  int linea_;
};

// Reads a file held in memory. Record lines are one stream of fields separated by commas
// or line ends; blanks before a field are skipped and a quoted text loses its quotes.
// Lines may end in CR LF, LF or CR CR LF. Reading past the end throws ErrorLectura.
class LectorRegistros {
 public:
  explicit LectorRegistros(std::string bytes);

  bool FinArchivo() const { return pos_ >= datos_.size(); }
  int LineaActual() const { return linea_; }  // 1-based line of the next read

  std::string Linea();         // a whole text line, without its line end
  std::string Campo();         // the next field of the stream, as text
  double Numero();             // the next field as a number (ErrorLectura when it is none)
  // The next field as a single-precision cell: a number beyond its range is an error,
  // never an infinity.
  float Real();
  int Entero();                // the next field rounded to a whole number
  bool Booleano() { return Numero() != 0; }

  // Layouts of one value per line read an empty line as 0; those whose writers never left
  // one ask for it to be refused, so a file with doubled line ends is not read shifted.
  void RechazarLineasEnBlanco() { rechazarEnBlanco_ = true; }

 private:
  [[noreturn]] void Fallar(const std::string& que) const;
  void ConsumirFinDeLinea();

  std::string datos_;  // UTF-8 text of the whole file
  std::size_t pos_ = 0;
  int linea_ = 1;
  bool lineaEnBlanco_ = false;  // the last field was a whole empty line
  bool rechazarEnBlanco_ = false;
};

// Builds a file in memory; Bytes() gives it in Windows-1252 with CR LF.
class EscritorRegistros {
 public:
  // A record line: values separated by commas with no blanks.
  EscritorRegistros& Registro() { return *this; }
  EscritorRegistros& Real(float v);
  EscritorRegistros& Doble(double v);
  EscritorRegistros& Entero(long v);
  EscritorRegistros& Booleano(bool v);
  EscritorRegistros& Texto(std::string_view v);  // quoted
  void FinRegistro();

  void LineaTexto(std::string_view texto);  // the text itself, no quotes
  void LineaVisualizacion(float v);         // " 12.5 ", "-3 "
  void LineaReal(float v) { Real(v).FinRegistro(); }
  void LineaEntero(long v) { Entero(v).FinRegistro(); }

  std::string Bytes() const;

 private:
  void Separar();
  std::string texto_;
  bool enRegistro_ = false;
};

}  // namespace cauzal
