// Delimited text files written by spreadsheets and survey tools: their encoding, their
// lines, the cutting of a line into columns, and the records that an import reads from them.
// Everything is kept in memory; no work file is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/numeros.h"

namespace cauzal {

enum class Separador { Tabulacion, Coma, PuntoYComa };
// The first three are the options of the form; the UTF-16 ones only say how a file was
// read, found by its byte-order mark whatever the option.
enum class Codificacion { Automatica, Windows1252, Utf8, Utf16LE, Utf16BE };

// "Windows-1252", "UTF-8", "UTF-16 LE", "UTF-16 BE": the name of the encoding a file was
// read in, for the form ("leído como ...").
const char* NombreCodificacionLeida(Codificacion c);

char CaracterSeparador(Separador s);

// How a file is read. The defaults are the plain reading: tab, decimal point, Windows-1252
// unless the file is recognisably UTF-8, every line a data line, quotes not grouping.
struct OpcionesTexto {
  Separador separador = Separador::Tabulacion;
  bool comaDecimal = false;       // "12,5" is 12.5 (periods then group thousands: "1.234,5")
  Codificacion codificacion = Codificacion::Automatica;
  bool encabezado = false;        // the first line names the columns and is not imported
  bool comillas = false;          // "a;b" is one field; "" inside it is one quote
  bool operator==(const OpcionesTexto&) const = default;
};

// The columns of one line cut at every separator, quotes or not: "a,b,,c" gives four
// columns, an empty line one empty column.
std::vector<std::string> SepararCampos(std::string_view linea, char separador);

// The columns of one line where a field enclosed in double quotes may hold the separator
// (and "" stands for one quote inside it). Quotes are kept, for QuitarComillas to remove.
std::vector<std::string> SepararCamposConComillas(std::string_view linea, char separador);

// The text without the double quotes that enclose it (repeatedly, blanks at the ends
// ignored), trimmed: "\"12.5\"" gives "12.5", a lone "\"" gives "". Linear in the length,
// however many quotes enclose it.
std::string QuitarComillas(std::string_view texto);

// The first `n` characters of a UTF-8 text (never a part of a multi-byte character).
std::string CortarCaracteres(std::string_view utf8, std::size_t n);

bool EsUtf8Valido(std::string_view bytes);

// One line of the file as UTF-8, with its line number in the file (from 1).
struct LineaTexto {
  int numero;
  std::string texto;
};

struct ArchivoTexto {
  std::vector<LineaTexto> lineas;
  Codificacion codificacion = Codificacion::Windows1252;  // the one the file was read in
};

// The file's bytes as lines of UTF-8 text holding only characters of Windows-1252, the
// code page of the project files (any other becomes '?', as saving would make it).
// A byte-order mark decides the encoding whatever the option: UTF-8, UTF-16 LE or BE
// (the mark is dropped). Without one, automatic encoding is UTF-8 when the bytes are valid
// UTF-8 and not plain ASCII, Windows-1252 otherwise. Lines end at LF, and the CRs before it
// are dropped; a CR inside a line is a blank (a project file could not keep it). With
// `comillas`, a line break inside a quoted field belongs to the field. A last empty line is
// no line.
ArchivoTexto LeerArchivoTexto(std::string_view bytes, const OpcionesTexto& o);

// The columns of a line read with the options.
std::vector<std::string> Columnas(std::string_view linea, const OpcionesTexto& o);

// The lines that hold data: all of them, or all but the first when it holds headers.
std::vector<const LineaTexto*> LineasDeDatos(const ArchivoTexto& a, const OpcionesTexto& o);

// The number a field begins with: blanks skipped, an optional sign, digits, the decimal
// separator, an exponent; 0 when it begins with no number ("S" is 0, "12,5" is 12 with a
// decimal point). With a decimal comma, periods between groups of three digits of the
// whole part are thousands separators.
double NumeroDeCampo(std::string_view texto, bool comaDecimal);

// NumeroDeCampo's value, and whether the field shows just that: empty, or wholly a number
// in the chosen form ("100,5" without the decimal comma, "12abc", "nan" or "0.013" with it
// are not; nor is "1.23.4" with it, whose periods do not group thousands). A number beyond
// the double range is an infinity, never 0 (see LeerNumeroInicial).
LecturaNumero LeerNumeroDeCampo(std::string_view texto, bool comaDecimal);

}  // namespace cauzal
